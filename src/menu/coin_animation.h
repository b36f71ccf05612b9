#pragma once
// A stream of spinning coins scattered from one point to another: waves that swell and ebb (1, 2, 3
// ... coins, then fewer again), each coin starting a little off the source, flying along a speed curve
// and vanishing as it arrives.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/time/routine.h"

namespace qv {

class CoinAnimation : public Component {
public:
    static Ref<CoinAnimation> Instance;

    /// Coin templates, chosen by Play's `type`.
    std::vector<std::shared_ptr<Prefab>> mCoinPrefab;
    /// Seconds between two waves.
    float mRate = 0.03f;
    /// Distance per unit of the flight factor: a longer way flies faster, so every stream lasts alike.
    float mMoveSpeed = 10;
    /// Speed factor by flight progress 0..1 (never below 0.1 in use).
    std::function<float(float)> mMoveSpeedCurve = [](float) { return 1.f; };
    float mRotateSpeed = 3;
    /// Largest random offset of a coin's start on each axis.
    float startRangeOffect = 1;

    struct Coin {
        float mMoveProgress = 0;
        Ref<GameObject> mTransform;
        Vec3 mRotateSpeed{0};
        Vec3 startIn{0}, targetIn{0};
    };

    void Start() override;
    void OnDestroy() override;

    /// Starts a stream of `count` waves (clamped to 1..20) of coin `type`; returns the flight factor
    /// (distance / mMoveSpeed), or 0 without a live instance.
    static float Play(int type, Vec3 source, Vec3 target, int count);
    /// A fixed stream: ten waves of coin 0 from the bottom middle of the screen towards its top right.
    void BtnPlay();

    /// Coins in wave k of a stream of `count` waves.
    static int WaveSize(int k, int count);
    /// Coins of streams still flying (for tests and the frame benchmark).
    int flying() const { return flying_; }

private:
    float BeginAnimation(int type, Vec3 source, Vec3 target, int count);
    Routine Stream(int type, Vec3 source, Vec3 target, int count, float f);
    int flying_ = 0;
};

}  // namespace qv
