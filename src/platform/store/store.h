#pragma once
// The player's key-value store on SQLite: 32-bit integers, 32-bit floats and strings. Every set and
// delete is committed before it returns; there is no save step.
//
// One table, prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value), with kind "int", "float" or
// "string" (README.md, "The player's store", shows how to read and edit it with sqlite3).
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class Store {
public:
    /// Opens (creating if needed) the store file in `dir`. A damaged file is moved aside and the newest
    /// good snapshot, or an empty store, takes its place; a file without values (missing, empty, only
    /// another table) gives way to the newest snapshot that holds values. False if the file cannot be
    /// opened or written: the game then runs on a store in memory (holding what the file still gave)
    /// and says so once.
    static bool Open(const std::string& dir);
    /// Closes the file (tests; the runner at exit).
    static void Close();
    /// Opens an in-memory store (tests, and the fallback when the folder cannot be written).
    static void OpenInMemory();
    static bool IsOpen();
    /// Full path of the open file ("" in memory).
    static const std::string& Path();

    /// Setting a key replaces its value and its kind. Writing the value a key already holds is free.
    static void SetInt(std::string_view key, int32_t value);
    /// NaN cannot be stored: it is refused with a warning and the key keeps its value.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    /// A key that is absent, or that holds another kind of value, reads as the default.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// True if the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// For a reader that finds the value of `key` unusable (out of its range, say) and logs it: true the
    /// first time since the key was last written or deleted, or the store opened, so that a value is
    /// reported once however often it is read, and a new one is reported again.
    static bool FirstComplaint(std::string_view key);

    /// Takes one of the two rotating snapshots (a safe point: a battle result, the menu's start).
    static bool Snapshot();
};

}  // namespace qv
