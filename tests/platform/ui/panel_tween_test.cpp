// The panel animations of the battle HUD and the main menu, as they are built and replayed: paused
// at start, kept after they finish, restarted on each use, on real time while the game is paused.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace qv {
namespace {

using test::UiTest;

enum class What { LocalY, Scale, Alpha };

struct Row {
    const char* name;
    What what;
    float start, to, seconds;
    Ease ease;
};

// Start values are the scene's (a closed panel sits at 1500 or at scale 0; a background at alpha 0).
const Row kRows[] = {
    {"menu open", What::LocalY, 1500, 0, 0.8f, Ease::OutBack},
    {"menu close", What::LocalY, 0, 1500, 0.8f, Ease::InBack},
    {"set open", What::Scale, 0, 1, 0.8f, Ease::OutBack},
    {"set close", What::Scale, 1, 0, 0.8f, Ease::InBack},
    {"draw background", What::Alpha, 0, 220 / 255.f, 0.5f, Ease::Linear},
    {"reward window", What::Scale, 0, 1, 0.5f, Ease::Linear},
    {"diamond overlay", What::Scale, 0, 1, 0.5f, kDefaultEase},
};

float Read(Image* img, What w) {
    switch (w) {
        case What::LocalY: return img->transform()->localPosition().y;
        case What::Scale: return img->transform()->localScale().x;
        case What::Alpha: return img->color.a;
    }
    return 0;
}

void Write(Image* img, What w, float v) {
    switch (w) {
        case What::LocalY: img->transform()->localPosition(Vec3(0, v, 0)); break;
        case What::Scale: img->transform()->localScale(Vec3(v)); break;
        case What::Alpha: img->color.a = v; break;
    }
}

Tween Build(Image* img, const Row& r) {
    Tween t = r.what == What::LocalY  ? Tweens::LocalMoveY(img, r.to, r.seconds)
              : r.what == What::Scale ? Tweens::ScaleTo(img, r.to, r.seconds)
                                      : Tweens::Fade(img, r.to, r.seconds);
    return t.SetEase(r.ease).SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause();
}

TEST_F(UiTest, PanelAnimationsReplayFromTheirCapturedStartWhilePaused) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        auto* img = Add<Image>(canvas, r.name, {0, 0, 100, 100});
        Write(img, r.what, r.start);
        int done = 0;
        Tween t = Build(img, r).OnComplete([&] { ++done; });
        Time::timeScale(0);
        Frames(5);
        EXPECT_EQ(Read(img, r.what), r.start) << "built paused";
        for (int use = 0; use < 2; ++use) {
            t.Restart();
            EXPECT_NEAR(Read(img, r.what), r.start, 1e-4f) << "replays from the captured start";
            const int half = static_cast<int>(r.seconds * 30 + 0.5f);
            Frames(half);
            EXPECT_NEAR(Read(img, r.what), r.start + (r.to - r.start) * Evaluate(r.ease, 0.5f), 1e-3f);
            Frames(half - 1);
            EXPECT_EQ(done, use);
            Frames(1);
            EXPECT_EQ(done, use + 1);
            EXPECT_EQ(Read(img, r.what), r.to);
            Write(img, r.what, r.to * 0.5f);  // the panel moved on; the next restart still starts over
        }
        Time::timeScale(1);
    }
}

// The battle's start label pulses for ever in real time; the level cover shrinks away in 0.5 s.
TEST_F(UiTest, TheStartPulseAndTheLevelCover) {
    auto* label = Add<Text>(canvas, "startText", {0, 0, 300, 80});
    auto* cover = Add<Image>(canvas, "transition", {0, 0, 1920, 1080});
    Time::timeScale(0);
    Tweens::ScaleTo(label, 1.1f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Unscaled);
    Tween shrink = Tweens::ScaleTo(cover, 0.f, 0.5f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    Frames(30);
    EXPECT_NEAR(cover->transform()->localScale().x, 0, 1e-5f);
    EXPECT_FALSE(shrink.IsActive());
    Frames(60);
    EXPECT_NEAR(label->transform()->localScale().x, 1.05f, 1e-4f) << "on its way back at 1.5 s";
    Frames(30);
    EXPECT_NEAR(label->transform()->localScale().x, 1.0f, 1e-4f);
    Time::timeScale(1);
}

// The floating notice: rises to 100 while its picture and text fade out, then hides.
TEST_F(UiTest, TheFloatingNoticeRisesFadesAndHides) {
    auto* notice = Add<Image>(canvas, "heroText", {0, 0, 400, 60});
    auto* text = Add<Text>(notice, "t", {0, 0, 400, 60});
    notice->transform()->localPosition(Vec3(0));
    Ref<GameObject> obj(notice->gameObject());
    Tween move = Tweens::LocalMoveY(notice, 100, 1).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    Tween fade = Tweens::Fade(notice, 0, 1).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    Tween textFade = Tweens::Fade(text, 0, 1)
                         .SetEase(Ease::Linear)
                         .SetAutoKill(false)
                         .OnComplete([obj] {
                             if (obj) obj->SetActive(false);
                         })
                         .Pause();
    for (int use = 0; use < 2; ++use) {
        notice->gameObject()->SetActive(true);
        move.Restart();
        fade.Restart();
        textFade.Restart();
        Frames(30);
        EXPECT_NEAR(notice->transform()->localPosition().y, 50, 1e-3f);
        EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
        Frames(30);
        EXPECT_FALSE(notice->gameObject()->activeSelf());
        EXPECT_EQ(notice->color.a, 0);
    }
}

}  // namespace
}  // namespace qv
