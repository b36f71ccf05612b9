#include "content/troop_walk.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace qv::content {

void TroopWalk::Follow(NavMeshAgent* agent) {
    agent_ = agent;
    if (agent) agent->follower(this);
}

void TroopWalk::OnDestroy() {
    if (NavMeshAgent* agent = agent_.get(); agent && agent->follower() == this) agent->follower(nullptr);
}

void TroopWalk::BeforeStep(const Vec3& velocity, Transform*) {
    // Only the body's looks change here: with nothing drawn there is nothing to do.
    if (!Engine::Get().drawing()) return;
    const float speed = glm::length(velocity);
    if (speed < 1e-3f) {
        // Standing: the body rests; the phase is kept for the next steps.
        walkPhase = 0;
        return;
    }
    constexpr float kTurn = 6.2831853f;
    phase += speed * Time::deltaTime() * stride;
    // One turn past the end: x - y is exact for y <= x < 2y, so this is what fmod gives, far cheaper.
    if (phase >= kTurn && phase < 2 * kTurn) phase -= kTurn;
    else if (!(phase > -kTurn && phase < kTurn)) phase = std::fmod(phase, kTurn);
    walkPhase = phase;
}

}  // namespace qv::content
