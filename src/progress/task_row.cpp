/*
 * Takes a reward row from open through claimable to claimed, with the store as the authority.
 * Start resolves the tag to an index, finds the children and has the derived class bind its
 * handlers. Refresh reads counter and flag and picks the state, which UpdateBtn shows. Claim
 * checks the store again before it pays, then writes the flag.
 */
#include "progress/task_row.h"

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"

namespace qv {

Currency CurrencyOfPicture(const std::string& name, bool buildingShards) {
    if (name == "d") return Currency::Diamonds;
    if (name == "b" && buildingShards) return Currency::ArchitectureFragment;
    // An empty name, which Start passes for a row without a triple picture, ends here as well.
    return Currency::Fragment;
}

namespace {
template <class T>
Ref<T> Child(Transform* t, const char* path) {
    Transform* c = t->Find(path);
    return c ? Ref<T>(c->gameObject()->GetComponent<T>()) : Ref<T>();
}
}  // namespace

void TaskRow::Start() {
    const DataManager* d = DataManager::_dataManager.get();
    if (!d) {
        QV_LOG_ERROR("task row \"%s\": no player record", gameObject()->name.c_str());
        return;
    }
    const Table t = table(*d);
    // The position of the tag also selects the counter, goal, reward and text, so all the lists of
    // a Table must keep the same order.
    index = -1;
    for (int i = 0; i < 6; ++i)
        if (tag() == t.tags[i]) index = i;
    if (index < 0) {
        QV_LOG_ERROR("task row \"%s\": the tag \"%s\" names no row", gameObject()->name.c_str(), tag().c_str());
        // setUp_ stays false on this path, so Refresh and Claim return before using -1 as a
        // subscript.
        return;
    }
    Transform* me = transform();
    taskText = Child<Text>(me, "Text");
    rewardNum = Child<Text>(me, "rewardsImg/rewardNum");
    rewardImg = Child<Image>(me, "rewardsImg");
    triple = Child<Button>(me, "Triple");
    get = Child<Button>(me, "get");
    if (Transform* c = me->Find("claimed")) claimed = c->gameObject();
    // Kept before any state is shown, since a claimed row recolours the text and Refresh needs the
    // original for an unclaimed one.
    if (Text* tx = taskText.get()) textColor_ = tx->color;

    // The picture lists are vectors and may be shorter than six, unlike the fixed arrays, hence
    // the size check.
    if (Image* icon = rewardImg.get(); icon && static_cast<size_t>(index) < t.icons->size()) {
        icon->sprite = (*t.icons)[index];
        icon->SetNativeSize();
    }
    if (Text* n = rewardNum.get()) n->text = "x" + std::to_string((*t.rewards)[index]);
    std::string picture;
    if (static_cast<size_t>(index) < t.triples->size() && (*t.triples)[index]) {
        picture = (*t.triples)[index]->name;
        if (Image* face = triple ? triple->GetComponent<Image>() : nullptr) face->sprite = (*t.triples)[index];
    }
    currency_ = CurrencyOfPicture(picture, t.buildingShards);
    Bind(currency_);
    // Built paused with endless loops; UpdateBtn starts and stops it.
    if (Button* g = get.get())
        pulse_ = Tweens::ScaleTo(g, 1.2f, 1)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetUpdate(UpdateType::Unscaled)
                     .SetAutoKill(false)
                     .Pause();
    // Must precede Refresh, which does nothing while this is false.
    setUp_ = true;
    Refresh();
}

int32_t TaskRow::progress() const {
    const DataManager* d = DataManager::_dataManager.get();
    if (!d || index < 0) return 0;
    return Store::GetInt(table(*d).progressKeys[index], 0);
}

bool TaskRow::Claimable(const Table& t) const {
    return index >= 0 && Store::GetInt(t.progressKeys[index], 0) >= (*t.goals)[index] &&
           Store::GetString(t.tags[index], "") != keys::ClaimedValue;
}

void TaskRow::Refresh() {
    const DataManager* d = DataManager::_dataManager.get();
    if (!setUp_ || !d) return;
    const Table t = table(*d);
    const int32_t value = Store::GetInt(t.progressKeys[index], 0);
    const int32_t goal = (*t.goals)[index];
    const std::string& text = (*t.texts)[index];
    // The flag is tested before the goal: a claimed row with 12 of 10 would otherwise become
    // claimable again.
    if (Store::GetString(t.tags[index], "") == keys::ClaimedValue) {
        UpdateBtn(2);
        return;
    }
    if (Text* tx = taskText.get()) {
        tx->text = "(" + std::to_string(value) + "/" + std::to_string(goal) + ")" + text;
        tx->color = textColor_;
    }
    UpdateBtn(value >= goal ? 1 : 0);
}

// Also orders the list: a claimable row moves to the front, a claimed one to the back, and a row
// still in progress keeps its place.
void TaskRow::UpdateBtn(int state) {
    state_ = state;
    const bool open = state != 2;
    for (Button* b : {get.get(), triple.get()}) {
        if (!b) continue;
        b->gameObject()->SetActive(open);
        b->interactable = state == 1;
    }
    if (GameObject* c = claimed.get()) c->SetActive(!open);
    if (state == 1) {
        // A pulse already running is left alone, so a repeated refresh does not make it jump back
        // to its start.
        if (!pulse_.IsPlaying()) pulse_.Restart();
        transform()->SetAsFirstSibling();
    } else {
        pulse_.Pause();
        // The pulse can be paused midway, for example at 1.1, so the scale is put back to 1.
        if (Button* g = get.get()) g->transform()->localScale(Vec3(1));
    }
    if (state == 2) {
        if (Text* tx = taskText.get()) {
            // Replaces the text that carried the progress prefix with the bare task text.
            if (const DataManager* d = DataManager::_dataManager.get()) tx->text = (*table(*d).texts)[index];
            tx->color = kClaimedColor;
        }
        transform()->SetAsLastSibling();
    }
}

void TaskRow::Claim(Currency c, int multiplier, bool clickSound) {
    const DataManager* d = DataManager::_dataManager.get();
    if (!setUp_ || !d) return;
    const Table t = table(*d);
    if (clickSound) HubSound("clickMenu");
    // A second completion of one advertisement, or a claim racing it, must not pay again.
    if (!Claimable(t)) {
        QV_LOG_INFO("task row \"%s\": nothing to claim", t.tags[index]);
        // Brings the buttons back in line with what the store holds.
        Refresh();
        return;
    }
    // Widened before multiplying, so the product is formed in 64 bits.
    PayReward(c, static_cast<int64_t>((*t.rewards)[index]) * multiplier);
    // From here on Claimable is false, which is what stops a repeated claim.
    Store::SetString(t.tags[index], keys::ClaimedValue);
    UpdateBtn(2);
}

// Pays nothing itself; it only makes the request.
void TaskRow::AskTriple(AdType type) {
    HubSound("clickMenu");
    AskForRewardedAd(type, triple ? triple->gameObject() : nullptr);
}

}  // namespace qv
