#include "battle/pagoda.h"

#include <algorithm>

namespace qv {

void Pagoda::Forget(const GameObject* troop) {
    role.erase(std::remove_if(role.begin(), role.end(), [troop](const Ref<GameObject>& r) { return r == troop; }),
               role.end());
}

}  // namespace qv
