#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "store_fixture.h"

namespace qv {
namespace {

using test::StoreTest;

// The child: writes n<i> = i and last = i for i = start, start + 1, ..., takes a snapshot now and
// then, and reports each i through the pipe once both writes have returned. It runs until killed.
[[noreturn]] void Writer(const std::string& dir, int32_t start, int fd) {
    SetLogSink({});
    if (!Store::Open(dir)) ::_exit(3);
    for (int32_t i = start;; ++i) {
        Store::SetInt("n" + std::to_string(i), i);
        Store::SetInt("last", i);
        if (i % 50 == 0) Store::Snapshot();
        if (::write(fd, &i, sizeof i) != sizeof i) ::_exit(4);
    }
}

// Reads acknowledged numbers until the pipe closes; the last whole one, or `none`.
int32_t LastAcknowledged(int fd, int32_t none) {
    int32_t last = none, v = 0;
    size_t have = 0;
    for (;;) {
        ssize_t n = ::read(fd, reinterpret_cast<char*>(&v) + have, sizeof v - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<size_t>(n);
        if (have == sizeof v) {
            last = v;
            have = 0;
        }
    }
    return last;
}

TEST_F(StoreTest, AWriterKilledAtAnyMomentLosesNoAcknowledgedValueAndLeavesASoundFile) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int32_t next = 1;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Writer(dir, next, fds[1]);
        }
        ::close(fds[1]);
        // Most rounds kill among the writes; some kill while the child is still opening the file.
        int32_t first = next - 1;
        if (rng() % 4 != 0) {
            // Some writes first, however slow the disk is today, then a kill at a random moment.
            int32_t v = 0;
            for (int k = 0; k < 15; ++k)
                ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "the child wrote too little";
            first = v;
            // Let a number of writes through before the kill, so a slow disk or a loaded machine still
            // gives every round something to lose.
            for (unsigned more = 10 + rng() % 30; more > 0; --more) {
                ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "the child stopped writing";
                first = v;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;
        const int32_t acked = LastAcknowledged(fds[0], first);
        ::close(fds[0]);

        if (Exists("prefs.db")) {
            EXPECT_EQ(Sql(File("prefs.db"), "PRAGMA integrity_check"), "ok");
        }
        ASSERT_TRUE(Store::Open(dir));
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const int32_t last = Store::GetInt("last", next - 1);
        EXPECT_GE(last, acked);
        EXPECT_LE(last, acked + 1) << "at most the one write in flight is ahead of its report";
        for (int32_t i = 1; i <= acked; ++i) {
            if (Store::GetInt("n" + std::to_string(i), -1) != i) {
                ADD_FAILURE() << "acknowledged value " << i << " is lost (acknowledged up to " << acked << ")";
                break;
            }
        }
        next = last + 1;
        Store::Close();
    }
    EXPECT_GT(next, 100) << "the rounds wrote too little to mean much";
    EXPECT_TRUE(Named("prefs.damaged-").empty());
}

}  // namespace
}  // namespace qv
