// The battle's results: what a win and a loss write to the store, and the ways out of the level.
#include <cmath>
#include <cstdint>

#include "ads/ad_middleware.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "progress/clearance_record.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "shell/clock_text.h"
#include "shell/ui_manager.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

// The income as the store counts coins: truncated, and held within what a counter can take.
int64_t WholeCoins(float income) {
    // NaN and infinity count as no coins. The clamp comes before the cast because converting a
    // float outside the range of int64_t is undefined; 12.9 gives 12, -3.7 gives -3 and 5e9 gives
    // 4000000000.
    if (!std::isfinite(income)) return 0;
    return static_cast<int64_t>(std::trunc(std::fmax(std::fmin(income, 4.0e9f), -4.0e9f)));
}

// An unset reference is skipped, so a panel that lacks one label still gets its other values.
void SetText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.get()) text->text = std::move(s);
}

void SetActive(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

// A battle decided before its first tap has nothing left to start.
void UIManager::EndStartOverlay() {
    SetActive(start, false);
    startPulse_.Kill();
}

// Meant to run once per battle: each call adds to the coins, counters and diamonds again.
void UIManager::Win() {
    isWin = true;
    EndStartOverlay();
    Show(win.get(), _winOpenTweener);
    const std::string level = SceneManager::GetActiveScene().name;
    Store::SetString("Level" + level, keys::LevelWon);
    keys::AddToCounter(keys::LevelDay, 1);
    keys::AddToCounter(keys::Coin, WholeCoins(Income()));
    if (Text* clock = timesText.get()) SetText(timerText, clock->text);

    // The player's own best time, where 0 is taken as no record yet and a lower time wins. With 95
    // stored, a win in 80 writes 80 and a win in 120 leaves 95.
    const float stored = ReadClearanceRecord(level);
    if (stored == 0 || stored >= timer) Store::SetFloat("ClearanceRecord" + level, timer);

    // Without a data manager the battle's counts read 0, and the rest of the result is still
    // written.
    DataManager* d = DataManager::_dataManager.get();
    const int32_t defeated = d ? d->defeatedSoldierNum : 0;
    const int32_t lostSoldiers = d ? d->lostSoldiersNum : 0;
    const int32_t occupied = d ? d->occupiedBuildingsNum : 0;
    const int32_t lostBuildings = d ? d->lostBuildingsNum : 0;
    SetText(defeatedSoldierText, std::to_string(defeated));
    keys::AddToCounter(keys::Kill, defeated);
    keys::AddToCounter(keys::KillDay, defeated);
    SetText(lostSoldierText, std::to_string(lostSoldiers));
    keys::AddToCounter(keys::Combatants, lostSoldiers);
    keys::AddToCounter(keys::CombatantsDay, lostSoldiers);
    SetText(occupiedBuildingsText, std::to_string(occupied));
    keys::AddToCounter(keys::OccupiedBuildings, occupied);
    SetText(lostBuildingsText, std::to_string(lostBuildings));

    // Paid at once below. TripleRewardAd() later adds twice this same value, so rewardNum must not
    // change while the win panel is up.
    rewardNum = Random::Range(100, 199);
    SetText(rewardText, "x" + std::to_string(rewardNum));
    keys::AddToCounter(keys::Diamonds, rewardNum);
    if (d) d->isReward = true;

    // Level numbers start at 1 and masterRecords at index 0, so level 7 reads entry 6. Without an
    // entry master stays 0, which cannot exceed the timer, so no broken record is shown.
    const int n = LevelNumber();
    float master = 0;
    if (d && n >= 1 && n <= static_cast<int>(d->masterRecords.size()))
        master = d->masterRecords[static_cast<size_t>(n - 1)];
    else
        QV_LOG_WARN("win panel: scene %s has no master record; showing none", Quote(level).c_str());
    SetText(recordText, ClockText(master));
    // Strictly faster only: equalling the master time shows noBreaks and leaves the RecordBreaking
    // counter alone.
    const bool broken = master > timer;
    SetActive(breaks, broken);
    SetActive(noBreaks, !broken);
    if (broken) keys::AddToCounter(keys::RecordBreaking, 1);
    // Kept last so that the snapshot follows every write above.
    Store::Snapshot();
}

// A loss pays the income just as a win does and counts the defeated soldiers, but writes no level
// result, clearance record or diamonds.
void UIManager::Lose() {
    isLose = true;
    EndStartOverlay();
    Show(lose.get(), _loseOpenTweener);
    keys::AddToCounter(keys::Lose, 1);
    keys::AddToCounter(keys::Coin, WholeCoins(Income()));
    const DataManager* d = DataManager::_dataManager.get();
    const int32_t defeated = d ? d->defeatedSoldierNum : 0;
    keys::AddToCounter(keys::Kill, defeated);
    keys::AddToCounter(keys::KillDay, defeated);
    // Game time stands still under the lose panel, so NextStep(), LevelSelect() and PlayAgainAd()
    // set the scale back to 1 before loading a scene.
    Time::timeScale(0);
    Store::Snapshot();
}

// Moves the stored level forward and never back: with "7" stored, winning level 7 writes "8",
// while winning level 3 again changes nothing.
void UIManager::AdvanceSuperlative() const {
    const std::string stored = Store::GetString(keys::superlative, keys::superlativeDefault);
    long highest = DecimalValue(stored);
    if (highest < 0) {
        QV_LOG_WARN("store: \"superlative\" holds %s, not a level number; reading it as 1", Quote(stored).c_str());
        highest = 1;
    }
    const int n = LevelNumber();
    if (n >= highest) Store::SetString(keys::superlative, std::to_string(n + 1));
}

void UIManager::NextStep() {
    PlaySound("clickMenu");
    Time::timeScale(1);
    // After a loss the same exit leads to the main scene without moving the stored level.
    if (isWin) AdvanceSuperlative();
    SceneManager::LoadSceneAsync(kMainScene);
}

void UIManager::LevelSelect() {
    PlaySound("clickMenu");
    Time::timeScale(1);
    if (DataManager* d = DataManager::_dataManager.get()) d->isLevelSelect = true;
    SceneManager::LoadSceneAsync(kMainScene);
}

void UIManager::AskForAd(AdType adType) { AskForRewardedAd(adType); }

// Only asks for the advertisement; the restart itself waits for PlayAgainAd().
void UIManager::PlayAgain() { AskForAd(AdType::PlayAgain); }

void UIManager::TripleReward() { AskForAd(AdType::WinThreeTimes); }

void UIManager::PlayAgainAd() {
    Time::timeScale(1);
    SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().name);
}

// Win() has already paid rewardNum once, so two more shares make three: 150 paid, 300 added, 450
// in total. The stored level is advanced here because this way out does not pass through
// NextStep().
void UIManager::TripleRewardAd() {
    keys::AddToCounter(keys::Diamonds, 2 * static_cast<int64_t>(rewardNum));
    if (DataManager* d = DataManager::_dataManager.get()) d->isReward = true;
    AdvanceSuperlative();
    SceneManager::LoadSceneAsync(kMainScene);
}

}  // namespace qv
