/*
 * Holds one registered outcome per purpose and at most one bound request, and pays that request
 * when the network reports the end. Asked copies the registration and the pressed button into the
 * binding; HandleShowResult checks the binding, empties it and then runs either the screen's
 * function or the task row's method. Both stores are plain globals without a lock, so the calls
 * belong on the main thread.
 */
#include "ads/ad_outcomes.h"

#include <array>
#include <cassert>

#include "language/localization.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"

namespace qv {
namespace {

struct Entry {
    Ref<Component> owner;
    std::function<void()> outcome;
};

// The request an advertisement was shown for, bound as it was asked.
struct Bound {
    bool active = false;
    AdType type = AdType::PlayAgain;
    Entry entry;
    Ref<GameObject> button;
};

// AdType's values 0 to 6 index the table directly, so a new purpose needs a larger count here and
// a name in AdTypeName.
constexpr size_t kPurposes = 7;
std::array<Entry, kPurposes> g_registered;
Bound g_bound;

// These purposes depend on which row's button was pressed, so they are paid through the button's
// parent and never through the table.
bool IsRowPurpose(AdType t) {
    return t == AdType::DiamondsThreeTimes || t == AdType::FragmentThreeTimes || t == AdType::BuildFragmentThreeTimes;
}

size_t Index(AdType t) {
    const auto i = static_cast<size_t>(t);
    assert(i < kPurposes);
    return i;
}

// Finds the row when the reward is paid, not when it is asked for, so a button or row that has
// gone by then costs a log line and pays nothing.
void PayRow(AdType type, const Ref<GameObject>& remembered) {
    GameObject* button = remembered.get();
    if (!button) {
        QV_LOG_WARN("advertisement outcome %s: the button that asked is gone; nothing paid", AdTypeName(type));
        return;
    }
    // Building shards are paid by achievements only; the other two go by the button's tag.
    const bool daily = type != AdType::BuildFragmentThreeTimes && button->CompareTag("daily");
    // The row is a component on the button's parent that also implements AdRewardRow, hence the
    // cast. Its kind must match too: a "daily" button asking for DiamondsThreeTimes skips an
    // achievement row, while BuildFragmentThreeTimes accepts only an achievement row.
    AdRewardRow* row = nullptr;
    if (Transform* parent = button->transform()->parent())
        for (Component* c : parent->gameObject()->GetComponents<Component>())
            if (auto* r = dynamic_cast<AdRewardRow*>(c); r && r->IsDailyRow() == daily) {
                row = r;
                break;
            }
    if (!row) {
        QV_LOG_WARN("advertisement outcome %s: button \"%s\" sits on no %s row; nothing paid", AdTypeName(type),
                    button->name.c_str(), daily ? "daily-task" : "achievement");
        return;
    }
    switch (type) {
        case AdType::DiamondsThreeTimes: row->GetTripleDiamondsAd(); break;
        case AdType::FragmentThreeTimes: row->GetTripleFragmentAd(); break;
        case AdType::BuildFragmentThreeTimes: row->GetTripleBuildFragmentAd(); break;
        default: break;
    }
}

}  // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::PlayAgain: return "PlayAgain";
        case AdType::AddDiamond: return "AddDiamond";
        case AdType::DiamondsThreeTimes: return "DiamondsThreeTimes";
        case AdType::FragmentThreeTimes: return "FragmentThreeTimes";
        case AdType::BuildFragmentThreeTimes: return "BuildFragmentThreeTimes";
        case AdType::WinThreeTimes: return "WinThreeTimes";
        case AdType::ThreeGetIncome: return "ThreeGetIncome";
    }
    return "unknown";
}

const char* ADTypeName(ADType type) {
    switch (type) {
        case ADType::Admob: return "AdMob";
        case ADType::Pangle: return "Pangle";
        case ADType::Facebook: return "Facebook";
        case ADType::OtherNetwork: return "OtherNetwork";
    }
    return "unknown";
}

void AdOutcomes::Register(AdType type, Component* owner, std::function<void()> outcome) {
    assert(owner && outcome);
    assert(!IsRowPurpose(type) && "row purposes are answered by AdRewardRow");
    g_registered[Index(type)] = {Ref<Component>(owner), std::move(outcome)};
}

// The entry is copied, so a screen that registers while the advertisement runs does not take over
// its reward. A new request replaces one still unpaid.
void AdOutcomes::Asked(AdType type) {
    const Localization* loc = Localization::_localization.get();
    g_bound = Bound{true, type, IsRowPurpose(type) ? Entry{} : g_registered[Index(type)],
                    loc ? loc->button : Ref<GameObject>()};
}

void AdOutcomes::HandleShowResult(AdType type) {
    assert(MainThread::IsMainThread());
    if (!g_bound.active) {
        QV_LOG_WARN("advertisement outcome %s: no advertisement was asked for, or it was paid already; nothing paid",
                    AdTypeName(type));
        return;
    }
    // A mismatch leaves the binding in place: with WinThreeTimes bound, a report for AddDiamond is
    // logged and the later WinThreeTimes report still pays.
    if (g_bound.type != type) {
        QV_LOG_WARN("advertisement outcome %s: the advertisement was asked for %s; nothing paid", AdTypeName(type),
                    AdTypeName(g_bound.type));
        return;
    }
    // Taken before it runs: an outcome that asks for the next advertisement binds a fresh one.
    Bound b = std::move(g_bound);
    // Moving the struct leaves its `active` flag true, so the binding is replaced explicitly;
    // otherwise a repeated report would get past the first test.
    g_bound = Bound{};
    if (IsRowPurpose(type)) {
        PayRow(type, b.button);
        return;
    }
    if (!b.entry.owner || !b.entry.outcome) {
        QV_LOG_WARN("advertisement outcome %s: the screen that asked is gone; nothing paid", AdTypeName(type));
        return;
    }
    b.entry.outcome();
}

bool AdOutcomes::Waiting() { return g_bound.active; }

void AdOutcomes::Reset() {
    g_registered = {};
    g_bound = Bound{};
}

}  // namespace qv
