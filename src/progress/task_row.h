#pragma once
// One row of the achievement or daily-task list: its progress against a goal, a reward it pays once,
// or three times after a rewarded advertisement. The row's tag names it and is the store key of its
// claimed flag. Achievement and DailyTasks differ only in their tables.
//
// Children: "Text" (progress and task text), "rewardsImg" (icon) with "rewardsImg/rewardNum", "get",
// "Triple" (its first child is the not-ready overlay) and "claimed" (the marker of a taken reward).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_middleware.h"
#include "ads/ad_outcomes.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/hub_link.h"

namespace qv {

class DataManager;

class TaskRow : public Component, public AdRewardRow {
public:
    Ref<Text> taskText;
    Ref<Text> rewardNum;
    Ref<Image> rewardImg;
    /// The row's index 0..5, from its tag; -1 for a tag that names no row.
    int32_t index = -1;
    Ref<Button> triple;
    Ref<Button> get;
    Ref<GameObject> claimed;

    /// The colour of a claimed row's text.
    static constexpr Color kClaimedColor{151 / 255.f, 123 / 255.f, 91 / 255.f, 1};

    void Start() override;

    /// 0 goal ahead, 1 goal reached and not claimed, 2 claimed.
    int state() const { return state_; }
    /// The currency this row pays (from the name of its triple-button picture).
    Currency currency() const { return currency_; }
    /// The progress value as the row shows it.
    int32_t progress() const;

protected:
    /// What tells one list from the other.
    struct Table {
        const char* const* tags;          // six row tags, which are also the claimed-flag keys
        const char* const* progressKeys;  // six counters of the store
        const std::array<int32_t, 6>* goals;
        const std::array<int32_t, 6>* rewards;
        const std::array<std::string, 6>* texts;
        const std::vector<std::shared_ptr<Sprite>>* icons;
        const std::vector<std::shared_ptr<Sprite>>* triples;
        bool buildingShards;  // a "b" picture pays building shards (else hero shards)
    };
    virtual Table table(const DataManager& d) const = 0;
    /// Binds the claim and triple handlers of a currency to `get` and `triple`.
    virtual void Bind(Currency c) = 0;

    void Refresh();
    void UpdateBtn(int state);
    /// Pays amount x multiplier in `c` once the goal is reached and the flag is absent, then marks
    /// the row claimed. A claim of a row that is not claimable pays nothing.
    void Claim(Currency c, int multiplier, bool clickSound);
    /// Asks for the advertisement that triples the reward (its outcome comes back through AdRewardRow),
    /// or marks the triple button not ready.
    void AskTriple(AdType type);

private:
    bool Claimable(const Table& t) const;
    bool setUp_ = false;
    int state_ = -1;
    Currency currency_ = Currency::Fragment;
    Color textColor_ = Color::White();
    Tween pulse_;
};

/// The currency a triple-button picture's name selects: "d" diamonds, "b" building shards where the
/// list pays them, anything else hero shards.
Currency CurrencyOfPicture(const std::string& name, bool buildingShards);

}  // namespace qv
