#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace qv {
namespace {

using test::UiTest;

void Tap(Vec2 p) {
    InputFeed::MouseDown(0, p, 1);
    Engine::Get().Step(1.0 / 60);
    InputFeed::MouseUp(0, p);
    Engine::Get().Step(1.0 / 60);
}

Button* MakeButton(Component* parent, const char* name, Rect r, std::vector<std::string>& log) {
    auto* b = test::UiTest::Add<Image>(parent, name, r)->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([&log, name] { log.push_back(name); });
    return b;
}

TEST_F(UiTest, ClicksGoToTheTopmostElementThatTakesThePointer) {
    std::vector<std::string> log;
    MakeButton(canvas, "under", {0, 0, 200, 200}, log);
    Button* over = MakeButton(canvas, "over", {100, 100, 200, 200}, log);
    auto* deco = Add<Image>(canvas, "deco", {0, 0, 400, 400});
    deco->raycastTarget = false;  // drawn on top, but lets the pointer through

    Tap({50, 50});
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"under", "over"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), over->gameObject()) << "the last pressed button";

    over->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(log.size(), 2u) << "a disabled button on top still takes the pointer, and no click";
    Tap({1000, 1000});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a press elsewhere clears the selection";
    InputFeed::MouseMove({150, 150});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    InputFeed::MouseMove({1000, 1000});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    over->gameObject()->AddComponent<FadeGroup>()->blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(log.back(), "under");
}

TEST_F(UiTest, HitTestsShareOneLayoutOnlyWhileASharedLayoutIsOpen) {
    Image* panel = Add<Image>(canvas, "panel", {0, 0, 200, 200});
    const auto hits = [](Vec2 p) { return EventSystem::RaycastAll(p).size(); };
    {
        const EventSystem::SharedLayout look;
        EXPECT_EQ(hits({50, 50}), 1u);
        EXPECT_EQ(hits({500, 500}), 0u) << "every point of the look tests against the same layout";
        {
            const EventSystem::SharedLayout inner;  // nested looks keep the outer one's layout
            panel->gameObject()->SetActive(false);
            EXPECT_EQ(hits({50, 50}), 1u) << "the layout of the look's first test";
        }
        EXPECT_EQ(hits({50, 50}), 1u);
    }
    EXPECT_EQ(hits({50, 50}), 0u) << "after the look, each test lays the screen out afresh";
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(hits({50, 50}), 1u);
    const EventSystem::SharedLayout next;
    EXPECT_EQ(hits({50, 50}), 1u) << "a new look makes its own layout";
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    std::vector<std::string> log;
    MakeButton(canvas, "a", {0, 0, 100, 100}, log);
    Button* b = MakeButton(canvas, "b", {500, 0, 100, 100}, log);
    InputFeed::MouseDown(0, {50, 50}, 1);
    Frames(1);
    InputFeed::MouseUp(0, {550, 50});
    Frames(1);
    EXPECT_TRUE(log.empty());

    int removed = b->onClick.AddListener([&] { log.push_back("second"); });
    b->onClick.RemoveListener(removed);
    auto* t = Add<Image>(canvas, "t", {800, 0, 50, 50})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> states;
    t->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    Tap({550, 50});
    Tap({820, 20});
    Tap({820, 20});
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

struct DragProbe : Component,
                   IInitializePotentialDragHandler,
                   IBeginDragHandler,
                   IDragHandler,
                   IEndDragHandler,
                   IPointerClickHandler {
    std::vector<std::string> events;
    std::vector<Vec2> positions;
    void Note(const char* what, const PointerEventData& e) {
        events.push_back(what);
        positions.push_back(e.position);
    }
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("potential", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
};

TEST_F(UiTest, DragEventsComeInOrderWithThePointerPosition) {
    auto* area = Add<Image>(canvas, "area", {0, 0, 500, 500});
    auto* child = Add<Image>(area, "model", {0, 0, 100, 100});  // events reach the handler above it
    auto* probe = area->gameObject()->AddComponent<DragProbe>();
    (void)child;
    InputFeed::TouchDown(3, {50, 50});
    Frames(1);
    InputFeed::TouchMove(3, {55, 50});  // under the drag threshold
    Frames(1);
    InputFeed::TouchMove(3, {80, 50});
    Frames(1);
    InputFeed::TouchMove(3, {120, 60});
    Frames(1);
    Frames(1);  // no movement: no drag event
    InputFeed::TouchUp(3, {120, 60});
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"potential", "begin", "drag", "drag", "click", "end"}));
    EXPECT_EQ(probe->positions[1], Vec2(80, 50));
    EXPECT_EQ(probe->positions[3], Vec2(120, 60));
}

TEST_F(UiTest, AScrollViewDragsItsContentWithinBoundsAndCancelsThePressBelow) {
    std::vector<std::string> log;
    auto* view = Add<Image>(canvas, "view", {100, 100, 400, 200});
    auto* content = test::UiTest::Element(view, "content", {0, 0, 1200, 200});
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    sr->content = content;
    sr->vertical = false;
    MakeButton(content, "card", {0, 0, 200, 200}, log);

    InputFeed::MouseDown(0, {200, 200}, 1);
    Frames(1);
    InputFeed::MouseMove({100, 250});
    Frames(1);
    InputFeed::MouseUp(0, {100, 250});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition(), Vec2(-100, 0)) << "horizontal only";
    EXPECT_TRUE(log.empty()) << "the drag took the press from the card";
    EXPECT_NEAR(sr->normalizedPosition().x, 0.125f, 1e-4f);

    InputFeed::MouseDown(0, {450, 200}, 1);
    Frames(1);
    InputFeed::MouseMove({-2000, 200});
    Frames(1);
    InputFeed::MouseUp(0, {-2000, 200});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800) << "stops at the content's far edge";
    InputFeed::MouseMove({300, 200});
    InputFeed::Wheel({0, -1});  // a horizontal list turns the wheel into sideways steps
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800 + sr->scrollSensitivity);

    sr->enabled(false);  // scrolling off
    InputFeed::MouseDown(0, {300, 200}, 1);
    Frames(1);
    InputFeed::MouseMove({450, 200});
    Frames(1);
    InputFeed::MouseUp(0, {450, 200});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800 + sr->scrollSensitivity);
}

}  // namespace
}  // namespace qv
