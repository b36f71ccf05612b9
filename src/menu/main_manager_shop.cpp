// The shop's part of the hub.
#include "menu/main_manager.h"

namespace qv {

void MainManager::UpdateBtn() {
    // The draw buttons follow the diamonds here.
}

}  // namespace qv
