#include "content/troop_walk.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace qv::content {

void TroopWalk::Start() { agent_ = GetComponent<NavMeshAgent>(); }

void TroopWalk::Update() {
    // Only the body's looks change here: with nothing drawn there is nothing to do.
    if (!Engine::Get().drawing()) return;
    const NavMeshAgent* agent = agent_.get();
    Transform* body = transform()->GetChild(0);
    if (!agent || !body) return;
    const float speed = glm::length(agent->velocity());
    if (speed < 1e-3f) {
        // Standing: the body rests, and is left alone once it does.
        if (body->localPosition() != Vec3(0)) body->localPosition(Vec3(0));
        if (body->localRotation() != QuatIdentity()) body->localRotation(QuatIdentity());
        return;
    }
    phase = std::fmod(phase + speed * Time::deltaTime() * stride, 6.2831853f);
    body->localPosition(Vec3(0, 0.05f * std::abs(std::sin(phase)), 0));
    body->localRotation(Euler(0, 0, 8.f * std::sin(phase)));
}

}  // namespace qv::content
