#pragma once
// The two closed sets of the advertisement code: what a rewarded advertisement is for, and which network
// serves this run.

namespace qv {

/// Purpose of a rewarded advertisement; the outcome dispatch pays by it.
enum class AdType {
    PlayAgain = 0,
    AddDiamond = 1,
    DiamondsThreeTimes = 2,
    FragmentThreeTimes = 3,
    BuildFragmentThreeTimes = 4,
    WinThreeTimes = 5,
    ThreeGetIncome = 6,
};

/// The network chosen for this run. Only Admob and Pangle are ever chosen; everything but Pangle is
/// served as AdMob.
enum class ADType { Admob = 0, Pangle = 1, Facebook = 2, OtherNetwork = 3 };

/// "PlayAgain", "AddDiamond", ... for log lines.
const char* AdTypeName(AdType type);
/// "AdMob" or "Pangle" (and the names of the two never chosen).
const char* ADTypeName(ADType type);

}  // namespace qv
