/*
 * Puts the store's files into broken states on disk and checks what the next Store::Open makes of
 * them: the bad file moved aside under a prefs.damaged- name, the values taken from a sound
 * snapshot or an empty store, and the log lines that say so. Each round closes the store before it
 * touches the files, empties the folder, builds the state and opens again. The last test runs a
 * table of such states, and as root it opens the read-only ones from a child process that has
 * given up its rights.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "store_fixture.h"

namespace qv {
namespace {

using test::StoreTest;
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Enough rows for the file to span many pages, so that cutting it in half loses real content.
void Fill(int n) {
    for (int i = 0; i < n; ++i) Store::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// Callers close the store first, so that the cut falls on a file no connection is using.
void Truncate(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }

class StoreDamageTest : public StoreTest {
protected:
    // The open must report the damage in one line that names the kept file, and keep it.
    std::string ExpectMovedAside() {
        // Returns the name of the kept database file, or an empty string after a failed check. The
        // function returns a value, so it cannot use ASSERT macros and has to leave by hand before
        // front() or back() is called on an empty vector.
        auto aside = Named("prefs.damaged-");
        EXPECT_FALSE(aside.empty());
        EXPECT_FALSE(warnings.empty());
        if (aside.empty() || warnings.empty()) return {};
        // A kept -wal or -shm has the database's name plus a suffix, so after sorting the database
        // itself comes first.
        std::sort(aside.begin(), aside.end());
        EXPECT_NE(warnings.back().find(aside.front()), std::string::npos) << warnings.back();
        return aside.front();
    }
};

TEST_F(StoreDamageTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmptyWhenThereIsNoSnapshot) {
    enum class Damage { GarbageWithWalAndShm, Truncated, ForeignTable };
    for (Damage damage : {Damage::GarbageWithWalAndShm, Damage::Truncated, Damage::ForeignTable}) {
        SCOPED_TRACE(static_cast<int>(damage));
        // From the second pass on, the store is still open from the pass before and has to let go
        // of its files before the folder is wiped.
        Store::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        const std::string path = File("prefs.db");
        std::string original;
        switch (damage) {
            case Damage::GarbageWithWalAndShm:
                WriteAll(path, Garbage(8192, 1));
                // SQLite ties these two files to the database by name, so they have to move aside
                // together with it.
                WriteAll(path + "-wal", Garbage(4096, 2));
                WriteAll(path + "-shm", Garbage(32768, 3));
                break;
            case Damage::Truncated:
                ASSERT_TRUE(Store::Open(dir));
                Fill(400);
                Store::Close();
                Truncate(path);
                break;
            case Damage::ForeignTable:
                // A sound SQLite file whose prefs table lacks the key, kind and value columns: the
                // bytes are fine, but the store cannot use it.
                Sql(path, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('x', 1)");
                break;
        }
        // Read after the damage and before the open, since the open moves the file.
        original = ReadAll(path);

        ASSERT_TRUE(Store::Open(dir));
        const std::string aside = ExpectMovedAside();
        EXPECT_EQ(warnings.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadAll(File(aside)) == original) << "the damaged file is kept as it was found";
        if (damage == Damage::GarbageWithWalAndShm) {
            EXPECT_TRUE(Exists(aside + "-wal"));
            EXPECT_TRUE(Exists(aside + "-shm"));
        }
        EXPECT_FALSE(Store::HasKey("row1"));
        Store::SetInt("Diamonds", 5);
        Store::Close();
        warnings.clear();
        // The second open shows that the 5 reached the new file and that this file raises no
        // complaint of its own.
        ASSERT_TRUE(Store::Open(dir));
        EXPECT_EQ(Store::GetInt("Diamonds"), 5);
        EXPECT_TRUE(warnings.empty()) << "the new file is sound";
    }
}

TEST_F(StoreDamageTest, ADamagedFileIsReplacedByTheNewestSnapshotThatIsSound) {
    // Snapshots hold Diamonds = 1 (older) and 2 (newer); 3 was written after the last one.
    auto prepare = [&] {
        Store::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(Store::Open(dir));
        // The rows go in before the first snapshot, so both snapshots carry them and the restored
        // store can be checked for more than one key.
        Fill(400);
        Store::SetInt("Diamonds", 1);
        ASSERT_TRUE(Store::Snapshot());
        Store::SetInt("Diamonds", 2);
        ASSERT_TRUE(Store::Snapshot());
        Store::SetInt("Diamonds", 3);
        Store::Close();
        Truncate(File("prefs.db"));
        // Drops whatever the preparation logged, so the counts below cover just the open under
        // test.
        warnings.clear();
    };
    auto newestSnapshot = [&] {
        // Finds the newer snapshot by what it holds, Diamonds = 2, and not by its name. Call it
        // after prepare() and before the open; it returns an empty string if no snapshot matches.
        auto names = Named("prefs.snapshot-");
        std::string best;
        for (auto& n : names)
            if (Sql(File(n), "SELECT value FROM prefs WHERE key = 'Diamonds'") == "2") best = n;
        return best;
    };

    prepare();
    ASSERT_TRUE(Store::Open(dir));
    ExpectMovedAside();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.back().find("snapshot"), std::string::npos) << warnings.back();
    // The 3 was written after the last snapshot, so it is lost with the damaged file and 2 is the
    // newest value left.
    EXPECT_EQ(Store::GetInt("Diamonds"), 2);
    // 399 % 26 is 9, so the last row is 200 times 'j'. It proves that the whole content came back,
    // not just the small key.
    EXPECT_EQ(Store::GetString("row399"), std::string(200, 'a' + 399 % 26));
    Store::SetInt("Diamonds", 4);
    Store::Close();
    EXPECT_EQ(Sql(File("prefs.db"), "PRAGMA integrity_check"), "ok");
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Store::GetInt("Diamonds"), 4) << "the restored file takes writes as before";

    // Builds everything anew, because the first half has already replaced the damaged file and
    // written a 4.
    prepare();
    const std::string newest = newestSnapshot();
    ASSERT_FALSE(newest.empty());
    WriteAll(File(newest), Garbage(4096, 4));
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Store::GetInt("Diamonds"), 1) << "the older snapshot stands in for a damaged newer one";
    EXPECT_EQ(warnings.size(), 2u) << "one line for the skipped snapshot, one for the move";
    // The helper looks for the kept file's name in the last warning, so the line about the skipped
    // snapshot has to come before the one about the move.
    ExpectMovedAside();
}

TEST_F(StoreDamageTest, SnapshotsRotateBetweenTwoSoundFiles) {
    ASSERT_TRUE(Store::Open(dir));
    // Each snapshot from the third on must replace the older of the two files. After v = 3 they
    // hold 2 and 3, and the one with 1 is gone.
    for (int v = 1; v <= 5; ++v) {
        Store::SetInt("Diamonds", v);
        ASSERT_TRUE(Store::Snapshot());
        // The prefix leaves out the final dash, so a leftover whose name merely starts with
        // prefs.snapshot is counted too.
        auto names = Named("prefs.snapshot");
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), v == 1 ? 1u : 2u) << "two snapshot files and no leftover";
        std::vector<std::string> held;
        for (auto& n : names) {
            EXPECT_EQ(Sql(File(n), "PRAGMA integrity_check"), "ok");
            held.push_back(Sql(File(n), "SELECT value FROM prefs WHERE key = 'Diamonds'"));
        }
        // Sorted as text, which equals number order here because the values stay between 1 and 5.
        std::sort(held.begin(), held.end());
        const std::vector<std::string> expected =
            v == 1 ? std::vector<std::string>{"1"} : std::vector<std::string>{std::to_string(v - 1), std::to_string(v)};
        EXPECT_EQ(held, expected);
    }
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using test::StoreTest;
namespace fs = std::filesystem;

// What the player has after the game opens the store: the value it reads, the log lines, and the
// value a write leaves for the next run.
struct Outcome {
    bool opened = false;
    // Starts at -1 and not 0, because 0 is a real result in the table below and must differ from a
    // run that reported nothing.
    int32_t diamonds = -1;
    int32_t nextRun = -1;
    std::string lines;
};

// The vector passed in must be the one the current log sink fills. A failed open does not end the
// run: the reads and the write still go through, which is how the case that cannot save is
// measured.
Outcome OpenAndPlay(const std::string& dir, std::vector<std::string>& warnings) {
    Outcome o;
    warnings.clear();
    o.opened = Store::Open(dir);
    o.diamonds = Store::GetInt("Diamonds");
    // Copied before the write and the second open, so the lines cover just the first open and its
    // read.
    for (auto& w : warnings) o.lines += w + "\n";
    Store::SetInt("Diamonds", 8);
    Store::Close();
    Store::Open(dir);
    // Gives 8 if the write reached the file, or the old value if it was kept in memory alone.
    o.nextRun = Store::GetInt("Diamonds");
    Store::Close();
    return o;
}

// The same, as the unprivileged user "nobody" in a child process (root writes through any mode).
Outcome OpenAndPlayAsNobody(const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::vector<std::string> lines;
        // The sink inherited through fork fills the fixture's vector, so the child sets one that
        // fills the vector it hands to OpenAndPlay.
        SetLogSink([&](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) lines.push_back(line);
        });
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Leaving by _exit keeps the child from running the test program's own cleanup.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const Outcome o = OpenAndPlay(dir, lines);
        // The report is one line of three numbers followed by the log lines, for example "1 7 8"
        // and then the warnings.
        const std::string out = std::to_string(o.opened) + " " + std::to_string(o.diamonds) + " " +
                                std::to_string(o.nextRun) + "\n" + o.lines;
        ::_exit(::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // Reads until the child's exit closes the last write end, which is why the parent closed its
    // own copy first. Waiting for the child before reading could hang both if the report filled
    // the pipe.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // If the child gave up its rights without success it wrote nothing, so the fields keep their
    // -1, which no row of the table expects.
    Outcome o;
    std::istringstream in(out);
    in >> o.opened >> o.diamonds >> o.nextRun;
    // Skips the newline after the numbers, so that the rest is exactly the log lines.
    in.ignore(1);
    o.lines.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return o;
}

// Every state a store file can be found in, next to a snapshot (or not) of the player's progress.
TEST_F(StoreTest, EachStateOfTheStoreFileKeepsThePlayersProgress) {
    // The order matters: states up to OrphanWal get a snapshot, and those from ReadOnlyShm on are
    // opened as another user when the test runs as root. A new state has to go into the right
    // range.
    enum class State {
        EmptyFile, Missing, ForeignTable, OrphanWal, OrphanWalNoSnapshot, EmptyTableNoSnapshot,
        ReadOnlyShm, ReadOnlyShmOfAnotherUser
    };
    const bool root = ::geteuid() == 0;
    const struct {
        State state;
        const char* line;   // in the one log line; "" for none
        const char* kept;   // the suffix of what is kept aside ("" for nothing)
        int32_t diamonds;   // what the player has after the open
        int32_t nextRun;    // after a write of 8 and another open
    } cases[] = {
        {State::EmptyFile, "prefs.db is an empty file; kept as prefs.damaged-", ".db", 7, 8},
        {State::Missing, "prefs.db is missing; going on from snapshot prefs.snapshot-", "", 7, 8},
        {State::ForeignTable, "prefs.db holds no table of values; kept as prefs.damaged-", ".db", 7, 8},
        {State::OrphanWal, "prefs.db is missing (its leftover kept as prefs.damaged-", ".db-wal", 7, 8},
        {State::OrphanWalNoSnapshot, "going on from an empty store", ".db-wal", 0, 8},
        {State::EmptyTableNoSnapshot, "", "", 0, 8},
        {State::ReadOnlyShm, "prefs.db-shm was read-only, so nothing could be saved; made writable", "", 7, 8},
        // Not ours to change: the game plays on what the file holds and says that it saves nothing.
        {State::ReadOnlyShmOfAnotherUser, "a write does not commit", "", 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        if (c.state == State::ReadOnlyShmOfAnotherUser && !root) continue;  // needs a file of another user
        Store::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = File("prefs.db");
        const bool snapshot = c.state <= State::OrphanWal;
        // The progress, and its -wal and -shm as a run that was killed leaves them.
        ASSERT_TRUE(Store::Open(dir));
        // 7 is the progress to keep. The snapshot is taken after it, so a store restored from the
        // snapshot also reads 7.
        Store::SetInt("Diamonds", 7);
        if (snapshot) {
            ASSERT_TRUE(Store::Snapshot());
        }
        // Copied while the store is open, because SQLite folds the -wal into the database and
        // deletes it when the last connection closes.
        for (const char* f : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::copy_file(File(f), File(f) + ".copy");
        Store::Close();
        std::string walBytes;
        switch (c.state) {
            case State::EmptyFile: fs::resize_file(path, 0); break;
            case State::Missing: fs::remove(path); break;
            case State::ForeignTable:
                fs::remove(path);
                Sql(path, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES ('x', 1)");
                break;
            case State::OrphanWal:
            case State::OrphanWalNoSnapshot:
                fs::remove(path);
                // Leaves a -wal with no database beside it. Its bytes are remembered to check that
                // the kept file is whole.
                fs::rename(path + "-wal.copy", path + "-wal");
                walBytes = ReadAll(path + "-wal");
                break;
            // A proper prefs table with no rows is a valid store and not damage, so this case
            // expects no log line and nothing kept aside.
            case State::EmptyTableNoSnapshot: Sql(path, "DELETE FROM prefs"); break;
            case State::ReadOnlyShm:
            case State::ReadOnlyShmOfAnotherUser:
                // Puts the three files of the killed run back over what Close left, so the open
                // finds a -wal still in use.
                for (const char* f : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::rename(File(f) + ".copy", File(f));
                fs::permissions(path + "-shm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                break;
        }
        // For names already renamed away, remove just returns false, so one loop serves all the
        // states.
        for (const char* f : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(File(f) + ".copy");

        Outcome o;
        if (root && c.state >= State::ReadOnlyShm) {
            // The folder came from mkdtemp, which lets in its owner alone. It and the two files
            // are opened to all, so the -shm is the one obstacle left.
            fs::permissions(dir, fs::perms::all);
            for (const char* f : {"prefs.db", "prefs.db-wal"}) fs::permissions(File(f), fs::perms::all);
            if (c.state == State::ReadOnlyShm) {
                // Changing a file's mode takes its owner, so handing the files over lets the child
                // repair the -shm. In the other state the -shm stays root's and the repair must
                // fail. The empty name stands for the folder itself.
                for (const char* f : {"", "prefs.db", "prefs.db-wal", "prefs.db-shm"})
                    ASSERT_EQ(::chown(File(f).c_str(), 65534, 65534), 0);
            }
            o = OpenAndPlayAsNobody(dir);
        } else {
            o = OpenAndPlay(dir, warnings);
        }
        EXPECT_EQ(o.diamonds, c.diamonds);
        EXPECT_EQ(o.nextRun, c.nextRun);
        EXPECT_EQ(o.opened, c.state != State::ReadOnlyShmOfAnotherUser);
        if (*c.line) {
            // OpenAndPlay ends each warning with a newline, so counting newlines counts warnings.
            EXPECT_EQ(std::count(o.lines.begin(), o.lines.end(), '\n'), 1) << o.lines;
            EXPECT_NE(o.lines.find(c.line), std::string::npos) << o.lines;
        } else {
            EXPECT_EQ(o.lines, "");
        }
        auto aside = Named("prefs.damaged-");
        if (*c.kept) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(aside[0].ends_with(c.kept)) << aside[0];
            if (c.state == State::ForeignTable) {
                EXPECT_EQ(Sql(File(aside[0]), "SELECT points FROM scores"), "1") << "kept as it was found";
            }
            if (!walBytes.empty()) {
                EXPECT_TRUE(ReadAll(File(aside[0])) == walBytes) << "the -wal is kept whole";
            }
        } else {
            EXPECT_TRUE(aside.empty());
        }
    }
}

}  // namespace
}  // namespace qv
