/*
 * Moves, copies and syncs the player's store and its snapshots with plain POSIX calls, and tells
 * failure by return value. MoveAside gives a damaged store a second name and clears its side
 * files, so that a replacement can then be renamed over the old name. The two snapshot functions
 * rank the same pair of files by modification time, one to choose what to restore from, the other
 * to choose what to overwrite. No state is kept between calls; the folder itself is the state.
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace qv::store_files {

std::string Join(const std::string& dir, const char* name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as present and
// its name is not taken for a free one.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool Sync(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool RenameDurably(const std::string& from, const std::string& to, const std::string& dir) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    Sync(dir);  // the rename itself is done; a failed folder sync only weakens it against power loss
    return true;
}

bool CopyDurably(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than asked, so the rest of the block goes out from `done`; a
        // call interrupted by a signal is repeated.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    // close comes first in the expression, so the descriptor is released even when `ok` is already
    // false, and an error that close reports still fails the copy.
    ok = ::close(out) == 0 && ok;
    return ok;
}

namespace {
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Hard link first: the original stays where it is until it is replaced. Where links are not
// supported, a rename still keeps the file.
bool Keep(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    return ::rename(from.c_str(), to.c_str()) == 0;
}
}  // namespace

std::string MoveAside(const std::string& dir) {
    const std::string main = Join(dir, kFileName);
    const std::string stem = Join(dir, "prefs.damaged-") + UtcStamp();
    std::string aside = stem + ".db";
    // Two moves within one second share a stamp: the second becomes stem-2.db, the third
    // stem-3.db. A -wal kept without its main file also occupies a name.
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = stem + "-" + std::to_string(n) + ".db";

    std::string kept;
    if (Exists(main)) {
        // Give up before the side files are touched: the -wal can hold commits the main file
        // lacks, so the two have to stay together.
        if (!Keep(main, aside)) return {};
        kept = aside;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = main + suffix;
        if (!Exists(side)) continue;
        // `kept` takes a side file's name only when there was no main file. If Keep fell back to a
        // rename, the side file is already gone and Remove counts that as success.
        if (!Exists(aside + suffix) && Keep(side, aside + suffix) && kept.empty()) kept = aside + suffix;
        Remove(side);  // a -wal of the damaged file must never be replayed into its replacement
    }
    Sync(dir);
    return kept;
}

namespace {
bool MTime(const std::string& path, timespec* t) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    *t = st.st_mtim;
    return true;
}
bool Newer(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}
}  // namespace

std::vector<std::string> SnapshotsNewestFirst(const std::string& dir) {
    struct Entry {
        std::string path;
        timespec t;
    };
    std::vector<Entry> found;
    for (const char* name : kSnapshotNames) {
        Entry e{Join(dir, name), {}};
        if (MTime(e.path, &e.t)) found.push_back(e);
    }
    // Snapshots with equal times stay in the order of kSnapshotNames.
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return Newer(a.t, b.t); });
    std::vector<std::string> out;
    for (auto& e : found) out.push_back(e.path);
    return out;
}

std::string NextSnapshotSlot(const std::string& dir) {
    timespec t[2] {};
    bool has[2];
    for (int i = 0; i < 2; ++i) {
        has[i] = MTime(Join(dir, kSnapshotNames[i]), &t[i]);
        if (!has[i]) return Join(dir, kSnapshotNames[i]);
    }
    // With times of 200 s and 100 s slot 0 is the newer, so slot 1 is written; on a tie slot 0 is.
    // The newer snapshot stays intact meanwhile.
    return Join(dir, kSnapshotNames[Newer(t[0], t[1]) ? 1 : 0]);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace qv::store_files
