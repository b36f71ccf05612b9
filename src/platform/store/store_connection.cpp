#include "platform/store/store_connection.h"

#include <sqlite3.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/store/store_files.h"

namespace qv::store_detail {
namespace {
namespace sf = store_files;

// The kind column names the value's kind; the value column has no declared type, so SQLite keeps
// whatever storage class was bound (INTEGER, REAL or TEXT).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

Opened Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Opened::Damaged : Opened::Unusable;
}

// Runs one fixed statement to its end; the first column of its first row goes to `first`.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr, int* rows = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    int n = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (n++ == 0 && first) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    sqlite3_finalize(st);
    if (rows) *rows = n;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Opened Fail(sqlite3* db, int rc, const char* what, std::string* why) {
    *why = Format("%s: %s", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return Classify(rc);
}

Opened QuickCheck(sqlite3* db, std::string* why) {
    std::string first;
    int rows = 0;
    if (int rc = Run(db, "PRAGMA quick_check", &first, &rows); rc != SQLITE_OK)
        return Fail(db, rc, "quick_check", why);
    if (rows == 1 && first == "ok") return Opened::Ok;
    *why = "quick_check: " + first;
    return Opened::Damaged;
}

sqlite3* OpenHandle(const std::string& path, std::string* why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);  // someone editing the file with the sqlite3 tool
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file has passed its checks, closing must not checkpoint into it or delete its -wal:
    // a damaged file is kept as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

}  // namespace

void Connection::Close() {
    for (sqlite3_stmt* s : {get, put, del, delAll, vacuum}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
    *this = {};
}

namespace {

// The whole of another store file into this (empty, in-memory) one.
bool CopyInto(sqlite3* to, const std::string& from) {
    sqlite3* src = nullptr;
    if (sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(src);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(to, "main", src, "main");
    const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) sqlite3_backup_finish(b);
    sqlite3_close_v2(src);
    return rc == SQLITE_DONE;
}

// Writing the schema cookie the file already holds changes nothing but must commit like any write.
bool WriteCommits(sqlite3* db, std::string* why) {
    std::string version;
    int rc = Run(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
        const std::string sql = "PRAGMA user_version = " + std::to_string(std::atoll(version.c_str()));
        rc = Run(db, sql.c_str());
    }
    if (rc == SQLITE_OK) return true;
    *why = Format("a write does not commit: %s", sqlite3_errmsg(db));
    return false;
}

}  // namespace

bool HasValues(const Connection& c) {
    std::string any;
    return c.db && Run(c.db, "SELECT EXISTS(SELECT 1 FROM prefs)", &any) == SQLITE_OK && any == "1";
}

Opened OpenConnection(const std::string& path, Connection& c, std::string* why, const std::string& copyFrom,
                      bool* createdTable) {
    const bool file = path != ":memory:";
    c.db = OpenHandle(path, why);
    if (!c.db) return Opened::Unusable;
    if (!file && !copyFrom.empty() && !CopyInto(c.db, copyFrom)) {
        c.Close();
        c.db = OpenHandle(path, why);  // an empty store, then
        if (!c.db) return Opened::Unusable;
    }
    auto fail = [&](Opened r) {
        c.Close();
        return r;
    };
    if (file) {
        if (Opened r = QuickCheck(c.db, why); r != Opened::Ok) return fail(r);
    }
    if (createdTable) {
        std::string has;
        *createdTable = Run(c.db, "SELECT EXISTS(SELECT 1 FROM sqlite_schema WHERE name = 'prefs')", &has) == SQLITE_OK &&
                        has == "0";
    }
    if (int rc = Run(c.db, kSchema); rc != SQLITE_OK) return fail(Fail(c.db, rc, "create table", why));
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        *why = "the file is read-only";
        return fail(Opened::ReadOnly);
    }
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } const statements[] = {
        {&c.get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&c.put, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&c.del, "DELETE FROM prefs WHERE key = ?1"},
        {&c.delAll, "DELETE FROM prefs"},
        {&c.vacuum, "VACUUM INTO ?1"},
    };
    for (auto& s : statements) {
        int rc = sqlite3_prepare_v3(c.db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
        if (rc != SQLITE_OK) {
            // A prefs table of another shape is not ours to use: treat it as damage.
            Opened r = Fail(c.db, rc, "prepare", why);
            return fail((rc & 0xff) == SQLITE_ERROR ? Opened::Damaged : r);
        }
    }
    // Only a file that holds our table gets our settings. WAL with a sync at every commit: a commit
    // that has returned is on the disk, and a kill at any point leaves the old or the new state.
    if (file) {
        std::string mode;
        if (int rc = Run(c.db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK)
            return fail(Fail(c.db, rc, "journal_mode", why));
        if (mode != "wal") {
            *why = "the WAL journal is not available (journal mode " + mode + ")";
            return fail(Opened::Unusable);
        }
        if (int rc = Run(c.db, "PRAGMA synchronous=FULL"); rc != SQLITE_OK)
            return fail(Fail(c.db, rc, "synchronous", why));
        // A file can open and read and still refuse every write (a -shm that is read-only): the
        // store would take the player's progress and keep none of it.
        if (!WriteCommits(c.db, why)) return fail(Opened::ReadOnly);
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opened::Ok;
}

namespace {

// quick_check, and with `needValues` at least one row of values (else Damaged with no reason).
Opened CheckFile(const std::string& path, std::string* why, bool needValues) {
    sqlite3* db = OpenHandle(path, why);
    if (!db) return Opened::Unusable;
    Opened r = QuickCheck(db, why);
    if (r == Opened::Ok && needValues) {
        std::string any;
        if (Run(db, "SELECT EXISTS(SELECT 1 FROM prefs)", &any) != SQLITE_OK || any != "1") r = Opened::Damaged;
    }
    sqlite3_close_v2(db);
    return r;
}

// Copies the newest snapshot that passes quick_check (and, with `needValues`, holds a value) to the
// restore file; its path, or "" if none.
std::string PrepareRestore(const std::string& dir, bool needValues) {
    const std::string tmp = sf::Join(dir, sf::kRestoreTemp);
    for (const std::string& snap : sf::SnapshotsNewestFirst(dir)) {
        sf::Remove(tmp);
        std::string why;
        if (!sf::CopyDurably(snap, tmp)) {
            why = "cannot be copied";
        } else if (CheckFile(tmp, &why, needValues) == Opened::Ok) {
            return snap;
        } else if (why.empty()) {
            continue;  // sound, but holds nothing worth restoring
        }
        QV_LOG_WARN("store: snapshot %s is unusable (%s); skipping it", LogText(snap, kLogPathBytes).c_str(), why.c_str());
    }
    sf::Remove(tmp);
    return {};
}

}  // namespace

Restored Recover(const std::string& dir, const std::string& path, const std::string& what, bool needValues) {
    const std::string snap = PrepareRestore(dir, needValues);
    if (needValues && snap.empty()) return Restored::NoSnapshot;
    std::string aside;
    if (sf::Exists(path)) {
        aside = sf::MoveAside(dir);
        if (aside.empty()) {
            sf::Remove(sf::Join(dir, sf::kRestoreTemp));
            QV_LOG_ERROR("store: %s %s and cannot be moved aside", LogText(path, kLogPathBytes).c_str(), what.c_str());
            return Restored::Failed;
        }
    }
    const bool placed = snap.empty() ? sf::Remove(path)
                                     : sf::RenameDurably(sf::Join(dir, sf::kRestoreTemp), path, dir);
    QV_LOG_WARN("store: %s %s; %s%sgoing on from %s", LogText(path, kLogPathBytes).c_str(), what.c_str(),
                aside.empty() ? "" : ("kept as " + LogText(sf::BaseName(aside), kLogPathBytes)).c_str(),
                aside.empty() ? "" : "; ",
                snap.empty() ? "an empty store" : ("snapshot " + sf::BaseName(snap)).c_str());
    return placed ? Restored::Done : Restored::Failed;
}

}  // namespace qv::store_detail
