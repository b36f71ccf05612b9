/*
 * Creates tweens in the TweenSystem singleton and changes them through small handles. The
 * factories turn a target and an end value into a create call, and the handle they return looks
 * its entry up again with Find in its setters and queries. When Find gives null, a setter changes
 * nothing and still returns the handle, so a chain keeps working after the tween has gone.
 * Sequence calls hand child tweens and callbacks to the system with a start time or an append
 * flag.
 */
#include "platform/tween/tweens.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace qv {

namespace {
TweenSystem& Sys() { return TweenSystem::Get(); }
using Kind = TweenSystem::Kind;

// The mask has one bit per axis, 1 for x, 2 for y and 4 for z: MoveY passes Vec3(0, to, 0) with
// mask 2, while 7 takes in all three.
Tween Make(Kind kind, TweenTarget target, Vec3 to, float duration, uint8_t mask) {
    if (!target.transform) {
        QV_LOG_WARN("tween on a missing object: ignored");
        return {};
    }
    return Sys().Create(kind, target.transform->gameObject(), Vec4(to, 0), duration, mask);
}
}  // namespace

// ---- Handle -----------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->ease = ease;
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* s = TweenSystem::Get().Find(*this)) {
        // Any negative count is stored as -1 and 0 becomes 1, so -5 gives -1, 0 gives 1 and 3
        // stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->delay = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->autoKill = autoKill;
    return *this;
}
Tween Tween::SetUpdate(UpdateType type) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->update = type;
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->relative = relative;
    return *this;
}
Tween Tween::SetLink(GameObject* obj) const {
    // A null object is ignored and leaves an earlier link in place; this call can't remove one.
    if (auto* s = TweenSystem::Get().Find(*this); s && obj) {
        s->link = obj;
        s->hasLink = true;
    }
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    // Replaces an earlier handler instead of adding to it.
    if (auto* s = TweenSystem::Get().Find(*this)) s->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnStepComplete(std::function<void()> fn) const {
    if (auto* s = TweenSystem::Get().Find(*this)) s->onStepComplete = std::move(fn);
    return *this;
}
Tween Tween::Play() const {
    TweenSystem::Get().Play(*this);
    return *this;
}
Tween Tween::Pause() const {
    // Only the flag changes; pos is kept, so Elapsed still gives the point reached.
    if (auto* s = TweenSystem::Get().Find(*this)) s->playing = false;
    return *this;
}
void Tween::Restart(bool includeDelay) const { TweenSystem::Get().Restart(*this, includeDelay); }
void Tween::Complete() const { TweenSystem::Get().Complete(*this); }
void Tween::Kill(bool complete) const { TweenSystem::Get().Kill(*this, complete); }
bool Tween::IsActive() const { return TweenSystem::Get().Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    auto* s = TweenSystem::Get().Find(*this);
    // A finished tween that was kept may still have its playing flag set, so complete is checked
    // too.
    return s && s->playing && !s->complete;
}
bool Tween::IsComplete() const {
    auto* s = TweenSystem::Get().Find(*this);
    // False also once the tween has been discarded; turn auto-kill off to read true after the end.
    return s && s->complete;
}
float Tween::Elapsed() const {
    auto* s = TweenSystem::Get().Find(*this);
    return s ? static_cast<float>(s->pos) : 0.f;
}
float Tween::Duration() const {
    auto* s = TweenSystem::Get().Find(*this);
    if (!s) return 0;
    // NewSequence creates its entry with a duration of 0, so a sequence's length comes from
    // seqDuration.
    return static_cast<float>(s->kind == Kind::Sequence ? s->seqDuration : s->duration);
}

Sequence& Sequence::Append(Tween t) {
    // The 0 is a filler, as true asks for an append; Join and Insert pass false and a start time.
    TweenSystem::Get().AddToSequence(*this, t, 0, true);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem::Get().AppendInterval(*this, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenSystem::Get().AddCallback(*this, std::move(fn), 0, true);
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    auto* s = TweenSystem::Get().Find(*this);
    // lastAt is read before the child is added, and 0 stands in when the sequence is gone.
    TweenSystem::Get().AddToSequence(*this, t, s ? s->lastAt : 0, false);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween t) {
    // A negative time is raised to 0, so Insert(-0.5f, t) starts at the beginning.
    TweenSystem::Get().AddToSequence(*this, t, atSeconds < 0 ? 0 : atSeconds, false);
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenSystem::Get().AddCallback(*this, std::move(fn), atSeconds < 0 ? 0 : atSeconds, false);
    return *this;
}

// ---- Factories --------------------------------------------------------------------------------

namespace Tweens {

Tween Move(TweenTarget t, Vec3 to, float d) { return Make(Kind::Move, t, to, d, 7); }
Tween MoveX(TweenTarget t, float to, float d) { return Make(Kind::Move, t, Vec3(to, 0, 0), d, 1); }
Tween MoveY(TweenTarget t, float to, float d) { return Make(Kind::Move, t, Vec3(0, to, 0), d, 2); }
Tween MoveZ(TweenTarget t, float to, float d) { return Make(Kind::Move, t, Vec3(0, 0, to), d, 4); }
Tween LocalMove(TweenTarget t, Vec3 to, float d) { return Make(Kind::LocalMove, t, to, d, 7); }
Tween LocalMoveX(TweenTarget t, float to, float d) { return Make(Kind::LocalMove, t, Vec3(to, 0, 0), d, 1); }
Tween LocalMoveY(TweenTarget t, float to, float d) { return Make(Kind::LocalMove, t, Vec3(0, to, 0), d, 2); }
Tween LocalMoveZ(TweenTarget t, float to, float d) { return Make(Kind::LocalMove, t, Vec3(0, 0, to), d, 4); }
Tween ScaleTo(TweenTarget t, Vec3 to, float d) { return Make(Kind::Scale, t, to, d, 7); }
Tween ScaleTo(TweenTarget t, float u, float d) { return Make(Kind::Scale, t, Vec3(u), d, 7); }
Tween ScaleX(TweenTarget t, float to, float d) { return Make(Kind::Scale, t, Vec3(to, 0, 0), d, 1); }
Tween ScaleY(TweenTarget t, float to, float d) { return Make(Kind::Scale, t, Vec3(0, to, 0), d, 2); }
Tween ScaleZ(TweenTarget t, float to, float d) { return Make(Kind::Scale, t, Vec3(0, 0, to), d, 4); }
Tween Rotate(TweenTarget t, Vec3 e, float d) { return Make(Kind::Rotate, t, e, d, 7); }
Tween LocalRotate(TweenTarget t, Vec3 e, float d) { return Make(Kind::LocalRotate, t, e, d, 7); }
Tween LocalRotateZ(TweenTarget t, float deg, float d) { return Make(Kind::LocalRotate, t, Vec3(0, 0, deg), d, 4); }
// Same kind and mask as LocalRotate; the relative flag alone makes the angles an offset.
Tween RotateBy(TweenTarget t, Vec3 e, float d) { return Make(Kind::LocalRotate, t, e, d, 7).SetRelative(); }

Tween Float(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
    // Calling an empty std::function throws, so no tween is made without a setter.
    if (!setter) return {};
    // The float travels in x of a Vec4: 2 to 5 runs from (2, 0, 0, 0) to (5, 0, 0, 0), and the
    // lambda hands only x to the setter.
    return Sys().CreateFrom(owner, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0), duration,
                            [setter = std::move(setter)](const Vec4& v) { setter(v.x); });
}

Tween To(Object* target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 to, float duration) {
    if (!get || !set) return {};
    return Sys().CreateCustom(target, std::move(get), std::move(set), to, duration);
}

Sequence NewSequence(GameObject* link) {
    // Created without a target, so it takes a link to tie its life to an object.
    Tween t = Sys().Create(Kind::Sequence, nullptr, Vec4(0), 0, 0);
    if (link) t.SetLink(link);
    return Sequence(t);
}

int Kill(Object* target, bool complete) { return Sys().KillTarget(target, complete); }
void KillAll() { Sys().KillAll(); }
int ActiveCount() { return Sys().ActiveCount(); }

}  // namespace Tweens
}  // namespace qv
