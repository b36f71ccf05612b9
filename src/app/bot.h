#pragma once
// The player bot: plays a battle with the taps a person would make. It sees what is on the screen
// (buildings with their colour, kind, garrison label and upgrade button, selection rings, the skill
// bar and the panels) and nothing else, and it acts only by pressing and releasing a finger through
// the input feed at screen points seen through the main camera.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qv {
class GameObject;
}

namespace qv::app {

/// What a person reads off one building.
struct SeenBuilding {
    Ref<GameObject> object;
    std::string id, kind;
    int layer = 0;
    double garrison = 0;  // the label's number (rounded, as shown)
    int capacity = 10;
    Vec3 position{0};
    bool selected = false;      // a selection ring shows around it
    bool upgradeShown = false;  // its upgrade button is on the screen
    bool onScreen = false;      // a finger can land on it
};

/// A troop on the map: its colour and where it is.
struct SeenTroop {
    Ref<GameObject> object;
    int layer = 0;  // the layer of its colour
    bool heavy = false;
    Vec3 position{0};
};

/// The bot's own dice: the plan varies with the seed, the battle's random source is left alone.
class BotDice {
public:
    explicit BotDice(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    /// In [lo, hi].
    double Uniform(double lo, double hi);
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    uint64_t s_;
};

/// How the bot plays. `player` plans as a practised player does (skills, defence, gathering, upgrades);
/// `novice` plays as someone new to the game: no skills, it sends from its fullest building to the
/// weakest building it can take, and waits otherwise.
enum class BotStyle { player, novice };
/// "player" or "novice".
const char* BotStyleName(BotStyle style);
/// The style of that name; false for any other name.
bool ParseBotStyle(const std::string& name, BotStyle& out);

class PlayerBot {
public:
    explicit PlayerBot(uint64_t seed, BotStyle style = BotStyle::player);

    /// Looks at the screen and feeds this frame's touch; call before every frame.
    void Tick();
    /// Taps made so far (for the report line).
    int taps() const { return taps_; }

    /// Every building on the battlefield as a person sees it.
    static std::vector<SeenBuilding> Look();
    /// Every troop walking on the map.
    static std::vector<SeenTroop> LookTroops();
    /// A screen point that lands on the building and on no interface element; false when none does.
    static bool TapPoint(const GameObject* building, Vec2& out);

private:
    // One planned tap: a building (its point is found when the finger goes down) or an interface
    // element by path.
    struct Tap {
        Ref<GameObject> building;
        Ref<GameObject> element;
        double gapBefore = 0.15;  // seconds of real time after the previous release
        bool secondOfDouble = false;
        // Sources and gathering points must still be ours when the finger goes down, a target not.
        bool mine = true;
        // A skill's target: wait until the building shows the target marker.
        bool waitMarker = false;
        // A point on the ground instead (the meteorite's).
        bool atPoint = false;
        Vec3 point{0};
    };

    void Decide();
    bool TryDefend(const std::vector<SeenBuilding>& seen);
    void GatherInto(const SeenBuilding& into, const std::vector<const SeenBuilding*>& from);
    bool TryAttack(const std::vector<SeenBuilding>& seen);
    bool TryNovice(const std::vector<SeenBuilding>& seen);
    bool TryGather(const std::vector<SeenBuilding>& seen);
    bool TryUpgrade(const std::vector<SeenBuilding>& seen);
    bool TrySkill(const std::vector<SeenBuilding>& seen);
    bool TapPanels();
    void Press(Vec2 p);

    BotDice dice_;
    BotStyle style_;
    std::deque<Tap> plan_;
    bool down_ = false;
    Vec2 lastPoint_{-1000};
    double lastRelease_ = -10;
    double nextDecision_ = 0;
    int taps_ = 0;
    // Troops sent and not yet arrived, as the player remembers them: what they should do to a target.
    struct Sent {
        std::string target;
        double amount;
        double until;  // game time by which they should have arrived
    };
    std::vector<Sent> sent_;
    double lastFar_ = 0, lastDealt_ = 0;
    double lastSkill_ = -100;
    double waitingSince_ = -1;
    // Zooming out to see the whole map, until the view stops growing.
    float viewBefore_ = -1;
    bool widest_ = false;
    double SentTo(const std::string& id) const;
    // Where each troop was at the last look: a person sees which way they walk.
    std::unordered_map<uint64_t, Vec3> troopsBefore_;

public:
    /// Log each decision (for tuning levels).
    bool trace = false;
};

}  // namespace qv::app
