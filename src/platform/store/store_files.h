#pragma once
// The files around the player's store: its name, the two snapshots, damaged files moved aside, and
// the fsync calls that make renames stick.
#include <string>
#include <vector>

namespace qv::store_files {

inline constexpr const char* kFileName = "prefs.db";
inline constexpr const char* kSnapshotNames[2] = {"prefs.snapshot-1.db", "prefs.snapshot-2.db"};
/// VACUUM INTO writes here first; a rename then makes it one of the snapshots.
inline constexpr const char* kSnapshotTemp = "prefs.snapshot.tmp";
/// A snapshot being restored is copied here, checked, then renamed over the store file.
inline constexpr const char* kRestoreTemp = "prefs.restore.tmp";

std::string Join(const std::string& dir, const char* name);
bool Exists(const std::string& path);
/// Removes a file if present; false only if it stays.
bool Remove(const std::string& path);
/// fsync of one file, or of a folder (so that a rename inside it survives a crash).
bool Sync(const std::string& path);
/// rename(2) followed by an fsync of the folder.
bool RenameDurably(const std::string& from, const std::string& to, const std::string& dir);
/// Byte copy into `to` (replaced), synced before it returns.
bool CopyDurably(const std::string& from, const std::string& to);

/// Keeps the damaged store and its -wal and -shm under "prefs.damaged-<UTC time>.db" (hard links, so
/// the store file stays in place until its replacement is renamed over it), then removes the -wal and
/// -shm. Returns the new name of the main file (of its -wal, or -shm, when there is no main file), or
/// "" if nothing could be kept.
std::string MoveAside(const std::string& dir);

/// Existing snapshot files, newest first.
std::vector<std::string> SnapshotsNewestFirst(const std::string& dir);
/// The snapshot slot to write next: a missing one, else the older one.
std::string NextSnapshotSlot(const std::string& dir);

/// The last path component.
std::string BaseName(const std::string& path);

}  // namespace qv::store_files
