#pragma once
// A short-lived look of the battle (a line, a burst, a spark, a raised flag): it grows, moves and
// fades over its life, then its object is gone. It changes only its own object's look and place.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {
class Billboard;
}

namespace qv::content {

class Flourish : public Component {
public:
    /// Seconds of game time until the object is destroyed.
    float life = 1;
    /// The part of the life (0..1) after which the look fades out to nothing.
    float fadeFrom = 0.5f;
    /// The local scale it grows to, as a multiple of the scale at the start, and how far it moves
    /// (local units); both ease out within the first `motionTime` seconds.
    Vec3 grow{1};
    Vec3 move{0};
    float motionTime = 1;
    /// Seconds to wait before showing at all (a flag that rises after the burst).
    float delay = 0;

    /// Takes the object's look as built as the look at the start of its life (build it in a build
    /// scope, so the whole look is in place by then).
    void Awake() override;
    void Update() override;

    /// Seconds lived so far.
    float age() const { return age_; }

private:
    void Apply();

    float age_ = 0;
    Vec3 scale0_{1}, pos0_{0};
    float alpha0_ = 1;
    std::shared_ptr<Material> own_;  // a copy of the renderer's material, so the fade is this object's only
    Ref<Billboard> board_;           // the look faded when there is no renderer's material
};

}  // namespace qv::content
