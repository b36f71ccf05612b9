#include "platform/store/store.h"

#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/store/store_connection.h"
#include "platform/store/store_files.h"

namespace qv {
namespace {
namespace sf = store_files;
using store_detail::Connection;
using store_detail::Opened;
using store_detail::OpenConnection;
using store_detail::Recover;
using store_detail::HasValues;

enum class Kind { Int, Float, String };
constexpr const char* kKindNames[] = {"int", "float", "string"};

struct Value {
    Kind kind = Kind::Int;
    int32_t i = 0;
    double f = 0;
    std::string s;
};

bool Same(const Value& a, const Value& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Kind::Int: return a.i == b.i;
        case Kind::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;  // keeps -0 apart from 0
        case Kind::String: return a.s == b.s;
    }
    return false;
}

struct State {
    Connection c;
    std::string dir;
    std::string path;                     // "" in memory
    std::unordered_set<std::string> bad;  // keys already reported as unreadable or unusable
    bool writeFailing = false;            // the last write failed (log once per run of failures)
};
State& S() {
    static State s;
    return s;
}

// Resets a statement when the call that uses it returns, on every path.
class Using {
public:
    explicit Using(sqlite3_stmt* s) : s_(s) {}
    ~Using() { sqlite3_reset(s_); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    sqlite3_stmt* s_;
};

bool Bind(sqlite3_stmt* st, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL, not an empty string.
    return sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

// The game goes on in memory, from the values of `copyFrom` when that file can still be read.
void Fallback(const std::string& reason, const std::string& copyFrom = "") {
    QV_LOG_ERROR("store: %s; keeping values in memory, nothing will be saved", reason.c_str());
    Store::Close();
    std::string why;
    if (store_detail::OpenConnection(":memory:", S().c, &why, copyFrom) != Opened::Ok)
        QV_LOG_ERROR("store: cannot open an in-memory store (%s)", why.c_str());
}

// Gives the owner write permission on the store's files that lack it (left by a run as another
// mode or tool); true if any changed.
bool MakeWritable(const std::string& path) {
    bool changed = false;
    for (const std::string& f : {path, path + "-wal", path + "-shm"}) {
        struct stat st {};
        if (::stat(f.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) || st.st_uid != ::geteuid()) continue;
        if (::chmod(f.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) continue;
        QV_LOG_WARN("store: %s was read-only, so nothing could be saved; made writable",
                    LogText(f, kLogPathBytes).c_str());
        changed = true;
    }
    return changed;
}

// Why a store file opened without a single value, or "" when it holds values.
std::string WhyEmpty(bool existed, bool emptyFile, bool createdTable) {
    if (!existed) return "is missing";
    if (emptyFile) return "is an empty file";
    return createdTable ? "holds no table of values" : "holds no values";
}

State& Ready() {
    State& s = S();
    if (!s.c.db) Fallback("used before it was opened");
    return s;
}

// ---- Reading and writing -----------------------------------------------------------------------

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "a null";
    }
}

enum class Found { Absent, Ok, Bad };

// Reads a row and checks that its kind and value agree; a row that does not is reported once.
Found Lookup(State& s, std::string_view key, Value* out, bool quiet = false) {
    sqlite3_stmt* g = s.c.get;
    if (!g) return Found::Absent;
    Using u(g);
    if (!Bind(g, 1, key)) return Found::Absent;
    int rc = sqlite3_step(g);
    if (rc == SQLITE_DONE) return Found::Absent;
    if (rc != SQLITE_ROW) {
        QV_LOG_ERROR("store: cannot read %s: %s", Quote(key).c_str(), sqlite3_errmsg(s.c.db));
        return Found::Absent;
    }
    const int type = sqlite3_column_type(g, 1);  // before any conversion of the value
    const unsigned char* k = sqlite3_column_text(g, 0);
    const std::string kind = k ? reinterpret_cast<const char*>(k) : "";
    const char* problem = nullptr;
    if (kind == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(g, 1);
        out->kind = Kind::Int;
        out->i = static_cast<int32_t>(v);
        if (type != SQLITE_INTEGER) problem = "is not an integer";
        else if (v < INT32_MIN || v > INT32_MAX) problem = "is out of the 32-bit range";
    } else if (kind == "float") {
        // A whole number is a fine float (what one types when editing the file by hand).
        out->kind = Kind::Float;
        out->f = sqlite3_column_double(g, 1);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) problem = "is not a number";
        else if (std::isfinite(out->f) && std::fabs(out->f) > FLT_MAX) problem = "is out of the float range";
    } else if (kind == "string") {
        out->kind = Kind::String;
        const unsigned char* t = sqlite3_column_text(g, 1);
        const int n = sqlite3_column_bytes(g, 1);
        if (type != SQLITE_TEXT) problem = "is not a text";
        else out->s.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    } else {
        problem = "has an unknown kind";
    }
    if (!problem) return Found::Ok;
    if (!quiet && s.bad.insert(std::string(key)).second)
        QV_LOG_WARN("store: the value of %s (kind %s, %s value) %s; it reads as absent",
                    Quote(key).c_str(), Quote(kind).c_str(), TypeName(type), problem);
    return Found::Bad;
}

void Report(State& s, int rc, const char* what, std::string_view key) {
    if (rc == SQLITE_DONE) {
        s.writeFailing = false;
        return;
    }
    if (!s.writeFailing)
        QV_LOG_ERROR("store: cannot %s %s: %s (further failures are not logged until a write succeeds)", what,
                     Quote(key).c_str(), sqlite3_errmsg(s.c.db));
    s.writeFailing = true;
}

void Put(std::string_view key, const Value& v) {
    State& s = Ready();
    sqlite3_stmt* p = s.c.put;
    if (!p) return;
    Value current;
    if (Lookup(s, key, &current, true) == Found::Ok && Same(current, v)) return;  // no write, no sync
    Using u(p);
    int rc = Bind(p, 1, key) ? SQLITE_OK : SQLITE_TOOBIG;
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(p, 2, kKindNames[static_cast<int>(v.kind)], -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        switch (v.kind) {
            case Kind::Int: rc = sqlite3_bind_int64(p, 3, v.i); break;
            case Kind::Float: rc = sqlite3_bind_double(p, 3, v.f); break;
            case Kind::String: rc = Bind(p, 3, v.s) ? SQLITE_OK : SQLITE_TOOBIG; break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(p);
    Report(s, rc, "save", key);
    if (rc == SQLITE_DONE) s.bad.erase(std::string(key));
}

}  // namespace

// ---- The API ------------------------------------------------------------------------------------

bool Store::Open(const std::string& dir) {
    Close();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        Fallback(Format("cannot create the folder %s (%s)", Quote(dir, kLogPathBytes).c_str(),
                        ec ? ec.message().c_str() : "not a folder"));
        return false;
    }
    const std::string path = sf::Join(dir, sf::kFileName);
    const bool existed = sf::Exists(path);
    std::error_code sizeError;
    const bool emptyFile = existed && std::filesystem::file_size(path, sizeError) == 0 && !sizeError;
    std::string orphans;
    if (!existed && (sf::Exists(path + "-wal") || sf::Exists(path + "-shm"))) {
        // A -wal or -shm without its file belongs to no store we have: never replay it into a new
        // one, and never throw it away either (it may hold the last of the player's progress).
        orphans = sf::MoveAside(dir);
    }
    Connection c;
    std::string why;
    bool createdTable = false;
    Opened r = OpenConnection(path, c, &why, "", &createdTable);
    if (r == Opened::ReadOnly && MakeWritable(path)) r = OpenConnection(path, c, &why, "", &createdTable);
    if (r == Opened::Damaged) {
        r = Recover(dir, path, "is damaged (" + why + ")", false) == store_detail::Restored::Done
                ? OpenConnection(path, c, &why)
                : Opened::Unusable;
        if (r == Opened::Damaged) r = Opened::Unusable;  // a restored snapshot that fails: give up on the file
    } else if (r == Opened::Ok && !HasValues(c)) {
        // Progress that vanished (an emptied, replaced or lost file) comes back from a snapshot
        // before the next snapshots rotate it away.
        std::string what = WhyEmpty(existed, emptyFile, createdTable);
        if (!orphans.empty()) what += " (its leftover kept as " + LogText(sf::BaseName(orphans), kLogPathBytes) + ")";
        c.Close();
        if (!existed) sf::Remove(path);  // the file just made is no one's to keep aside
        const auto restored = Recover(dir, path, what, true);
        if (restored == store_detail::Restored::NoSnapshot && !orphans.empty())
            QV_LOG_WARN("store: %s %s; going on from an empty store", LogText(path, kLogPathBytes).c_str(), what.c_str());
        r = restored == store_detail::Restored::Failed ? Opened::Unusable : OpenConnection(path, c, &why);
    }
    if (r == Opened::ReadOnly) {
        Fallback(Format("%s: %s", LogText(path, kLogPathBytes).c_str(), why.c_str()), path);
        return false;
    }
    if (r != Opened::Ok) {
        Fallback(Format("cannot open %s (%s)", LogText(path, kLogPathBytes).c_str(), why.c_str()));
        return false;
    }
    State& s = S();
    s.c = c;
    s.dir = dir;
    s.path = path;
    // Left by a snapshot or a restore that was cut short.
    sf::Remove(sf::Join(dir, sf::kSnapshotTemp));
    sf::Remove(sf::Join(dir, sf::kRestoreTemp));
    return true;
}

void Store::Close() {
    State& s = S();
    s.c.Close();
    s.dir.clear();
    s.path.clear();
    s.bad.clear();
    s.writeFailing = false;
}

void Store::OpenInMemory() {
    Close();
    std::string why;
    if (OpenConnection(":memory:", S().c, &why) != Opened::Ok)
        QV_LOG_ERROR("store: cannot open an in-memory store (%s)", why.c_str());
}

bool Store::IsOpen() { return S().c.db != nullptr; }

const std::string& Store::Path() { return S().path; }

void Store::SetInt(std::string_view key, int32_t value) {
    Value v;
    v.kind = Kind::Int;
    v.i = value;
    Put(key, v);
}

void Store::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        QV_LOG_WARN("store: NaN for %s is not stored", Quote(key).c_str());
        return;
    }
    Value v;
    v.kind = Kind::Float;
    v.f = value;
    Put(key, v);
}

void Store::SetString(std::string_view key, std::string_view value) {
    Value v;
    v.kind = Kind::String;
    v.s.assign(value.data() ? value.data() : "", value.size());
    Put(key, v);
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) {
    Value v;
    return Lookup(Ready(), key, &v) == Found::Ok && v.kind == Kind::Int ? v.i : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) {
    Value v;
    return Lookup(Ready(), key, &v) == Found::Ok && v.kind == Kind::Float ? static_cast<float>(v.f) : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) {
    Value v;
    if (Lookup(Ready(), key, &v) == Found::Ok && v.kind == Kind::String) return std::move(v.s);
    return std::string(defaultValue.data() ? defaultValue.data() : "", defaultValue.size());
}

bool Store::HasKey(std::string_view key) {
    Value v;
    return Lookup(Ready(), key, &v) == Found::Ok;
}

void Store::DeleteKey(std::string_view key) {
    State& s = Ready();
    sqlite3_stmt* d = s.c.del;
    if (!d) return;
    Using u(d);
    int rc = Bind(d, 1, key) ? sqlite3_step(d) : SQLITE_TOOBIG;
    Report(s, rc, "delete", key);
    s.bad.erase(std::string(key));
}

void Store::DeleteAll() {
    State& s = Ready();
    sqlite3_stmt* d = s.c.delAll;
    if (!d) return;
    Using u(d);
    Report(s, sqlite3_step(d), "delete", "every key");
    s.bad.clear();
}

bool Store::FirstComplaint(std::string_view key) { return S().bad.insert(std::string(key)).second; }

bool Store::Snapshot() {
    State& s = S();
    if (!s.c.vacuum || s.path.empty()) return false;
    const std::string tmp = sf::Join(s.dir, sf::kSnapshotTemp);
    sf::Remove(tmp);  // VACUUM INTO wants a new file
    int rc;
    {
        Using u(s.c.vacuum);
        rc = Bind(s.c.vacuum, 1, tmp) ? sqlite3_step(s.c.vacuum) : SQLITE_TOOBIG;
    }
    if (rc != SQLITE_DONE) {
        QV_LOG_WARN("store: snapshot failed: %s", sqlite3_errmsg(s.c.db));
        sf::Remove(tmp);
        return false;
    }
    const std::string slot = sf::NextSnapshotSlot(s.dir);
    if (!sf::Sync(tmp) || !sf::RenameDurably(tmp, slot, s.dir)) {
        QV_LOG_WARN("store: snapshot could not be written as %s", LogText(slot, kLogPathBytes).c_str());
        sf::Remove(tmp);
        return false;
    }
    return true;
}

}  // namespace qv
