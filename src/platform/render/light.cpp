/*
 * Keeps the enabled lights in enable order; main() returns the front one, so disabling it promotes
 * the next.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace qv {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Light::OnEnable() {
    auto& l = Enabled();
    // Enabling twice must not change a light's place.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Light::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Light::~Light() { OnDisable(); }

}  // namespace qv
