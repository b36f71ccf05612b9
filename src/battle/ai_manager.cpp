#include "battle/ai_manager.h"

#include "battle/click_architecture.h"
#include "battle/route.h"

namespace qv {

void AIManager::Start() {
    selfName = gameObject()->name;
    clickArchitecture = GetComponent<ClickArchitecture>();
}

void AIManager::Update() {
    if (Transform* shield = transform()->Find("LightShield")) shield->gameObject()->SetActive(isFrozen);
}

void AIManager::Route(GameObject* part, Vec3 partPos, Vec3) {
    routeName = RouteTroop(character.get(), part, partPos, selfName, buildName);
}

}  // namespace qv
