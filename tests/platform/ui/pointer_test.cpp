/*
 * Feeds mouse, touch and wheel input through InputFeed, steps the engine so that the event system
 * handles it, and checks which elements were hit and which handlers ran. Input takes effect in the
 * next step, so a press and its release are put in separate frames. Buttons append their names to
 * a log, and a probe component records drag events with their positions. The hit test cases are
 * different: they ask EventSystem for the hits directly, before and after a change to the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace qv {
namespace {

using test::UiTest;

// Press and release each get a step of their own, so the event system sees the button held for one
// frame.
void Tap(Vec2 p) {
    InputFeed::MouseDown(0, p, 1);
    Engine::Get().Step(1.0 / 60);
    InputFeed::MouseUp(0, p);
    Engine::Get().Step(1.0 / 60);
}

// The listener holds a reference to the log and the bare name pointer, not copies, so both must
// outlive the last click. The callers pass string literals and a log local to the test.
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

    // The first point lies on "under" alone, the second on both buttons, where the later sibling
    // wins. The decoration covers both points and is the last sibling, so it would take both taps
    // if it were a raycast target.
    Tap({50, 50});
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"under", "over"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), over->gameObject()) << "the last pressed button";

    over->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(log.size(), 2u) << "a disabled button on top still takes the pointer, and no click";
    Tap({1000, 1000});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a press elsewhere clears the selection";
    // The hover state is worked out during a step, so a frame has to pass after the move before it
    // is asked for.
    InputFeed::MouseMove({150, 150});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    InputFeed::MouseMove({1000, 1000});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // Unlike interactable, which leaves the button in the way, this takes it out of the hit test,
    // and the tap falls through to the button below.
    over->gameObject()->AddComponent<FadeGroup>()->blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(log.back(), "under");
}

// The scene of the layout cases: a panel and a front panel over it on the screen canvas, a second
// canvas below with its own panel, and a world-space board on a building seen by the main camera.
struct Stage {
    // Plain pointers to objects the engine holds, so a stage serves one case only: the next case
    // resets the engine and builds another.
    Canvas *canvas, *second;
    Image *panel, *front, *other, *board;
    FadeGroup* group;
    GameObject *building, *camera, *hidden, *holder;
};

Stage MakeStage(Canvas* canvas) {
    Stage s{};
    s.canvas = canvas;
    // The group sits on the first canvas and so covers the panel and the front, but not the second
    // canvas. Turning off its raycasts therefore uncovers "other".
    s.group = canvas->gameObject()->AddComponent<FadeGroup>();
    s.panel = UiTest::Add<Image>(canvas, "panel", {0, 0, 200, 200});
    s.front = UiTest::Add<Image>(canvas, "front", {100, 100, 200, 200});
    auto* second = GameObject::Create("second")->AddComponent<Canvas>();
    s.second = second;
    // Below the first canvas, whose order is left at its default. "other" has the same rectangle
    // as the panel, so it answers at 50, 50 as soon as the panel no longer does.
    second->sortingOrder = -1;
    s.other = UiTest::Add<Image>(second, "other", {0, 0, 200, 200});
    s.camera = GameObject::Create("Main Camera");
    s.camera->tag = "MainCamera";
    s.camera->transform()->position(Vec3(0, 0, -10));
    s.camera->AddComponent<Camera>()->orthographicSize = 5;  // 108 pixels a world unit
    s.building = GameObject::Create("building");
    GameObject* label = GameObject::Create("label", s.building->transform());
    label->transform()->localScale(Vec3(0.01f));
    auto* world = label->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->rectTransform()->sizeDelta(Vec2(100, 100));
    // It spans 906 to 1014 across the screen. The zoom case tests x = 1010, just inside; doubling
    // the orthographic size halves the board to 54 pixels, 933 to 987, and the same point misses.
    s.board = UiTest::Add<Image>(world, "board", {0, 0, 100, 100});  // the board: 108 pixels about its centre
    s.hidden = GameObject::Create("hidden");
    // An inactive parent for the case that moves the front panel under it: the panel stays active
    // itself but can no longer be hit.
    s.hidden->SetActive(false);
    // A plain object (no part of the layout itself) holding a picture, 300 units right of and above
    // the screen canvas's centre.
    s.holder = GameObject::Create("holder", canvas->transform());
    GameObject* held = GameObject::Create("held", s.holder->transform());
    auto* rt = held->AddComponent<RectTransform>();
    // With anchors and pivot at zero, the offset of 300 counts from the holder's position, the
    // canvas's centre at 960, 540. The picture covers 1260 to 1360 by 840 to 940, and its case
    // tests the middle, 1310, 890.
    rt->SetAnchors(Vec2(0), Vec2(0));
    rt->pivot(Vec2(0));
    rt->sizeDelta(Vec2(100));
    rt->anchoredPosition(Vec2(300));
    held->AddComponent<Image>();
    return s;
}

TEST_F(UiTest, HitTestsSeeEveryChangeMadeToTheInterfaceInTheSameFrameOrALaterOne) {
    // Each case tests one point, changes one thing the layout reads, and tests the point again, in the
    // same frame or after frames in which nothing changed: a layout kept from the first test would
    // give the old answer.
    const auto topmost = [](Vec2 p) {
        // The hits come topmost first, so the front one is the element a press would go to; a dash
        // stands for no hit.
        const auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? std::string("-") : hits.front()->name;
    };
    // "before" and "after" name the topmost element at the point on either side of the change. The
    // points are picked so that the change alters the answer, except in two of the moves to
    // another canvas, where the element must still be found under its new parent.
    const struct Case {
        const char* what;
        Vec2 point;
        const char* before;
        std::function<void(Stage&)> change;
        const char* after;
    } cases[] = {
        {"hidden", {50, 50}, "panel", [](Stage& s) { s.panel->gameObject()->SetActive(false); }, "other"},
        {"moved", {50, 50}, "panel", [](Stage& s) { s.panel->transform()->localPosition(Vec3(900, 0, 0)); }, "other"},
        {"resized", {150, 50}, "panel", [](Stage& s) { s.panel->rectTransform()->sizeDelta(Vec2(100, 200)); }, "other"},
        {"disabled", {50, 50}, "panel", [](Stage& s) { s.panel->enabled(false); }, "other"},
        {"lets the pointer through", {150, 150}, "front", [](Stage& s) { s.front->raycastTarget = false; }, "panel"},
        {"group lets it through", {50, 50}, "panel", [](Stage& s) { s.group->blocksRaycasts = false; }, "other"},
        {"removed", {150, 150}, "front", [](Stage& s) { Destroy(s.front); }, "panel"},
        {"re-parented", {150, 150}, "front", [](Stage& s) { s.front->transform()->SetParent(s.hidden->transform()); }, "panel"},
        // Out of one canvas into another, which is otherwise as it was.
        {"into another canvas", {250, 250}, "front", [](Stage& s) { s.front->transform()->SetParent(s.second->transform()); }, "front"},
        {"into another canvas, below", {150, 150}, "front", [](Stage& s) { s.front->transform()->SetParent(s.second->transform()); }, "panel"},
        // Its picture was moved and not read since: the move above it does not reach it again.
        {"a plain holder into another canvas", {1310, 890}, "held",
         [](Stage& s) {
             // Moves the holder in depth alone, so its picture stays under the tested point.
             s.holder->transform()->localPosition(Vec3(0, 0, 1));
             s.holder->transform()->SetParent(s.second->transform());
         },
         "held"},
        {"into the board", {960, 540}, "board",
         [](Stage& s) {
             // The board's parent is the world-space canvas, so the panel becomes the board's
             // sibling and is drawn after it. The old offset of 100, 100 would leave it off the
             // board's corner, so it is set to zero.
             s.front->transform()->SetParent(s.board->transform()->parent(), false);
             s.front->rectTransform()->anchoredPosition(Vec2(0));
         },
         "front"},
        {"sent back", {150, 150}, "front", [](Stage& s) { s.front->transform()->SetAsFirstSibling(); }, "panel"},
        {"canvas order", {50, 50}, "panel", [](Stage& s) { s.canvas->sortingOrder = -2; }, "other"},
        {"new element", {500, 500}, "-", [](Stage& s) { UiTest::Add<Image>(s.canvas, "new", {450, 450, 100, 100}); }, "new"},
        {"smaller screen", {200, 200}, "front", [](Stage&) { Screen::SetSize(960, 540); }, "-"},
        {"board's building moved", {960, 540}, "board", [](Stage& s) { s.building->transform()->position(Vec3(3, 0, 0)); }, "-"},
        {"camera moved", {960, 540}, "board", [](Stage& s) { s.camera->transform()->position(Vec3(3, 0, -10)); }, "-"},
        {"camera zoomed", {1010, 540}, "board", [](Stage& s) { s.camera->GetComponent<Camera>()->orthographicSize = 10; }, "-"},
    };
    // The first round changes the scene in the frame of the first hit test. The second lets three
    // idle frames pass, in which a kept layout could wrongly be taken as still valid.
    for (bool later : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (later ? ", a few frames later" : ""));
            // Each case starts from an empty engine with a canvas of its own, as the changes
            // destroy, move or hide objects. The screen is set again because one case shrinks it.
            Engine::Get().Reset();
            Screen::SetSize(1920, 1080);
            Stage s = MakeStage(GameObject::Create("Canvas")->AddComponent<Canvas>());
            Frames(1);
            // Not just a check of the setup: this query makes the event system lay out the scene,
            // which gives it something stale to answer from after the change.
            EXPECT_EQ(topmost(c.point), c.before);
            if (later) {
                Frames(3);
                EXPECT_EQ(topmost(c.point), c.before);
            }
            c.change(s);
            // No frame is stepped after the change, so the query itself has to notice it.
            EXPECT_EQ(topmost(c.point), c.after);
        }
    // Leaves the reference size behind whichever case comes last in the table.
    Screen::SetSize(1920, 1080);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    std::vector<std::string> log;
    MakeButton(canvas, "a", {0, 0, 100, 100}, log);
    Button* b = MakeButton(canvas, "b", {500, 0, 100, 100}, log);
    // Pressed on "a" and released on "b": neither may report a click.
    InputFeed::MouseDown(0, {50, 50}, 1);
    Frames(1);
    InputFeed::MouseUp(0, {550, 50});
    Frames(1);
    EXPECT_TRUE(log.empty());

    // Removed by the number AddListener returned. The log below must hold a single "b", which
    // shows that this listener is silent while the button's first one still works.
    int removed = b->onClick.AddListener([&] { log.push_back("second"); });
    b->onClick.RemoveListener(removed);
    auto* t = Add<Image>(canvas, "t", {800, 0, 50, 50})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> states;
    t->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    Tap({550, 50});
    Tap({820, 20});
    Tap({820, 20});
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    // A new toggle is on, so the first tap reports false and the second true.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

// Records the events it receives in two parallel lists: entry i of positions is where the pointer
// was at entry i of events.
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
    // The same finger number runs through the whole gesture, tying the moves and the release to
    // this press.
    InputFeed::TouchDown(3, {50, 50});
    Frames(1);
    InputFeed::TouchMove(3, {55, 50});  // under the drag threshold
    Frames(1);
    // Now 30 pixels from the press, past the threshold. The drag begins and its first drag event
    // follows in the same frame, both at 80, 50; the 5 pixel move before it left no trace.
    InputFeed::TouchMove(3, {80, 50});
    Frames(1);
    InputFeed::TouchMove(3, {120, 60});
    Frames(1);
    Frames(1);  // no movement: no drag event
    InputFeed::TouchUp(3, {120, 60});
    Frames(1);
    // The click still comes, since the finger was lifted over the handler it pressed, and it comes
    // before the end of the drag.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"potential", "begin", "drag", "drag", "click", "end"}));
    // The drag begins at the pointer's present position, not at the press point 50, 50.
    EXPECT_EQ(probe->positions[1], Vec2(80, 50));
    EXPECT_EQ(probe->positions[3], Vec2(120, 60));
}

TEST_F(UiTest, AScrollViewDragsItsContentWithinBoundsAndCancelsThePressBelow) {
    std::vector<std::string> log;
    auto* view = Add<Image>(canvas, "view", {100, 100, 400, 200});
    // The content is 800 wider than the view, so its x can run from 0 down to -800.
    auto* content = test::UiTest::Element(view, "content", {0, 0, 1200, 200});
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    sr->content = content;
    sr->vertical = false;
    MakeButton(content, "card", {0, 0, 200, 200}, log);

    InputFeed::MouseDown(0, {200, 200}, 1);
    Frames(1);
    // The pointer goes 100 left and 50 up. The content follows by the full 100, with nothing taken
    // off for the threshold, and the upward part is dropped because vertical is off.
    InputFeed::MouseMove({100, 250});
    Frames(1);
    InputFeed::MouseUp(0, {100, 250});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition(), Vec2(-100, 0)) << "horizontal only";
    EXPECT_TRUE(log.empty()) << "the drag took the press from the card";
    // 100 of the 800 units of travel is 0.125.
    EXPECT_NEAR(sr->normalizedPosition().x, 0.125f, 1e-4f);

    InputFeed::MouseDown(0, {450, 200}, 1);
    Frames(1);
    // Unbounded, this would carry the content 2450 further, to -2550; it stops at 400 - 1200 =
    // -800.
    InputFeed::MouseMove({-2000, 200});
    Frames(1);
    InputFeed::MouseUp(0, {-2000, 200});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800) << "stops at the content's far edge";
    // The last drag left the pointer far outside, and the wheel acts on what lies under it, so it
    // is first brought back over the view.
    InputFeed::MouseMove({300, 200});
    InputFeed::Wheel({0, -1});  // a horizontal list turns the wheel into sideways steps
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800 + sr->scrollSensitivity);

    sr->enabled(false);  // scrolling off
    InputFeed::MouseDown(0, {300, 200}, 1);
    Frames(1);
    // A drag of 150 to the right, a direction in which the content has room to move, so an
    // unchanged position shows that the disabled component ignored it.
    InputFeed::MouseMove({450, 200});
    Frames(1);
    InputFeed::MouseUp(0, {450, 200});
    Frames(1);
    EXPECT_EQ(content->anchoredPosition().x, -800 + sr->scrollSensitivity);
}

}  // namespace
}  // namespace qv
