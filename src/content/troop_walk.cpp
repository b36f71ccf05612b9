#include "content/troop_walk.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace qv::content {

namespace {
// The sine of a phase within one turn either way, folded into a quarter turn and summed as a series
// there: within two parts in ten million of std::sin, which is far below what a bob of a
// twentieth of a unit can show, at a fraction of its cost for thousands of troops a frame.
float WalkSine(float x) {
    constexpr float kPi = 3.14159265f, kHalfPi = 1.57079633f;
    if (x > kPi) x -= 2 * kPi;
    else if (x < -kPi) x += 2 * kPi;
    if (x > kHalfPi) x = kPi - x;
    else if (x < -kHalfPi) x = -kPi - x;
    const float x2 = x * x;
    return x * (1.f + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880 + x2 * (-1.f / 39916800))))));
}
}  // namespace

void TroopWalk::Start() {
    agent_ = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = agent_.get()) agent->follower(this);
}

void TroopWalk::OnDestroy() {
    if (NavMeshAgent* agent = agent_.get(); agent && agent->follower() == this) agent->follower(nullptr);
}

void TroopWalk::BeforeStep(const Vec3& velocity, Transform* object) {
    // Only the body's looks change here: with nothing drawn there is nothing to do.
    if (!enabled() || !Engine::Get().drawing()) return;
    Transform* body = object->GetChild(0);
    if (!body) return;
    const float speed = glm::length(velocity);
    if (speed < 1e-3f) {
        // Standing: the body rests, and is left alone once it does.
        if (body->localPosition() != Vec3(0)) body->localPosition(Vec3(0));
        if (body->localRotation() != QuatIdentity()) body->localRotation(QuatIdentity());
        return;
    }
    constexpr float kTurn = 6.2831853f;
    phase += speed * Time::deltaTime() * stride;
    // One turn past the end: x - y is exact for y <= x < 2y, so this is what fmod gives, far cheaper.
    if (phase >= kTurn && phase < 2 * kTurn) phase -= kTurn;
    else if (!(phase > -kTurn && phase < kTurn)) phase = std::fmod(phase, kTurn);
    const float s = WalkSine(phase);
    // The sway turns the body about z by at most 8 degrees: half that angle is below 0.07 radians,
    // where these series are as close to the sine and cosine as a float can tell.
    const float h = glm::radians(8.f * s) * 0.5f, h2 = h * h;
    const float sinH = h * (1.f - h2 * (1.f / 6) * (1.f - h2 * (1.f / 20)));
    const float cosH = 1.f - h2 * 0.5f * (1.f - h2 * (1.f / 12) * (1.f - h2 * (1.f / 30)));
    body->SetLocalPositionAndRotation(Vec3(0, 0.05f * std::abs(s), 0), Quat(cosH, 0, 0, sinH));
}

}  // namespace qv::content
