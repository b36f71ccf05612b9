/*
 * Keeps a process-wide list of billboards in enable order, which RenderQueue::Collect walks.
 * listed_ must change together with the list: it blocks duplicates, and the destructor removes a
 * billboard still listed.
 */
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
    if (listed_) return;
    listed_ = true;
    Registry().push_back(this);
}

void Billboard::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    auto& r = Registry();
    if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
}

Billboard::~Billboard() { OnDisable(); }

}  // namespace qv
