#pragma once
// The tween factories. Every tween plays at once unless paused; it uses the default ease, one loop,
// game time, and is discarded when it completes (see tween.h for the setters).
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace qv {

/// What a transform tween animates: a game object, its transform, or a component's object.
struct TweenTarget {
    Transform* transform = nullptr;
    TweenTarget(Transform* t) : transform(t) {}
    TweenTarget(GameObject* go) : transform(go ? go->transform() : nullptr) {}
    TweenTarget(Component* c) : transform(c ? c->transform() : nullptr) {}
    template <class T>
    TweenTarget(const Ref<T>& r) : TweenTarget(r.get()) {}
};

namespace Tweens {

/// World position.
Tween Move(TweenTarget target, Vec3 to, float duration);
Tween MoveX(TweenTarget target, float to, float duration);
Tween MoveY(TweenTarget target, float to, float duration);
Tween MoveZ(TweenTarget target, float to, float duration);
/// Local position.
Tween LocalMove(TweenTarget target, Vec3 to, float duration);
Tween LocalMoveX(TweenTarget target, float to, float duration);
Tween LocalMoveY(TweenTarget target, float to, float duration);
Tween LocalMoveZ(TweenTarget target, float to, float duration);
/// Local scale, per axis or uniform.
Tween ScaleTo(TweenTarget target, Vec3 to, float duration);
Tween ScaleTo(TweenTarget target, float uniform, float duration);
Tween ScaleX(TweenTarget target, float to, float duration);
Tween ScaleY(TweenTarget target, float to, float duration);
Tween ScaleZ(TweenTarget target, float to, float duration);
/// World rotation to Euler angles in degrees, the short way round on each axis.
Tween Rotate(TweenTarget target, Vec3 eulerDegrees, float duration);
/// Local rotation to Euler angles in degrees, the short way round on each axis.
Tween LocalRotate(TweenTarget target, Vec3 eulerDegrees, float duration);
/// Local rotation about z to an angle in degrees.
Tween LocalRotateZ(TweenTarget target, float degrees, float duration);
/// Turns the local rotation by an Euler offset, as far as asked (720 turns twice); with
/// LoopType::Incremental loops it keeps turning.
Tween RotateBy(TweenTarget target, Vec3 eulerDegrees, float duration);

/// A float from a value to a value through a setter; dies with `owner`.
Tween Float(Object* owner, float from, float to, float duration, std::function<void(float)> setter);
/// Any value of up to four floats: start read by `get` when the tween first runs, written by `set`.
/// Dies with `target` (a game object or a component).
Tween To(Object* target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 to,
         float duration);

/// An empty sequence, playing; dies with `link` if given.
Sequence NewSequence(GameObject* link = nullptr);

/// Kills every tween whose target is this object, its transform or one of its components.
int Kill(Object* target, bool complete = false);
void KillAll();
/// Tweens alive (kept ones included), for tests and benchmarks.
int ActiveCount();

}  // namespace Tweens
}  // namespace qv
