// What the hub grants: the idle-income collection, the three reward panels and the diamond overlay
// whose icons fly one by one into the counter. Every amount is stored before a panel shows it.
#include <cmath>

#include "ads/ad_middleware.h"
#include "menu/main_manager.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "progress/on_hook_income.h"
#include "progress/store_keys.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

void Interactable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->interactable = on;
}

// The not-ready mark of a button that asks for an advertisement is its first child.
void NotReadyMark(const Ref<Button>& b, bool shown) {
    Transform* mark = b ? b->transform()->GetChild(0) : nullptr;
    if (mark) mark->gameObject()->SetActive(shown);
}

void ShowNumber(const Ref<Text>& text, int32_t n) {
    if (Text* t = text.get()) t->text = std::to_string(n);
}

}  // namespace

// A missing pot counts as 0, which leads IsEnough to disable both collect buttons.
float MainManager::PotAmount() const {
    const OnHookIncome* pot = OnHookIncome::_onHookIncome.get();
    return pot ? pot->num : 0;
}

// A live pot is told through Collected(); without one the stored amount is cleared directly.
void MainManager::EmptyPot() {
    if (OnHookIncome* pot = OnHookIncome::_onHookIncome.get()) pot->Collected();
    else Store::SetFloat(keys::OnlineRevenue, 0);
}

// Rounds down like CollectIncome, so the number shown is the number paid: a pot of 12.7 shows 12.
void MainManager::ShowIncomeAmount() {
    if (Text* amount = t.get()) amount->text = std::to_string(static_cast<int64_t>(std::floor(PotAmount())));
}

void MainManager::IsEnough() {
    // Below 1 the rounded-down payout would be 0. The negated form also sends a NaN amount down
    // this path.
    if (!(PotAmount() >= 1)) {
        Interactable(get, false);
        Interactable(threeGet, false);
        return;
    }
    Interactable(get, true);
    // The tripled button needs a pot and a ready advertisement; its mark is on exactly when the
    // advertisement is not ready.
    const bool ready = RewardedAdReady();
    Interactable(threeGet, ready);
    NotReadyMark(threeGet, !ready);
}

// Pays the pot m times over. With 12.7 in the pot and m = 3, a is 12 and 36 is added to both
// counters. The pot must be read before EmptyPot, and IsEnough must run after it, so that the
// buttons follow the emptied pot.
void MainManager::CollectIncome(int m) {
    const int64_t a = static_cast<int64_t>(std::floor(PotAmount()));
    PlaySound("get");
    keys::AddToCounter(keys::Diamonds, a * m);
    keys::AddToCounter(keys::OfflineRevenue, a * m);
    ShowNumber(diamondText, Store::GetInt(keys::Diamonds, 0));
    EmptyPot();
    if (Text* amount = t.get()) amount->text = "0";
    IsEnough();
    Show(panel, true);
    _panel.Restart();
}

void MainManager::GetIncome() { CollectIncome(1); }
void MainManager::ThreeGetIncomeAd() { CollectIncome(3); }

// Only asks for the advertisement and pays nothing; the tripled payout is in ThreeGetIncomeAd.
void MainManager::ThreeGetIncome() {
    PlaySound("clickMenu");
    AskForRewardedAd(AdType::ThreeGetIncome, threeGet ? threeGet->gameObject() : nullptr);
}

// The callers have already stored the amount; the background is activated first so that the
// restarted tweens play on a visible panel.
void MainManager::ShowRewardPanel(const Ref<Image>& background, Tween& window, Tween& dim, const Ref<Text>& amount,
                                  int32_t num) {
    if (Image* bg = background.get()) bg->gameObject()->SetActive(true);
    window.Restart();
    dim.Restart();
    if (Text* label = amount.get()) label->text = "x" + std::to_string(num);
}

// The counter in the hub is not touched here; OddRewardClose rereads it from the store.
void MainManager::GetDiamondsReward(int32_t num) {
    PlaySound("get");
    keys::AddToCounter(keys::Diamonds, num);
    ShowRewardPanel(_oddRewardPanelImg, _oddReward, _oddRewardPanel, oddRewardNum, num);
}

void MainManager::GetFragmentReward(int32_t num) {
    PlaySound("get");
    keys::AddToCounter(keys::Fragment, num);
    ShowRewardPanel(_evenRewardPanelImg, _evenReward, _evenRewardPanel, evenRewardNum, num);
}

void MainManager::GetBuildFragmentReward(int32_t num) {
    PlaySound("get");
    keys::AddToCounter(keys::ArchitectureFragment, num);
    ShowRewardPanel(_buildImg, _buildReward, _buildPanel, buildRewardNum, num);
}

void MainManager::OddRewardClose() {
    PlaySound("clickMenu");
    if (Image* bg = _oddRewardPanelImg.get()) bg->gameObject()->SetActive(false);
    ShowNumber(diamondText, Store::GetInt(keys::Diamonds, 0));
}

void MainManager::EvenRewardClose() {
    PlaySound("clickMenu");
    if (Image* bg = _evenRewardPanelImg.get()) bg->gameObject()->SetActive(false);
}

void MainManager::BuildRewardClose() {
    PlaySound("clickMenu");
    if (Image* bg = _buildImg.get()) bg->gameObject()->SetActive(false);
}

// Icons start 0.1 s apart and fly for 0.3 s, so about three are in the air at once. An empty slot
// in dis still costs its coin sound and its wait.
Routine MainManager::DiamondFly() {
    GameObject* target = disImg.get();
    for (const Ref<GameObject>& icon : dis) {
        PlaySound("coin");
        if (icon && target) Tweens::Move(icon, target->transform()->position(), 0.3f);
        co_await WaitForSeconds(0.1);
    }
    Show(panel, false);
}

}  // namespace qv
