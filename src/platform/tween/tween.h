#pragma once
// Tweens: handles to animations that live in the tween system's pool of slots.
//
//   attack = Tweens::ScaleTo(attackImg, Vec3{0}, 0.3f).SetEase(Ease::Linear)
//                .SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause();
//   ...
//   attack.Restart();
//
// A handle is a slot index and a generation: once its tween is gone every call on it is a no-op.
// Tweens step at the tween point of the frame. Before each step the target (and the linked object, if
// any) is checked alive; a tween whose target is gone or being destroyed is killed without touching it
// and without its completion callback. Tweens created or restarted during a frame start advancing on
// the next frame, so a tween of d seconds ends on the first frame at which d seconds have passed.
#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace qv {

class GameObject;

/// Which clock drives a tween: game time (stops at time scale 0) or real time.
enum class UpdateType { Normal, Unscaled };

/// How a looping tween starts its next loop: from the start again, backwards, or from where the last
/// loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    Tween() = default;

    /// Setters return the handle so that calls chain. Set them before the tween first runs.
    Tween SetEase(Ease ease) const;
    /// Loop count; -1 loops for ever. Default 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Seconds before the tween starts moving (replayed by Restart).
    Tween SetDelay(float seconds) const;
    /// False keeps the tween after it completes, so it can be restarted. Default true.
    Tween SetAutoKill(bool autoKill) const;
    Tween SetUpdate(UpdateType type) const;
    /// The end value is taken as an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Also dies with this object (besides its target).
    Tween SetLink(GameObject* obj) const;
    /// Called once when the last loop ends (not when killed, unless Kill(true)).
    Tween OnComplete(std::function<void()> fn) const;
    /// Called at the end of every loop.
    Tween OnStepComplete(std::function<void()> fn) const;

    Tween Play() const;
    Tween Pause() const;
    /// Back to the beginning (delay included unless includeDelay is false), playing. Start values stay
    /// the ones captured the first time the tween ran.
    void Restart(bool includeDelay = true) const;
    /// Jumps to the end, firing the completion callback.
    void Complete() const;
    /// Stops and discards the tween; with complete, it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const;

    /// The tween exists (not killed; a kept tween stays active after it completes).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds since the start of the tween's time line, delay included.
    float Elapsed() const;
    /// One loop's duration in seconds.
    float Duration() const;

    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

/// A time line of tweens, intervals and callbacks. Tweens put in a sequence are driven by it (control
/// the sequence, not them). A sequence dies when any of its tweens' targets is gone.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Tween t) : Tween(t) {}

    /// Adds a tween at the end of the time line.
    Sequence& Append(Tween t);
    /// Adds a wait at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the end.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Starts a tween together with the one appended last.
    Sequence& Join(Tween t);
    /// Starts a tween at a given time of the sequence.
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace qv
