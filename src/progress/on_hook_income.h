#pragma once
// The idle-income pot: 1/300 diamond for every second the game runs (game time, so a pause stops it)
// and for every second it was away, up to 72 diamonds. Created with the hub the first time it loads,
// it lives across scenes; the hub draws its chest from `num` and empties it through Collected().
//
// The pot is the banked part ("OnlineRevenue" in the store, written when the game is left and when the
// pot is emptied) plus the running part `timer`, never more than 72.
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace qv {

class OnHookIncome : public Component {
public:
    static Ref<OnHookIncome> _onHookIncome;
    static constexpr float kRate = 1.f / 300.f;
    static constexpr float kFull = 72;

    /// Diamonds per second.
    float s = kRate;
    /// The running part, not yet banked.
    float timer = 0;
    /// The pot: banked plus running part, at most 72.
    float num = 0;

    /// The hub's chest: two extra piles shown as the pot fills, and the animator with the booleans
    /// "one", "two" and "three". The hub sets them on every visit; they are gone between visits.
    Ref<GameObject> img, imgs;
    Ref<Animator> animator;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Redraws the chest from `num`: up to 24 "one", up to 48 "two" with `img`, above that "three"
    /// with both piles.
    void AnimatorShow();
    /// The hub paid the pot out: `timer` and `num` 0, "OnlineRevenue" 0, the chest redrawn.
    void Collected();
    /// Whole diamonds the pot would pay now.
    int32_t Payable() const;

    /// Leaving: the running part goes into "OnlineRevenue" and `timer` becomes 0.
    void Bank();
    /// Time away (`seconds`, from the recorder): more than one second adds its earnings.
    void AddTimeAway(double seconds);
    /// The stored banked part, held within 0..72 (a damaged value reads 0 with one log line).
    static float Banked();

private:
    void Step();
    /// `timer` from the running seconds, within what keeps the pot at 72; `num` from both parts.
    void Recount();
    // The running part is counted in seconds and turned into diamonds at once, so that 300 seconds make
    // exactly one diamond whatever a float sum of 1/300 would round to. A `timer` set from outside
    // (the hub emptying the pot) is taken over.
    void TakeOverTimer();
    double seconds_ = 0;
    float written_ = 0;
    bool started_ = false;
};

}  // namespace qv
