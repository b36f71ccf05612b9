/*
 * Releases coins in waves and moves each in a straight line from a scattered start to the target.
 * Play passes the request to the live instance, BeginAnimation checks the type and computes the
 * flight factor, and Stream then runs as one coroutine per request with its own list of coins.
 * Streams can overlap; they share the component's settings and the flying_ count.
 */
#include "menu/coin_animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace qv {

Ref<CoinAnimation> CoinAnimation::Instance;

namespace {

// A uniformly random orientation (Shoemake's method).
Quat RandomRotation() {
    const float u1 = Random::value(), u2 = Random::Range(0.f, 6.2831853f), u3 = Random::Range(0.f, 6.2831853f);
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3));
}

float Offset(float range) { return Random::Range(-range, range); }

}  // namespace

void CoinAnimation::Start() { Instance = this; }

void CoinAnimation::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

int CoinAnimation::WaveSize(int k, int count) {
    const int h = count / 2;
    // Ten waves give h = 5 and sizes 1, 2, 3, 4, 5, 6, 5, 4, 3, 2; five waves give 1, 2, 3, 2, 1.
    return (k < h ? k : 2 * h - k) + 1;
}

float CoinAnimation::Play(int type, Vec3 source, Vec3 target, int count) {
    CoinAnimation* c = Instance.get();
    return c ? c->BeginAnimation(type, source, target, count) : 0.f;
}

void CoinAnimation::BtnPlay() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Play(0, Vec3(w / 2, 0, 0), Vec3(w - 200, h - 150, 0), 10);
}

float CoinAnimation::BeginAnimation(int type, Vec3 source, Vec3 target, int count) {
    assert(type >= 0 && static_cast<size_t>(type) < mCoinPrefab.size() && "no coin template of this type");
    // Where asserts are compiled out, this check turns a bad type into a warning and a zero
    // result.
    if (type < 0 || static_cast<size_t>(type) >= mCoinPrefab.size()) {
        QV_LOG_WARN("coin stream: no coin template %d (%zu listed)", type, mCoinPrefab.size());
        return 0;
    }
    // A rate of progress, not a duration: 20 units at mMoveSpeed 10 give 2 per second while the
    // curve returns 1.
    const float f = glm::distance(source, target) / mMoveSpeed;
    StartCoroutine(this, Stream(type, source, target, std::clamp(count, 1, 20), f));
    return f;
}

Routine CoinAnimation::Stream(int type, Vec3 source, Vec3 target, int count, float f) {
    std::vector<Coin> coins;
    float waveTimer = 0;
    int k = 0;
    for (;;) {
        const float dt = Time::deltaTime();
        // At most one wave leaves per frame, and the timer only runs down on the other frames. At
        // 60 frames a second, 0.03 s means a wave every third frame.
        if (k < count && waveTimer <= 0) {
            const int n = WaveSize(k, count);
            for (int i = 0; i < n; ++i) {
                Coin c;
                c.mRotateSpeed = Vec3(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f)) *
                                 mRotateSpeed;
                GameObject* go = Instantiate(mCoinPrefab[type], source, RandomRotation(), transform());
                if (!go) continue;
                go->SetActive(true);
                go->transform()->localScale(Vec3(1));
                c.mTransform = go;
                c.startIn = source + Vec3(Offset(startRangeOffect), Offset(startRangeOffect), Offset(startRangeOffect));
                c.targetIn = target;
                coins.push_back(c);
                ++flying_;
            }
            waveTimer = mRate;
            ++k;
        } else {
            waveTimer -= dt;
        }
        // Walking backwards keeps the indices still to be visited valid when a coin is erased.
        for (size_t i = coins.size(); i-- > 0;) {
            Coin& c = coins[i];
            GameObject* go = c.mTransform.get();
            if (go) {
                go->transform()->position(glm::mix(c.startIn, c.targetIn, c.mMoveProgress));
                go->transform()->Rotate(c.mRotateSpeed * dt);
            }
            // The floor keeps a coin moving where the curve drops to zero or below.
            c.mMoveProgress += std::max(mMoveSpeedCurve(c.mMoveProgress), 0.1f) * f * dt;
            // A coin whose object was destroyed elsewhere is dropped too, so the stream can still
            // end and flying_ stays right.
            if (c.mMoveProgress >= 1 || !go) {
                if (go) Destroy(go);
                coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
                --flying_;
            }
        }
        if (k >= count && coins.empty()) co_return;
        co_await NextFrame();
    }
}

}  // namespace qv
