#pragma once
// What the progression asks of the hub it sits in: the reward panels that store a reward and show it,
// the sign-in pop-up, the daily tip and the menu's sounds. The scene that builds the hub installs them;
// without a hub a reward is still stored (held within the 32-bit range) and nothing is shown or played.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

/// The three currencies a row or a calendar day pays.
enum class Currency { Diamonds, Fragment, ArchitectureFragment };

/// The store key of a currency ("Diamonds", "Fragment", "ArchitectureFragment").
const char* CurrencyKey(Currency c);

struct HubLink {
    /// Stores the amount and opens the currency's reward panel (the hub's GetDiamondsReward and siblings).
    std::function<void(Currency, int32_t)> reward;
    /// Opens the sign-in pop-up.
    std::function<void()> showSign;
    /// Hides the daily-task button's tip (a new day began).
    std::function<void()> hideDailyTip;
    /// Plays a menu sound by name ("clickMenu", "get").
    std::function<void(const std::string&)> sound;
};

/// Installs the hub's side; an empty link takes it away again.
void SetHubLink(HubLink link);
const HubLink& GetHubLink();

/// Pays a reward: through the hub's panel when one is installed, otherwise straight into the store.
void PayReward(Currency c, int64_t amount);
void HubSound(const std::string& name);

}  // namespace qv
