/*
 * Plays a battle through touches, judging by the labels, rings, buttons and troop positions found
 * in the scene. Tick lifts the finger, taps a panel or carries out the front tap of plan_; once
 * the plan is empty, Decide takes a fresh look and lets the Try methods fill it. Streams already
 * ordered are booked in sent_, so that a later decision can count them, and troopsBefore_ keeps
 * the positions from which TryDefend reads directions. Delays and random choices come from the
 * seeded dice_.
 */
#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/skills.h"
#include "battle/teams.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/ui_manager.h"

namespace qv::app {

double BotDice::Uniform(double lo, double hi) {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 53 bits, which a double holds exactly, and the divisor is 2^53, so the
    // factor lies from 0 up to but not including 1. With lo 2 and hi 4, a factor of 0.5 gives 3.
    return lo + (hi - lo) * (static_cast<double>(z >> 11) / 9007199254740992.0);
}

namespace {

// Taps closer than this in time and space would count as one multi-tap.
constexpr double kTapSpacing = Input::kMultiTapSeconds + 0.05;
// The margin keeps two taps on separate spots clear of the limit even when rounding shifts them a
// little.
constexpr float kTapNear = Input::kMultiTapPixels + 5;

bool OnScreen(Vec2 p) { return p.x > 2 && p.y > 2 && p.x < Screen::width() - 2 && p.y < Screen::height() - 2; }

// "7/20" -> 7 and 20; false when the label says something else.
bool ReadLabel(const std::string& s, double& garrison, int& capacity) {
    // The number must end right at the slash: "7/20" is read, "7 /20" is refused. A label without
    // a slash leaves both outputs untouched, but a later refusal may already have written them.
    const size_t slash = s.find('/');
    if (slash == std::string::npos) return false;
    char* end = nullptr;
    garrison = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + slash) return false;
    capacity = std::atoi(s.c_str() + slash + 1);
    return capacity > 0;
}

bool HasRing(const Transform* b) {
    for (Transform* c : b->children()) {
        const GameObject* go = c->gameObject();
        // A ring that is being destroyed can still hang on the building, so it does not count. The
        // rfind call tests for a prefix, so names with something after "BasicZoneWhite" match as
        // well.
        if (go->activeSelf() && !go->IsPendingDestroy() && go->name.rfind("BasicZoneWhite", 0) == 0) return true;
    }
    return false;
}

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Distance from p to the segment a-b on the ground.
float SegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec2 P(p.x, p.z), A(a.x, a.z), B(b.x, b.z);
    const Vec2 ab = B - A;
    // The share of the way from A to B is clamped to 0..1, so past an end the distance to that end
    // counts. With A (0,0), B (10,0) and P (12,0) it is 120/100, clamped to 1, and the distance is
    // 2. When A equals B it is 0, which avoids dividing by zero.
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(P - A, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(P - (A + t * ab));
}

// What one troop takes off a hostile building of `targetKind`.
double Damage(bool heavy, const std::string& targetKind) {
    if (heavy) return 2;
    return targetKind == "castle" ? 1.5 : 1;
}

// What a stream from a source of `garrison` takes off the target: a leader, then n - 1 troops.
double StreamDamage(const SeenBuilding& src, const std::string& targetKind) {
    // The leader counts as an ordinary troop even from a blacksmith. Ten troops from a blacksmith
    // against a castle take 1.5 + 9 * 2 = 19.5; from another building they take 1.5 + 9 * 1.5 =
    // 15.
    const double n = HalfGarrison(src.garrison);
    const double rest = std::max(0.0, n - 1);
    return Damage(false, targetKind) + rest * Damage(src.kind == "blacksmith", targetKind);
}

}  // namespace

const char* BotStyleName(BotStyle style) { return style == BotStyle::novice ? "novice" : "player"; }

bool ParseBotStyle(const std::string& name, BotStyle& out) {
    // Names are compared through BotStyleName, so a new style has to be added both there and to
    // this list. `out` stays unchanged when nothing matches.
    for (BotStyle s : {BotStyle::player, BotStyle::novice})
        if (name == BotStyleName(s)) {
            out = s;
            return true;
        }
    return false;
}

PlayerBot::PlayerBot(uint64_t seed, BotStyle style) : dice_(seed), style_(style) {}

std::vector<SeenBuilding> PlayerBot::Look() {
    std::vector<SeenBuilding> out;
    // Without a "build" object the list is empty; Decide then finds no building of ours and plans
    // nothing.
    GameObject* build = GameObject::Find("build");
    if (!build) return out;
    for (Transform* t : build->transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->layer < kRedLayer || go->layer > kNeutralLayer) continue;
        SeenBuilding s;
        s.object = go;
        s.id = go->name;
        s.kind = go->tag;
        s.layer = go->layer;
        s.position = t->position();
        if (Transform* label = t->Find("Canvas/frame/progress"))
            if (Text* text = label->gameObject()->GetComponent<Text>()) ReadLabel(text->text, s.garrison, s.capacity);
        s.selected = HasRing(t);
        Vec2 at;
        // "On screen" here means that a tap would reach the building: one hidden behind a UI
        // element counts as out of sight.
        s.onScreen = TapPoint(go, at);
        if (Transform* up = t->Find("Canvas/upgrade")) s.upgradeShown = up->gameObject()->activeInHierarchy();
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<SeenTroop> PlayerBot::LookTroops() {
    std::vector<SeenTroop> out;
    GameObject* build = GameObject::Find("build");
    if (!build) return out;
    // Troops hang under buildings, so this walks the children of each building and keeps those
    // whose tag names a team.
    for (Transform* b : build->transform()->children())
        for (Transform* t : b->children()) {
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy() || go->IsPendingDestroy()) continue;
            int layer = 0;
            if (const auto team = TeamOfTag(go->tag)) layer = Layer(*team);
            if (!layer) continue;
            out.push_back({go, layer, go->name.rfind("Heavy", 0) == 0, t->position()});
        }
    return out;
}

bool PlayerBot::TapPoint(const GameObject* building, Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam || !building) return false;
    const Vec3 base = building->transform()->position();
    // The body first, then around it, as a finger would move off a label in the way.
    const Vec3 offsets[] = {{0, 0.5f, 0}, {0, 0.2f, 0}, {0, 0.9f, 0}, {0.5f, 0.4f, 0}, {-0.5f, 0.4f, 0}, {0, 0.4f, -0.6f}};
    for (const Vec3& o : offsets) {
        const Vec3 s = cam->WorldToScreenPoint(base + o);
        const Vec2 p(s);
        // A point behind the camera has no usable screen position, and a UI element over the point
        // would take the tap instead.
        if (s.z <= 0 || !OnScreen(p) || !EventSystem::RaycastAll(p).empty()) continue;
        RaycastHit hit;
        // The ray must meet this very building first; with another one in front, the next offset
        // is tried. `out` is written only on success.
        if (Physics::RaycastFromScreen(cam, p, 5000, kBuildingMask, hit) && hit.gameObject() == building) {
            out = p;
            return true;
        }
    }
    return false;
}

// Puts the finger down without lifting it. Tick lifts it on its next call, so there must be a Tick
// between two presses.
void PlayerBot::Press(Vec2 p) {
    InputFeed::TouchDown(0, p);
    down_ = true;
    lastPoint_ = p;
    ++taps_;
}

// The HUD's start overlay, then the first level's help pages, as a player taps through them.
bool PlayerBot::TapPanels() {
    UIManager* ui = UIManager::uiManager.get();
    if (!ui) return false;
    // Tries the start overlay, then the next button, then the OK button, and taps the first that
    // is visible: one tap a call, because the finger must come up before the next.
    for (const Ref<GameObject>* element : {&ui->start, &ui->helpNext, &ui->helpOk}) {
        GameObject* e = element->get();
        auto* rt = e && e->activeInHierarchy() ? e->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Vec2 p = rt->screenRect().center();
        if (!OnScreen(p)) continue;
        Press(p);
        return true;
    }
    return false;
}

void PlayerBot::Tick() {
    // Two clocks are in use and must not be mixed: lastRelease_, nextDecision_ and waitingSince_
    // hold unscaled time, while sent_ and lastSkill_ hold Time::timeAsDouble.
    const double now = Time::unscaledTimeAsDouble();
    // Lifting the finger takes up the whole call, so a press and its release fall into different
    // Ticks.
    if (down_) {
        InputFeed::TouchUp(0, lastPoint_);
        down_ = false;
        lastRelease_ = now;
        return;
    }
    if (UIManager* ui = UIManager::uiManager.get(); ui && (ui->isWin || ui->isLose)) return;
    // Panels go before the plan. Tapping one leaves plan_ as it is, and the plan carries on once
    // they are gone.
    if (TapPanels()) return;
    if (plan_.empty()) {
        if (now < nextDecision_) return;
        Decide();
        if (plan_.empty()) {
            nextDecision_ = now + dice_.Uniform(0.4, 1.0);
            return;
        }
    }
    // This refers into plan_, so it must not be read after the clear or pop_front calls below.
    const Tap& tap = plan_.front();
    if (now - lastRelease_ < tap.gapBefore) return;
    Vec2 p;
    bool ok = false;
    if (tap.waitMarker) {
        GameObject* b = tap.building.get();
        Transform* marker = b ? b->transform()->Find("CFX3_Vortex_Air (Blue)") : nullptr;
        // A skill aimed at a building is tapped only once the marker on that building is active.
        // After 4 seconds without it the plan is given up, and the next Tick may decide anew.
        if (!marker || !marker->gameObject()->activeSelf()) {
            if (waitingSince_ < 0) waitingSince_ = now;
            if (now - waitingSince_ > 4) plan_.clear();
            return;
        }
    }
    // The skill button's own tap passes here before the wait for a marker begins, so a wait that
    // timed out earlier does not shorten the next one.
    waitingSince_ = -1;
    if (tap.atPoint) {
        Camera* cam = Camera::main();
        // Projected at the moment of the tap, not when the plan was made, so a camera that has
        // moved since does not spoil the aim.
        const Vec3 s = cam ? cam->WorldToScreenPoint(tap.point) : Vec3(-1);
        p = Vec2(s);
        ok = s.z > 0 && OnScreen(p) && EventSystem::RaycastAll(p).empty();
    } else if (GameObject* b = tap.building.get()) {
        // A building that has changed hands since the plan was made fails the ownership test. Taps
        // waiting for a marker skip it, since there the marker decides.
        ok = (tap.waitMarker || (b->layer == kRedLayer) == tap.mine) && TapPoint(b, p);
    } else if (GameObject* e = tap.element.get(); e && e->activeInHierarchy()) {
        if (auto* rt = e->GetComponent<RectTransform>()) {
            p = rt->screenRect().center();
            ok = OnScreen(p);
        }
    }
    if (!ok) {
        // What the plan was made for has changed (a building was lost, a button went away).
        plan_.clear();
        nextDecision_ = now + 0.3;
        return;
    }
    // The tap stays in the plan and is tried again on later Ticks until enough time has passed.
    // Without this, two separate taps close together could count as a double tap; the second half
    // of an intended one is exempt.
    if (!tap.secondOfDouble && glm::distance(p, lastPoint_) < kTapNear && now - lastRelease_ < kTapSpacing) return;
    Press(p);
    plan_.pop_front();
    if (plan_.empty()) nextDecision_ = now + dice_.Uniform(0.5, 1.4);
}

double PlayerBot::SentTo(const std::string& id) const {
    double sum = 0;
    // Expired entries are dropped at the start of Decide, so within a decision the sum covers just
    // the streams still expected to matter.
    for (const Sent& s : sent_)
        if (s.target == id) sum += s.amount;
    return sum;
}

void PlayerBot::Decide() {
    const double now = Time::timeAsDouble();
    std::erase_if(sent_, [now](const Sent& s) { return s.until < now; });
    std::vector<SeenBuilding> seen = Look();
    // Part of the map is out of sight: zoom out first, as far as the view goes.
    if (!widest_ && std::any_of(seen.begin(), seen.end(), [](const SeenBuilding& s) { return !s.onScreen; })) {
        const Camera* cam = Camera::main();
        const float view = cam ? (cam->orthographic ? cam->orthographicSize : cam->fieldOfView) : 0;
        // The view has not changed since the last turn of the wheel, so the limit is reached and
        // widest_ stops further zooming. Otherwise one wheel step is sent and the plan stays
        // empty, which makes Tick wait 0.4 to 1 second before the next look.
        if (view == viewBefore_) {
            widest_ = true;
        } else {
            viewBefore_ = view;
            InputFeed::Wheel(Vec2(0, -20));
            return;
        }
    }
    if (trace) {
        int vis = 0, red = 0;
        for (const auto& b : seen) {
            vis += b.onScreen;
            red += b.layer == kRedLayer;
        }
        const Camera* cam = Camera::main();
        QV_LOG_INFO("bot %.1f: %d of %zu buildings in sight, %d ours, view %.1f", Time::timeAsDouble(), vis, seen.size(),
                    red, cam ? cam->orthographicSize : -1.f);
    }
    // Only what a finger can reach takes part in a plan.
    std::erase_if(seen, [](const SeenBuilding& s) { return !s.onScreen; });
    if (std::none_of(seen.begin(), seen.end(), [](const SeenBuilding& s) { return s.layer == kRedLayer; })) return;
    if (style_ == BotStyle::novice) {
        TryNovice(seen);
        return;
    }
    // A Try method returns true only after putting taps into plan_, so the first one that finds
    // something to do ends the decision. Their order is therefore the order of priorities.
    if (TrySkill(seen)) return;
    if (TryDefend(seen)) return;
    // Now and then a person tends the economy before the next attack.
    if (dice_.Chance(0.35) && TryUpgrade(seen)) return;
    if (TryAttack(seen)) return;
    if (TryUpgrade(seen)) return;
    TryGather(seen);
}

bool PlayerBot::TryAttack(const std::vector<SeenBuilding>& seen) {
    std::vector<const SeenBuilding*> mine, towers;
    for (const auto& s : seen) {
        // Any pagoda not ours counts as a tower on the way, neutral ones included.
        if (s.layer == kRedLayer) mine.push_back(&s);
        else if (s.kind == "pagoda") towers.push_back(&s);
    }
    const SeenBuilding* best = nullptr;
    std::vector<const SeenBuilding*> bestSources;
    double bestCost = 1e18, bestFar = 0, bestDealt = 0;
    for (const auto& t : seen) {
        // A ring on a building that is no longer ours: tapping it would send its stream into itself.
        if (t.layer == kRedLayer || t.selected) continue;
        std::vector<const SeenBuilding*> by(mine.begin(), mine.end());
        // Nearest first, so the loop below gathers the closest helpers and stops as soon as their
        // damage is enough.
        std::sort(by.begin(), by.end(), [&t](const SeenBuilding* a, const SeenBuilding* b) {
            return Flat(a->position, t.position) < Flat(b->position, t.position);
        });
        const double already = SentTo(t.id);
        double dealt = already, need = 0, used = 0, far = 0;
        std::vector<const SeenBuilding*> sources;
        for (const SeenBuilding* s : by) {
            // A building already ringed sends along whatever is planned, so it is counted even
            // with a tiny garrison or beyond the limit of four.
            if (!s->selected && HalfGarrison(s->garrison) < 2) continue;
            if (sources.size() >= 4 && !s->selected) continue;
            const float dist = Flat(s->position, t.position);
            // It keeps growing while the troops walk; towers on the way shoot some of them.
            const double walk = dist / 3.0;
            // Assumes one new troop a second, up to the free room. At distance 12 the walk takes 4
            // seconds, so a target showing 7/20 is expected to grow by 4 and needs 7 + 4 + 1.5 =
            // 12.5. A pagoda is taken not to grow.
            const double growth = t.kind == "pagoda" ? 0 : std::min<double>(walk, std::max(0.0, t.capacity - t.garrison));
            double shot = 0;
            for (const SeenBuilding* w : towers)
                if (w != &t && SegmentDistance(w->position, s->position, t.position) < 5) shot += 3.5;
            // The slowest stream sets the need, because the target goes on growing until the last
            // troops arrive.
            need = std::max(need, t.garrison + growth + 1.5);
            // Losses to towers are turned into lost damage: a stream worth 9 that passes one tower
            // on its way to an ordinary building counts 9 - 3.5 = 5.5. The result cannot fall
            // below 0, so a hopeless stream does not cancel the others.
            dealt += std::max(0.0, StreamDamage(*s, t.kind) - shot * Damage(false, t.kind));
            used += HalfGarrison(s->garrison);
            far = std::max(far, walk);
            sources.push_back(s);
            if (dealt > need) break;
        }
        if (sources.empty() || dealt <= need) continue;
        lastFar_ = far;
        // Only what this attack adds is booked later; including `already` would count earlier
        // streams twice.
        lastDealt_ = dealt - already;
        // Fewer troops and a nearer first source make a target cheaper. Sending 10 troops with the
        // nearest source 12 away costs 10 + 3 plus a random 0 to 4, which keeps the choice among
        // similar targets from being fixed.
        double cost = used + 0.25 * Flat(sources.front()->position, t.position) + dice_.Uniform(0, 4);
        if (t.layer != kNeutralLayer) cost -= 2;  // every opponent building taken is one less attacker
        if (cost < bestCost) {
            bestCost = cost;
            best = &t;
            bestSources = sources;
            bestFar = lastFar_;
            bestDealt = lastDealt_;
        }
    }
    if (!best) return false;
    // The booking lasts for the longest walk plus 4 seconds: a walk of 4 seconds is remembered for
    // 8, after which Decide drops it.
    sent_.push_back({best->id, bestDealt, Time::timeAsDouble() + bestFar + 4});
    if (trace)
        QV_LOG_INFO("bot %.1f: attack %s (%s %.0f/%d) from %zu", Time::timeAsDouble(), best->id.c_str(),
                    TeamName(best->layer).c_str(), best->garrison, best->capacity, bestSources.size());
    for (const SeenBuilding* s : bestSources)
        if (!s->selected) plan_.push_back({s->object, {}, dice_.Uniform(0.12, 0.3)});
    // The target comes last, since the sources have to be ringed before a tap on it sends them.
    plan_.push_back({best->object, {}, dice_.Uniform(0.12, 0.3), false, false});
    return true;
}

bool PlayerBot::TryNovice(const std::vector<SeenBuilding>& seen) {
    // The fullest building of ours: the biggest number on a label.
    const SeenBuilding* from = nullptr;
    for (const auto& s : seen)
        if (s.layer == kRedLayer && (!from || s.garrison > from->garrison)) from = &s;
    if (!from || HalfGarrison(from->garrison) < 1) return false;
    // The weakest building it can take: what half its garrison takes off beats the label's number.
    const SeenBuilding* target = nullptr;
    for (const auto& t : seen) {
        if (t.layer == kRedLayer || t.selected) continue;
        // A plain comparison with the label: growth during the walk, towers and streams already on
        // their way are left out, unlike in TryAttack, and nothing is booked in sent_.
        if (StreamDamage(*from, t.kind) <= t.garrison) continue;
        if (!target || t.garrison < target->garrison) target = &t;
    }
    if (!target) return false;
    if (trace)
        QV_LOG_INFO("bot %.1f: novice sends %s (%.0f) to %s (%s %.0f/%d)", Time::timeAsDouble(), from->id.c_str(),
                    from->garrison, target->id.c_str(), TeamName(target->layer).c_str(), target->garrison,
                    target->capacity);
    // A building still ringed from a plan cut short sends along too, as it would for a person.
    if (!from->selected) plan_.push_back({from->object, {}, dice_.Uniform(0.2, 0.5)});
    plan_.push_back({target->object, {}, dice_.Uniform(0.2, 0.5), false, false});
    return true;
}

bool PlayerBot::TryUpgrade(const std::vector<SeenBuilding>& seen) {
    const SeenBuilding* pick = nullptr;
    for (const auto& s : seen) {
        // Upgrades wait for a garrison within one of full: 19/20 passes, 18/20 does not.
        if (s.layer != kRedLayer || !s.upgradeShown || s.garrison < s.capacity - 1) continue;
        // A castle is preferred over other kinds; otherwise the first one found stays.
        if (!pick || (s.kind == "castle" && pick->kind != "castle")) pick = &s;
    }
    if (!pick) return false;
    Transform* up = pick->object ? pick->object->transform()->Find("Canvas/upgrade") : nullptr;
    if (!up) return false;
    if (trace) QV_LOG_INFO("bot %.1f: upgrade %s", Time::timeAsDouble(), pick->id.c_str());
    plan_.push_back({{}, up->gameObject(), dice_.Uniform(0.15, 0.35)});
    return true;
}

bool PlayerBot::TryGather(const std::vector<SeenBuilding>& seen) {
    std::vector<const SeenBuilding*> mine, others;
    for (const auto& s : seen) (s.layer == kRedLayer ? mine : others).push_back(&s);
    if (mine.size() < 2 || others.empty()) return false;
    // Smaller means more exposed: the value is the distance to the nearest building that is not
    // ours, neutral ones included.
    auto danger = [&](const SeenBuilding* m) {
        float d = 1e9f;
        for (const SeenBuilding* o : others) d = std::min(d, Flat(m->position, o->position));
        return d;
    };
    // The front: the building nearest the others that still has room.
    const SeenBuilding* front = nullptr;
    // More than 3 places must be free: 16/20 qualifies, 17/20 does not.
    for (const SeenBuilding* m : mine)
        if (m->capacity - m->garrison > 3 && (!front || danger(m) < danger(front))) front = m;
    if (!front) return false;
    std::vector<const SeenBuilding*> rear;
    // Sources must be nearly full and lie more than 1 unit farther from the others than the front
    // does, so troops move forward and not back and forth between equals.
    for (const SeenBuilding* m : mine)
        if (m != front && m->garrison >= m->capacity - 1 && HalfGarrison(m->garrison) >= 2 && danger(m) > danger(front) + 1)
            rear.push_back(m);
    if (rear.empty()) return false;
    if (trace) QV_LOG_INFO("bot %.1f: gather %zu into %s", Time::timeAsDouble(), rear.size(), front->id.c_str());
    double sent = 0, far = 0;
    for (const SeenBuilding* r : rear) {
        sent += HalfGarrison(r->garrison);
        far = std::max<double>(far, Flat(r->position, front->position) / 3.0);
    }
    // Booked for our own building as well: TryDefend subtracts these troops from what the building
    // lacks.
    sent_.push_back({front->id, sent, Time::timeAsDouble() + far + 4});
    GatherInto(*front, rear);
    return true;
}

bool PlayerBot::TryDefend(const std::vector<SeenBuilding>& seen) {
    const std::vector<SeenTroop> troops = LookTroops();
    std::unordered_map<uint64_t, Vec3> now;
    // The key joins the handle's index and gen, so a new troop in a reused slot is not taken for
    // the earlier one.
    for (const SeenTroop& t : troops) now[(static_cast<uint64_t>(t.object.handle().index) << 32) | t.object.handle().gen] = t.position;
    const SeenBuilding* worst = nullptr;
    double worstGap = 0;
    for (const auto& b : seen) {
        if (b.layer != kRedLayer) continue;
        double incoming = 0;
        for (const SeenTroop& t : troops) {
            if (t.layer == kRedLayer) continue;
            const float d = Flat(t.position, b.position);
            if (d > 10) continue;
            auto was = troopsBefore_.find((static_cast<uint64_t>(t.object.handle().index) << 32) | t.object.handle().gen);
            // Without an earlier position there is no direction to judge, so a troop counts from
            // the second sighting on, and the very first call finds no attack.
            if (was == troopsBefore_.end()) continue;
            const Vec3 step = t.position - was->second;
            const Vec3 towards = b.position - was->second;
            const float stepLen = glm::length(Vec2(step.x, step.z)), towardsLen = glm::length(Vec2(towards.x, towards.z));
            // Troops that have barely moved show no direction, and the test also keeps the
            // division below away from zero.
            if (stepLen < 0.05f || towardsLen < 0.01f) continue;
            const float cosine = (step.x * towards.x + step.z * towards.z) / (stepLen * towardsLen);
            // 0.85 allows about 32 degrees between the troop's step and the line to the building.
            if (cosine > 0.85f) incoming += Damage(t.heavy, b.kind);
        }
        const double gap = incoming - b.garrison - SentTo(b.id);
        // The gap is stored raised by 2, so a building that would hold with less than 2 to spare
        // is helped too. With 12 incoming, a garrison of 9 and 2 on their way, the gap is 1 and
        // worstGap becomes 3; the trace line takes the 2 off again.
        if (incoming > 0 && gap > -2 && gap + 2 > worstGap) {
            worstGap = gap + 2;
            worst = &b;
        }
    }
    // Replaced only after the loop, which needs the old positions, and before the early return, so
    // that the next call has something to compare with even when nothing is under attack.
    troopsBefore_ = std::move(now);
    if (!worst) return false;
    std::vector<const SeenBuilding*> from;
    for (const auto& b : seen)
        if (b.layer == kRedLayer && &b != worst && HalfGarrison(b.garrison) >= 2) from.push_back(&b);
    std::sort(from.begin(), from.end(), [worst](const SeenBuilding* a, const SeenBuilding* b) {
        return Flat(a->position, worst->position) < Flat(b->position, worst->position);
    });
    double sent = 0, far = 0;
    std::vector<const SeenBuilding*> use;
    for (const SeenBuilding* f : from) {
        // Stops at three helpers or once the troops sent exceed worstGap + 2: for a gap of 1, that
        // is more than 5.
        if (sent > worstGap + 2 || use.size() >= 3) break;
        // The list is sorted by distance, so all that follow are too far as well.
        if (Flat(f->position, worst->position) > 25) break;
        use.push_back(f);
        sent += HalfGarrison(f->garrison);
        far = std::max<double>(far, Flat(f->position, worst->position) / 3.0);
    }
    if (use.empty()) return false;
    sent_.push_back({worst->id, sent, Time::timeAsDouble() + far + 4});
    if (trace) QV_LOG_INFO("bot %.1f: defend %s (short by %.1f) from %zu", Time::timeAsDouble(), worst->id.c_str(), worstGap - 2, use.size());
    GatherInto(*worst, use);
    return true;
}

void PlayerBot::GatherInto(const SeenBuilding& into, const std::vector<const SeenBuilding*>& from) {
    for (const SeenBuilding* r : from)
        if (!r->selected) plan_.push_back({r->object, {}, dice_.Uniform(0.12, 0.3)});
    // Tap it once, then again at once: the double tap gathers the others into it.
    plan_.push_back({into.object, {}, kTapSpacing});
    // The short gap is meant to fall inside the double-tap window, and the first `true` lets Tick
    // skip the spacing that would pull the two taps apart.
    plan_.push_back({into.object, {}, 0.08, true, true});
}

bool PlayerBot::TrySkill(const std::vector<SeenBuilding>& seen) {
    UIManager* ui = UIManager::uiManager.get();
    const double now = Time::timeAsDouble();
    if (!ui || now - lastSkill_ < 6) return false;
    // The skills on the bar whose cooldown shade is gone.
    std::vector<Skill> ready;
    for (Skill s : kSkills) {
        GameObject* b = ui->heroSkill[SkillIndex(s)].get();
        if (!b || !b->activeInHierarchy()) continue;
        Transform* cd = b->transform()->Find("cooldown");
        // A button without a "cooldown" child counts as ready.
        if (!cd || !cd->gameObject()->activeSelf()) ready.push_back(s);
    }
    if (ready.empty() || !dice_.Chance(0.3)) return false;
    // The upper limit of 0.999 keeps the index inside the list: with 4 skills ready the product
    // stays below 3.996, so the highest index is 3.
    const Skill skill = ready[static_cast<size_t>(dice_.Uniform(0, 0.999) * static_cast<double>(ready.size()))];
    const SeenBuilding* strongest = nullptr;
    const SeenBuilding* weakestMine = nullptr;
    for (const auto& b : seen) {
        if (b.layer != kRedLayer && b.layer != kNeutralLayer && !b.selected && (!strongest || b.garrison > strongest->garrison))
            strongest = &b;
        if (b.layer == kRedLayer && (!weakestMine || b.garrison < weakestMine->garrison)) weakestMine = &b;
    }
    Tap follow;
    switch (skill) {
        case Skill::Lightning:  // and freeze: the strongest opponent building
        case Skill::Frozen:
            // Giving up here leaves lastSkill_ untouched, so a skill without a worthy target does
            // not start the 6-second pause.
            if (!strongest || strongest->garrison < 12) return false;
            // The last `true` makes Tick hold this tap until the building shows its marker.
            follow = {strongest->object, {}, 0.3, false, false, true};
            break;
        case Skill::Invincible:  // the weakest building of ours
            if (!weakestMine) return false;
            follow = {weakestMine->object, {}, 0.3, false, true, true};
            break;
        case Skill::Meteorite: {  // where most hostile troops walk close together
            const std::vector<SeenTroop> troops = LookTroops();
            int bestCount = 0;
            Vec3 at(0);
            // Compares each hostile troop with all hostile troops, itself included, so the
            // threshold of 6 below means a troop with at least five others within 2.5 of it.
            for (const SeenTroop& a : troops) {
                if (a.layer == kRedLayer) continue;
                int count = 0;
                for (const SeenTroop& b : troops)
                    if (b.layer != kRedLayer && Flat(a.position, b.position) < 2.5f) ++count;
                if (count > bestCount) {
                    bestCount = count;
                    at = a.position;
                }
            }
            if (bestCount < 6) return false;
            follow.gapBefore = 0.3;
            follow.atPoint = true;
            follow.point = at;
            break;
        }
        default:
            break;
    }
    lastSkill_ = now;
    if (trace) QV_LOG_INFO("bot %.1f: skill %s", now, SkillName(skill));
    plan_.push_back({{}, ui->heroSkill[SkillIndex(skill)], dice_.Uniform(0.2, 0.4)});
    // Skills handled by the default case leave `follow` empty, so their plan is the button tap
    // alone.
    if (follow.building || follow.atPoint) plan_.push_back(follow);
    return true;
}

}  // namespace qv::app
