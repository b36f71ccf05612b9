#pragma once
// Animation parameters by name. Nothing here plays an animation: the renderer's procedural motion
// (a walk, a strike) reads the parameters and consumes the triggers.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace qv {

class Animator : public Component {
public:
    /// Playback speed factor for whatever motion reads this animator.
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Sets a trigger; it stays set until consumed or reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True while the trigger is set (does not consume it).
    bool IsTriggerSet(std::string_view name) const;
    /// True once per SetTrigger: reads and clears it (the motion that starts a strike calls this).
    bool ConsumeTrigger(std::string_view name);
    /// Bumped on every change, so a reader can skip an unchanged animator.
    uint32_t version() const { return version_; }

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Param {
        std::string name;
        Kind kind;
        float value;
    };
    Param* Find(std::string_view name, Kind kind);
    const Param* Find(std::string_view name, Kind kind) const;
    void Set(std::string_view name, Kind kind, float value);
    std::vector<Param> params_;
    uint32_t version_ = 0;
};

}  // namespace qv
