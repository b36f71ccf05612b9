/*
 * Builds small interface trees on the fixture's canvas, collects the draw list and checks it entry
 * by entry. The hierarchy fixes the order of the list, while components on an object or its
 * ancestors decide whether a graphic appears and with what colour and clip. Nearly every test
 * changes objects directly and collects at once; the fade test steps frames first, because its
 * tweens need time to run.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace qv {
namespace {

using test::ExpectRect;
using test::UiTest;

std::vector<UiDrawItem> Draw() {
    std::vector<UiDrawItem> out;
    CollectUiDrawList(out);
    return out;
}

TEST_F(UiTest, TheDrawListFollowsHierarchyOrderWithFadeAndFillSettings) {
    auto* dimmer = Add<Image>(canvas, "dimmer", {0, 0, 1920, 1080});
    dimmer->color = Color(0, 0, 0, 1);
    auto* group = dimmer->gameObject()->AddComponent<FadeGroup>();
    group->alpha = 0.5f;
    auto* bar = Add<Image>(dimmer, "bar", {100, 100, 200, 20});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    // Both alphas are 0.5 here, the bar's own and the group's on its parent, so the entry must
    // carry 0.5 * 0.5 = 0.25. The dimmer's own alpha is 1 and comes out as 0.5.
    bar->color.a = 0.5f;
    auto* label = Add<Text>(dimmer, "label", {100, 200, 300, 50});
    label->text = "Level 3";
    auto* hidden = Add<Image>(canvas, "hidden", {0, 0, 10, 10});
    hidden->gameObject()->SetActive(false);
    auto* clear = Add<Image>(canvas, "clear", {0, 0, 10, 10});
    clear->color.a = 0;
    auto* later = Add<Image>(canvas, "later", {5, 5, 10, 10});

    auto items = Draw();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].image, dimmer);
    EXPECT_EQ(items[1].image, bar);
    EXPECT_EQ(items[2].text, label);
    EXPECT_EQ(items[3].image, later) << "inactive and transparent graphics are left out";
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f) << "the group's alpha multiplies the graphic's";
    EXPECT_EQ(items[1].type, ImageType::Filled);
    EXPECT_EQ(items[1].fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
    ExpectRect(items[1].bounds, {100, 100, 200, 20});
    // Screen y grows upward, so the top edge is 100 + 20 = 120.
    EXPECT_EQ(items[1].corners[1], Vec2(100, 120)) << "top left";

    later->transform()->SetAsFirstSibling();
    items = Draw();
    EXPECT_EQ(items[0].image, later);
}

TEST_F(UiTest, ControlsTintTheirGraphicAndTogglesShowTheirMark) {
    auto* img = Add<Image>(canvas, "btn", {0, 0, 100, 100});
    auto* btn = img->gameObject()->AddComponent<Button>();
    btn->interactable = false;
    auto* box = Add<Image>(canvas, "box", {200, 0, 50, 50});
    auto* tick = Add<Image>(box, "tick", {0, 0, 50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = tick;
    // Set explicitly because a new toggle starts on, which would put the tick in the first list.
    toggle->SetIsOnWithoutNotify(false);
    auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].color, btn->disabledColor);
    EXPECT_EQ(items[1].image, box) << "the check mark is hidden while off";
    toggle->isOn(true);
    EXPECT_EQ(Draw().size(), 3u);
}

TEST_F(UiTest, AMaskClipsWhatLiesOutsideIt) {
    auto* view = Add<Image>(canvas, "view", {100, 100, 200, 200});
    view->gameObject()->AddComponent<RectMask>();
    auto* inside = Add<Image>(view, "in", {10, 10, 50, 50});
    // Child rectangles are relative to the parent: this one starts at 600, 600 on screen, past the
    // view's far edge at 300, and is dropped. The other child starts at 110, 110 and stays,
    // carrying the mask's whole rectangle as its clip.
    Add<Image>(view, "out", {500, 500, 50, 50});
    auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].image, inside);
    EXPECT_TRUE(items[1].clipped);
    ExpectRect(items[1].clip, {100, 100, 200, 200});
}

// The pop-up pattern: the dimmer fades to 2/3 in real time while the game is paused.
TEST_F(UiTest, InterfaceFadesRunInRealTimeDuringAPause) {
    auto* dimmer = Add<Image>(canvas, "dimmer", {0, 0, 1920, 1080});
    dimmer->color.a = 0;
    auto* list = dimmer->gameObject()->AddComponent<FadeGroup>();
    Time::timeScale(0);
    bool faded = false;
    Tweens::Fade(dimmer, 0.6666667f, 0.15f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([&] { faded = true; });
    Tweens::Fade(list, 0, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    // Nine frames of 1/60 s make 0.15 s, just enough for the dimmer's fade; the group's 0.1 s fade
    // ends after six. With the time scale at 0, a tween on scaled time would not have moved.
    Frames(9);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(dimmer->color.a, 0.6666667f);
    EXPECT_EQ(list->alpha, 0);
    EXPECT_TRUE(Draw().empty()) << "a group at alpha 0 hides its subtree";
    Time::timeScale(1);
}

}  // namespace
}  // namespace qv
