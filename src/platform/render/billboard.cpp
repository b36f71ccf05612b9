#include "platform/render/billboard.h"

#include <algorithm>

namespace qv {

namespace {
std::vector<Billboard*>& Registry() {
    static std::vector<Billboard*> all;
    return all;
}
}  // namespace

const std::vector<Billboard*>& Billboard::All() { return Registry(); }

void Billboard::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Billboard::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Billboard::~Billboard() { OnDisable(); }

}  // namespace qv
