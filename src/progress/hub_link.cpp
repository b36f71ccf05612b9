#include "progress/hub_link.h"

#include "progress/data_manager.h"
#include "progress/store_keys.h"

namespace qv {

namespace {
HubLink& Link() {
    static HubLink link;
    return link;
}
}  // namespace

const char* CurrencyKey(Currency c) {
    switch (c) {
    case Currency::Diamonds: return keys::Diamonds;
    case Currency::Fragment: return keys::Fragment;
    case Currency::ArchitectureFragment: return keys::ArchitectureFragment;
    }
    return keys::Diamonds;
}

void SetHubLink(HubLink link) { Link() = std::move(link); }
const HubLink& GetHubLink() { return Link(); }

void PayReward(Currency c, int64_t amount) {
    // The panels take a 32-bit amount; the balance they add it to saturates on its own.
    const int32_t paid = SaturatingAdd(0, amount);
    if (Link().reward) Link().reward(c, paid);
    else keys::AddToCounter(CurrencyKey(c), paid);
}

void HubSound(const std::string& name) {
    if (Link().sound) Link().sound(name);
}

}  // namespace qv
