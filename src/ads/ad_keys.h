#pragma once
// The player record's keys that the advertisement code reads and writes (the record's key table in
// progress/ lists them too; the advertisement code sits below the record and cannot include it).

namespace qv::ad_keys {

/// Read: the music resumes after an advertisement while it reads 1 (absent 1).
inline constexpr const char* Voice = "Voice";
/// Written 1 by RemoveAds.
inline constexpr const char* RemoveAds = "RemoveAds";

}  // namespace qv::ad_keys
