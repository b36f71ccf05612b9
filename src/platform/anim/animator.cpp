/*
 * Keeps each parameter as a float in one flat list, matched by name and kind together, so a bool
 * and a trigger may share a name without touching each other. The typed setters go through one
 * routine that adds an entry on first use, and the getters read false or zero where there is no
 * entry.
 */
#include "platform/anim/animator.h"

namespace qv {

const Animator::Param* Animator::Find(std::string_view name, Kind kind) const {
    for (const Param& p : params_)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}
Animator::Param* Animator::Find(std::string_view name, Kind kind) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, kind));
}

void Animator::Set(std::string_view name, Kind kind, float value) {
    if (Param* p = Find(name, kind)) {
        // Writing the value already held leaves the version alone, so setting the same speed each
        // frame does not look like a change to readers.
        if (p->value == value) return;
        p->value = value;
    } else {
        params_.push_back({std::string(name), kind, value});
    }
    ++version_;
}

void Animator::SetBool(std::string_view name, bool v) { Set(name, Kind::Bool, v ? 1.f : 0.f); }
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, Kind::Bool);
    return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float v) { Set(name, Kind::Float, v); }
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, Kind::Float);
    return p ? p->value : 0.f;
}
// The float holds whole numbers exactly only up to 16777216; 16777217 would read back as 16777216.
void Animator::SetInteger(std::string_view name, int v) { Set(name, Kind::Int, static_cast<float>(v)); }
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, Kind::Int);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(std::string_view name) { Set(name, Kind::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) {
    // Without this check, resetting an unknown trigger would add an entry and raise the version.
    if (Find(name, Kind::Trigger)) Set(name, Kind::Trigger, 0);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(name, Kind::Trigger);
    return p && p->value != 0;
}
bool Animator::ConsumeTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) return false;
    Set(name, Kind::Trigger, 0);
    return true;
}

}  // namespace qv
