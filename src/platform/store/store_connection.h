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

enum class Opened { Ok, Damaged, Unusable };

/// Opens the store at `path` (":memory:" for none): quick_check, the table, the statements, then WAL
/// with a sync per commit. A file that fails the checks is left as it was found.
Opened OpenConnection(const std::string& path, Connection& c, std::string* why);

/// The store file in `dir` is damaged: keeps it aside and puts the newest sound snapshot, or nothing,
/// in its place, with one log line. False if the file could not be kept or replaced.
bool Recover(const std::string& dir, const std::string& path, const std::string& why);

}  // namespace qv::store_detail
