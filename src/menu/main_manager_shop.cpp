// The shop's part of the hub: single and ten draws of hero and building shards for diamonds, and the
// get-more-diamonds offer. A draw has no chance in it: a single draw is one shard, a ten draw ten, and
// a ten draw costs nine single draws. The diamonds go when a draw is pressed; the shards come when
// its result is collected, so leaving with a result open forfeits them.
#include "ads/ad_middleware.h"
#include "menu/main_manager.h"
#include "platform/core/screen.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

// Used both by UpdateBtn to enable a button and by the draw to charge, so the check and the price
// cannot drift apart.
constexpr int32_t kSinglePrice = 225;
constexpr int32_t kTenPrice = 2025;
constexpr int32_t kAdDiamonds = 75;
constexpr float kCardSeconds = 0.8f;
constexpr float kDealtScale = 0.7f;

void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

void Affordable(const Ref<Button>& button, const Ref<Text>& price, bool on) {
    if (Button* b = button.get()) b->interactable = on;
    if (Text* t = price.get()) t->color = on ? Color::White() : Color::Hex(0xff3b30);
}

void ShowDiamonds(const Ref<Text>& text) {
    if (Text* t = text.get()) t->text = std::to_string(Store::GetInt(keys::Diamonds, 0));
}

// The slots of a ten draw's window: the children of its list's content, in order.
std::vector<Transform*> Slots(const Ref<ScrollRect>& list) {
    // A missing list or content gives no slots, and then no card is dealt or gathered.
    ScrollRect* s = list.get();
    RectTransform* content = s ? s->content.get() : nullptr;
    if (!content) return {};
    const auto& slots = content->transform()->children();
    return {slots.begin(), slots.end()};
}

}  // namespace

// Has to follow each change of the stored balance, as it sets which draws can be pressed. With
// 2000 diamonds the single draws are on and the ten draws off.
void MainManager::UpdateBtn() {
    const int32_t diamonds = Store::GetInt(keys::Diamonds, 0);
    Affordable(heroDrawBtn, heroDrawNum, diamonds >= kSinglePrice);
    Affordable(architectureDrawBtn, architecturalDrawNum, diamonds >= kSinglePrice);
    Affordable(heroDrawTenBtn, heroDrawTenNum, diamonds >= kTenPrice);
    Affordable(architectureDrawTenBtn, architecturalDrawTenNum, diamonds >= kTenPrice);
}

// Charges first, then refreshes the buttons and the counter from the store: 400 diamonds become
// 175, which switches the single draws off. The shard itself is not granted here but by
// GetHeroDraw or GetArchitectureDraw.
void MainManager::SingleDraw(const Ref<GameObject>& window, Tween& fade, Tween& ray, Tween& shard) {
    PlaySound("clickMenu");
    keys::AddToCounter(keys::Diamonds, -kSinglePrice);
    UpdateBtn();
    ShowDiamonds(diamondText);
    Show(window, true);
    fade.Restart();
    ray.Restart();
    shard.Restart();
}

// Deals one card to each slot; moving, scaling and turning opaque run together over 0.8 s in real
// time. GatherCards is the reverse and has to run before the next deal, or the cards would start
// from their slots.
void MainManager::TenDraw(const Ref<GameObject>& window, Tween& fade, const std::vector<Ref<Image>>& cards,
                          const Ref<ScrollRect>& slots) {
    PlaySound("clickMenu");
    keys::AddToCounter(keys::Diamonds, -kTenPrice);
    UpdateBtn();
    ShowDiamonds(diamondText);
    Show(window, true);
    fade.Restart();
    const std::vector<Transform*> places = Slots(slots);
    // Stops at the shorter of the two lists; an empty card reference leaves its slot bare without
    // shifting the later cards.
    for (size_t i = 0; i < places.size() && i < cards.size(); ++i) {
        Image* card = cards[i].get();
        if (!card) continue;
        Tweens::Move(card, places[i]->position(), kCardSeconds).SetUpdate(UpdateType::Unscaled);
        Tweens::ScaleTo(card, kDealtScale, kCardSeconds).SetUpdate(UpdateType::Unscaled);
        Tweens::Fade(card, 1, kCardSeconds).SetUpdate(UpdateType::Unscaled);
    }
}

void MainManager::GatherCards(const Ref<GameObject>& window, const std::vector<Ref<Image>>& cards,
                              const Ref<ScrollRect>& slots) {
    // The cards go back to the middle of the screen, where the next deal starts from.
    Vec3 centre(0);
    // The callers have already hidden the window; only its position is used here.
    if (GameObject* w = window.get()) centre = w->transform()->position();
    // The same bound as in TenDraw, so exactly the dealt cards are sent back, ending at scale 0
    // and alpha 0.
    const size_t dealt = Slots(slots).size();
    for (size_t i = 0; i < dealt && i < cards.size(); ++i) {
        Image* card = cards[i].get();
        if (!card) continue;
        Tweens::Move(card, centre, kCardSeconds).SetUpdate(UpdateType::Unscaled);
        Tweens::ScaleTo(card, 0.f, kCardSeconds).SetUpdate(UpdateType::Unscaled);
        Tweens::Fade(card, 0, kCardSeconds).SetUpdate(UpdateType::Unscaled);
    }
}

// Raises the daily tip once the stored HeroDay count reaches the first goal, 1 if there is no
// DataManager, and no key exists under the first task tag. It never lowers the tip; OpenPopUp does
// that.
void MainManager::HeroDailyTip() {
    const DataManager* d = DataManager::_dataManager.get();
    const int32_t goal = d ? d->dailyGoals[0] : 1;
    if (Store::GetInt(keys::HeroDay, 0) >= goal && !Store::HasKey(keys::kDailyTaskTags[0])) Show(dailyBtnTip, true);
}

void MainManager::HeroDraw() { SingleDraw(heroDraw, _heroDrawTweener, _heroLightTweener, _heroFragmentTweener); }

void MainManager::ArchitectureDraw() {
    SingleDraw(architectureDraw, _architecturalDrawTweener, _architecturalLightTweener, _architecturalFragmentTweener);
}

void MainManager::GetHeroDraw() {
    PlaySound("get");
    Show(heroDraw, false);
    keys::AddToCounter(keys::Fragment, 1);
    // Counted before HeroDailyTip, which reads this value back from the store.
    keys::AddToCounter(keys::HeroDay, 1);
    HeroDailyTip();
}

void MainManager::GetArchitectureDraw() {
    PlaySound("get");
    Show(architectureDraw, false);
    keys::AddToCounter(keys::ArchitectureFragment, 1);
}

void MainManager::HeroDrawTen() { TenDraw(heroDrawTen, _heroDrawTenTweener, heroImg, tenSr); }

void MainManager::ArchitectureDrawTen() {
    TenDraw(architectureDrawTen, _architecturalDrawTenTweener, architectureImg, architectureTenSr);
}

void MainManager::GetHeroDrawTen() {
    PlaySound("get");
    Show(heroDrawTen, false);
    GatherCards(heroDrawTen, heroImg, tenSr);
    keys::AddToCounter(keys::Fragment, 10);
    // One ten draw advances the daily count by ten, matching the shards granted.
    keys::AddToCounter(keys::HeroDay, 10);
    HeroDailyTip();
}

void MainManager::GetArchitectureDrawTen() {
    PlaySound("get");
    Show(architectureDrawTen, false);
    GatherCards(architectureDrawTen, architectureImg, architectureTenSr);
    keys::AddToCounter(keys::ArchitectureFragment, 10);
}

// Only requests the advertisement; the 75 diamonds are added by AddDiamondsAd.
void MainManager::AddDiamonds() { AskForRewardedAd(AdType::AddDiamond); }

// UpdateBtn follows the grant because it can make a draw affordable: 150 + 75 reaches 225, the
// single price.
void MainManager::AddDiamondsAd() {
    PlaySound("clickMenu");
    keys::AddToCounter(keys::Diamonds, kAdDiamonds);
    ShowDiamonds(diamondText);
    UpdateBtn();
}

}  // namespace qv
