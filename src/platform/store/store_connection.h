#pragma once
// One SQLite connection to the player's store with its prepared statements, and the checks and the
// recovery that run when the file is opened.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::store_detail {

/// The connection and the statements the store reuses for every call.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;     // ?1 key -> kind, value
    sqlite3_stmt* put = nullptr;     // ?1 key, ?2 kind, ?3 value
    sqlite3_stmt* del = nullptr;     // ?1 key
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* vacuum = nullptr;  // ?1 file name
    void Close();
};

/// ReadOnly: the file reads but a write does not commit (a read-only file, -wal or -shm).
enum class Opened { Ok, Damaged, ReadOnly, Unusable };

/// Opens the store at `path` (":memory:" for none): quick_check, the table, the statements, then WAL
/// with a sync per commit, then a small write that must commit. A file that fails the checks is left
/// as it was found. `copyFrom` (memory only) names a store file whose values the new store starts with;
/// `createdTable` tells whether the file had no table of values until now.
Opened OpenConnection(const std::string& path, Connection& c, std::string* why, const std::string& copyFrom = "",
                      bool* createdTable = nullptr);

/// True if the open store holds at least one value.
bool HasValues(const Connection& c);

enum class Restored { Done, NoSnapshot, Failed };
/// Puts the newest sound snapshot in place of the store file in `dir` (with `needValues`, only one
/// that holds values, else an empty store may take its place), keeps the file and its -wal and -shm
/// aside, and says so in one log line: "store: PATH `what`; kept as ...; going on from ...".
/// NoSnapshot (only with `needValues`): nothing was touched and nothing logged.
Restored Recover(const std::string& dir, const std::string& path, const std::string& what, bool needValues);

}  // namespace qv::store_detail
