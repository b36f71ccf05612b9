#pragma once
// The nine skills, one per hero, in their fixed order: the skill index is the hero index, the slot of
// the skill button and the hero's key in the store.
#include <array>
#include <cstddef>
#include <optional>

namespace qv {

enum class Skill { Accelerate, Meteorite, Lightning, Shield, SlowDown, Frozen, Invincible, DoubleTheCommotion, Invisible };

inline constexpr int kSkillCount = 9;
/// Every skill in index order.
inline constexpr std::array<Skill, kSkillCount> kSkills = {
    Skill::Accelerate, Skill::Meteorite,  Skill::Lightning,          Skill::Shield,   Skill::SlowDown,
    Skill::Frozen,     Skill::Invincible, Skill::DoubleTheCommotion, Skill::Invisible};

constexpr size_t SkillIndex(Skill s) { return static_cast<size_t>(s); }

/// The skill of an index; none outside 0 to 8.
constexpr std::optional<Skill> SkillOf(int index) {
    if (index < 0 || index >= kSkillCount) return std::nullopt;
    return static_cast<Skill>(index);
}

/// The skill's name, as its cast is named ("Accelerate" ... "Invisible").
constexpr const char* SkillName(Skill s) {
    constexpr const char* kNames[kSkillCount] = {"Accelerate", "Meteorite",  "Lightning",          "Shield",   "SlowDown",
                                                 "Frozen",     "Invincible", "DoubleTheCommotion", "Invisible"};
    return kNames[SkillIndex(s)];
}

}  // namespace qv
