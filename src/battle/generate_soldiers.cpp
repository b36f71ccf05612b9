/*
 * Spawns four soldiers of each colour in Awake, then adds one yellow soldier about every second.
 * HomeMove asks RandomPoint for its goals and takes beaten yellow soldiers out of the list through
 * the static reference.
 */
#include "battle/generate_soldiers.h"

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace qv {

Ref<GenerateSoldiers> GenerateSoldiers::generateSoldiers;

Vec3 GenerateSoldiers::RandomPoint() {
    const float x = Random::Range(1.1f, 8.4f);
    const float z = Random::Range(1.4f, 4.6f);
    return Vec3(x, 0, z);
}

void GenerateSoldiers::Awake() {
    generateSoldiers = this;
    for (int round = 0; round < 4; ++round) {
        Spawn(redPfb, red);
        Spawn(yellowPfb, yellow);
    }
}

void GenerateSoldiers::OnDestroy() {
    // A newer instance may already hold the reference, so only the current holder clears it.
    if (generateSoldiers.get() == this) generateSoldiers.reset();
}

void GenerateSoldiers::Update() {
    timer += Time::deltaTime();
    if (timer > 1.f) {
        timer = 0;
        Spawn(yellowPfb, yellow);
    }
}

void GenerateSoldiers::Spawn(const std::shared_ptr<Prefab>& pfb, std::vector<Ref<GameObject>>& list) {
    if (!pfb) return;
    if (GameObject* s = Instantiate(pfb, RandomPoint(), QuatIdentity(), transform())) list.emplace_back(s);
}

}  // namespace qv
