#pragma once
// The tween point of the frame: a pool of tween slots addressed by generation handles.
//
// Safe by construction: targets are checked alive before every step, paused and kept tweens too, and
// a destroyed object's tweens are gone before anyone can ask for them again; tweens created during a step
// wait in a pending list; kills only mark a slot, which is freed after the step, so a callback may
// kill or restart any tween, its own included, and a killed tween stops at once.
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace qv {

class TweenSystem final : public System {
public:
    static TweenSystem& Get();

    enum class Kind : uint8_t { Move, LocalMove, Scale, Rotate, LocalRotate, Custom, Sequence };

    /// A transform tween on `obj` (mask: bit 0 x, bit 1 y, bit 2 z) or a custom tween on any object.
    Tween Create(Kind kind, Object* target, Vec4 to, float duration, uint8_t mask = 7);
    Tween CreateCustom(Object* target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 to,
                       float duration);
    /// Custom with a fixed start value (no getter).
    Tween CreateFrom(Object* target, Vec4 from, Vec4 to, float duration, std::function<void(const Vec4&)> set);

    struct Item {
        uint32_t index = 0, gen = 0;  // a tween, or none for a callback
        double at = 0;
        std::function<void()> callback;
        bool fired = false;
    };
    struct Slot {
        uint32_t gen = 1;
        bool live = false, killed = false, playing = false, complete = false, captured = false;
        bool autoKill = true, relative = false, inSequence = false, targetIsComponent = false, hasTarget = false;
        bool hasLink = false, fixedFrom = false;
        Kind kind = Kind::Custom;
        uint8_t mask = 7;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        UpdateType update = UpdateType::Normal;
        int loops = 1, loopsDone = 0;
        float duration = 0, delay = 0;
        double pos = 0;
        uint64_t holdFrame = ~0ull;  // no advance in this frame (created or restarted in it)
        uint32_t playId = 0;         // bumped by Restart, so a callback's restart is noticed
        Ref<Object> target;
        Ref<GameObject> link;
        Vec4 from{0}, to{0}, change{0};
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
        std::function<void()> onComplete, onStepComplete;
        std::vector<Item> items;  // sequences
        double seqDuration = 0, lastAt = 0;
        uint32_t parent = 0;
    };

    /// The live, unkilled slot of a handle, or null (also once its target or link is destroyed).
    Slot* Find(Tween t);
    void Play(Tween t);
    void Restart(Tween t, bool includeDelay);
    void Complete(Tween t);
    void Kill(Tween t, bool complete);
    void AddToSequence(Tween seq, Tween child, double at, bool append);
    void AddCallback(Tween seq, std::function<void()> fn, double at, bool append);
    void AppendInterval(Tween seq, double seconds);
    int KillTarget(Object* target, bool complete);
    void KillAll();
    int ActiveCount();

    void Step() override;
    void Reset() override;
    void OnObjectDestroyed(GameObject*) override { ownersGone_ = true; }
    void OnComponentDestroyed(Component*) override { ownersGone_ = true; }

private:
    TweenSystem() = default;
    uint32_t Allocate();
    Tween Handle(uint32_t idx) const { return Tween(idx, slots_[idx].gen); }
    bool TargetsAlive(const Slot& s) const;
    void Capture(Slot& s);
    void Apply(Slot& s, int loop, double u);
    void Write(Slot& s, const Vec4& v);
    Vec4 Read(const Slot& s) const;
    /// Moves a tween to a position on its time line (delay included), firing its callbacks. False when
    /// a callback killed it.
    bool Goto(uint32_t idx, double pos);
    bool GotoLeaf(uint32_t idx, double pos);
    bool GotoSequence(uint32_t idx, double pos);
    void Rewind(uint32_t idx);
    bool Finish(uint32_t idx);
    double TotalDuration(const Slot& s) const;
    void MarkKilled(uint32_t idx);
    /// After objects were destroyed: silently kills every tween whose target or link is gone.
    void KillOrphans();
    void Sweep();
    void Free(uint32_t idx);

    std::deque<Slot> slots_{1};  // a deque: callbacks may add slots without moving the others
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;   // top-level tweens in creation order
    std::vector<uint32_t> pending_;  // created during a step
    std::vector<uint32_t> killed_;
    bool stepping_ = false;
    bool ownersGone_ = false;  // objects were destroyed since the last look at the targets
};

}  // namespace qv
