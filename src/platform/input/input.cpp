/*
 * Device events wait in one shared queue and become readable input state once per frame. The
 * InputFeed functions append to the queue; the engine's input phase calls Commit, which clears
 * what lasted one frame and applies events in order of arrival until one has to wait. Apply also
 * derives the touch view of the mouse and the mouse view of the first finger. The Input readers
 * return the state the last Commit left, so an event just fed doesn't show until the next one.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace qv {

namespace {

// The finger id of the touch a left-button mouse press shows as.
constexpr int kMouseFinger = 0;

// What the fields hold depends on the type: id is a mouse button, a finger or a key code, pos is a
// screen position or, for Wheel, the notches turned, and count is the click or tap count, with 0
// for "count it here".
struct Event {
    enum Type { MouseDown, MouseUp, MouseMove, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp,
                Back, ReleaseAll } type;
    int id = 0;
    Vec2 pos{0};
    int count = 0;
};

// The input point of the frame: turns the queued device events into this frame's state.
class InputSystem final : public System {
public:
    // The first call, from a reader or a feeder, creates the system and registers it for the input
    // phase; the function-local static keeps that to one registration.
    static InputSystem& Get() {
        static InputSystem* s = [] {
            auto* p = new InputSystem();
            Engine::Get().RegisterSystem(Phase::Input, p);
            return p;
        }();
        return *s;
    }

    // Events not applied yet. What one Commit holds back stays at the front for the next.
    std::vector<Event> queue;
    // Indexed by button, 0 to 2. held lasts from press to release; down and up last one frame, and
    // both can be true when a button is released and pressed again in the same frame.
    bool held[3] = {}, down[3] = {}, up[3] = {};
    Vec2 mousePos{0}, mouseDelta{0}, scroll{0};
    bool mousePresent = false;
    // A touch that ended or was canceled stays listed for the rest of that frame, so that readers
    // can see its last phase.
    std::vector<Touch> touches;
    bool emulatedTouch = false;  // touch kMouseFinger comes from the mouse
    // Meaningful only while primaryActive is true; it isn't cleared when the finger lifts.
    int primaryFinger = -1;      // the finger that drives mouse button 0
    bool primaryActive = false;
    std::set<int> keysHeld, keysDown, keysUp;
    bool backLeaves = false, simTouches = true, simMouse = true;
    // Negative until a first tap has ended, which keeps CountTap from comparing with a tap that
    // never was.
    double lastTapEnd = -1;
    Vec2 lastTapPos{0};
    int lastTapCount = 0;
    std::set<std::string> warnedAxes;

    void Step() override { Commit(); }
    // Assigns over the same object, so the pointer given to the engine stays valid. Queued events,
    // settings and the list of warned axes go back to their defaults too.
    void Reset() override { *this = InputSystem(); }

    // Skips finished touches because a finger can lift and land again within one frame; the list
    // then holds two entries with its id, and later events belong to the live one.
    Touch* FindTouch(int finger) {
        for (Touch& t : touches)
            if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
        return nullptr;
    }

    // A positive count from the device wins. Otherwise the press is compared with the end of the
    // last tap: after one ending at 2.00 s, a press at 2.30 s and 20 pixels away gives 2, while
    // one at 2.40 s gives 1. The clock is read when the event is applied, not when it was fed.
    int CountTap(Vec2 pos, int given) {
        const double now = Time::unscaledTimeAsDouble();
        int n = given;
        if (n <= 0) {
            bool near = lastTapEnd >= 0 && now - lastTapEnd <= Input::kMultiTapSeconds &&
                        glm::length(pos - lastTapPos) <= Input::kMultiTapPixels;
            n = near ? lastTapCount + 1 : 1;
        }
        lastTapCount = n;
        return n;
    }
    void TapEnded(Vec2 pos) {
        lastTapEnd = Time::unscaledTimeAsDouble();
        lastTapPos = pos;
    }

    // Adds up, so that several moves in one frame sum: 10 to 14 to 20 gives a delta of 10.
    void MoveMouse(Vec2 pos) {
        mouseDelta += pos - mousePos;
        mousePos = pos;
    }
    // A touch that began this frame keeps Began even when it moves, so the game doesn't miss its
    // start.
    static void MoveTouch(Touch& t, Vec2 pos) {
        t.deltaPosition += pos - t.position;
        t.position = pos;
        if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
    }

    // A release of a pointer or key that went down in this same commit waits for the next frame.
    static int Key(const Event& e) {
        // Puts buttons, fingers and keys in separate number ranges so that they can share one
        // list: button 0 is 1000, finger 0 is 1048576, Escape is 27. Back uses the plain key code,
        // so the Escape KeyUp that follows matches it.
        switch (e.type) {
            case Event::MouseDown: case Event::MouseUp: return 1000 + e.id;
            case Event::TouchDown: case Event::TouchUp: case Event::TouchCancel: return 1 << 20 | (e.id & 0xFFFFF);
            case Event::KeyDown: case Event::KeyUp: case Event::Back: return e.id;
            default: return -1;
        }
    }

    void Commit() {
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        // Must come after the erase and before new events: once the mouse's touch has ended, later
        // mouse moves have no touch to carry along.
        if (emulatedTouch && !FindTouch(kMouseFinger)) emulatedTouch = false;
        for (Touch& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vec2(0);
        }
        for (int b = 0; b < 3; ++b) down[b] = up[b] = false;
        mouseDelta = scroll = Vec2(0);
        keysDown.clear();
        keysUp.clear();

        // Keys of the presses that took effect in this Commit; their releases must wait.
        std::vector<int> pressed;
        size_t i = 0;
        for (; i < queue.size(); ++i) {
            // A reference into the queue, so nothing that Apply calls may push an event.
            const Event& e = queue[i];
            const bool release = e.type == Event::MouseUp || e.type == Event::TouchUp ||
                                 e.type == Event::TouchCancel || e.type == Event::KeyUp;
            // Stops the whole queue instead of skipping one event, which keeps the order. A double
            // click fed at once takes three frames: down; up and down again; up.
            if (release && std::find(pressed.begin(), pressed.end(), Key(e)) != pressed.end()) break;
            // It would release whatever was just pressed, so it waits after any press.
            if (e.type == Event::ReleaseAll && !pressed.empty()) break;
            // A repeated KeyDown for a held key returns false and isn't listed, so its KeyUp can
            // still apply in this frame.
            if (Apply(e)) pressed.push_back(Key(e));
        }
        queue.erase(queue.begin(), queue.begin() + static_cast<long>(i));
    }

    // Returns true for a press that took effect.
    bool Apply(const Event& e) {
        switch (e.type) {
            case Event::MouseDown: {
                mousePresent = true;
                // The range check guards the three-element arrays. A second press of a held button
                // is dropped, also when a finger is what holds button 0.
                if (e.id < 0 || e.id > 2 || held[e.id]) return false;
                MoveMouse(e.pos);
                held[e.id] = down[e.id] = true;
                if (e.id == 0 && simTouches && touches.empty()) {
                    touches.push_back({kMouseFinger, e.pos, Vec2(0), CountTap(e.pos, e.count), TouchPhase::Began});
                    emulatedTouch = true;
                }
                return true;
            }
            case Event::MouseUp:
                mousePresent = true;
                if (e.id < 0 || e.id > 2 || !held[e.id]) return false;
                MoveMouse(e.pos);
                held[e.id] = false;
                up[e.id] = true;
                if (e.id == 0 && emulatedTouch) {
                    if (Touch* t = FindTouch(kMouseFinger)) {
                        // Takes the release position first, so the touch's last frame includes the
                        // final movement.
                        MoveTouch(*t, e.pos);
                        t->phase = TouchPhase::Ended;
                    }
                    TapEnded(e.pos);
                }
                return false;
            case Event::MouseMove:
                mousePresent = true;
                MoveMouse(e.pos);
                if (emulatedTouch)
                    if (Touch* t = FindTouch(kMouseFinger)) MoveTouch(*t, e.pos);
                return false;
            case Event::Wheel: scroll += e.pos; return false;
            case Event::TouchDown: {
                if (FindTouch(e.id)) return false;
                touches.push_back({e.id, e.pos, Vec2(0), CountTap(e.pos, e.count), TouchPhase::Began});
                // A finger becomes primary only at its own touch down. When the primary finger
                // lifts, another one still on the screen doesn't take over.
                if (simMouse && !primaryActive && !held[0]) {
                    primaryFinger = e.id;
                    primaryActive = true;
                    MoveMouse(e.pos);
                    held[0] = down[0] = true;
                }
                return true;
            }
            case Event::TouchMove:
                if (Touch* t = FindTouch(e.id)) {
                    MoveTouch(*t, e.pos);
                    if (primaryActive && e.id == primaryFinger) MoveMouse(e.pos);
                }
                return false;
            case Event::TouchUp:
            case Event::TouchCancel:
                if (Touch* t = FindTouch(e.id)) {
                    if (e.type == Event::TouchUp) {
                        MoveTouch(*t, e.pos);
                        t->phase = TouchPhase::Ended;
                        TapEnded(e.pos);
                    } else {
                        // A cancel carries no real position (the feeder passes zero), so neither
                        // the touch nor the mouse moves, and it doesn't count as the end of a tap.
                        t->phase = TouchPhase::Canceled;
                    }
                    if (primaryActive && e.id == primaryFinger) {
                        primaryActive = false;
                        if (e.type == Event::TouchUp) MoveMouse(e.pos);
                        held[0] = false;
                        up[0] = true;
                    }
                }
                return false;
            case Event::KeyDown:
            case Event::Back:
                // Comes before the held check, so the request goes out even when Escape is already
                // down. A desktop Escape arrives as KeyDown and skips this.
                if (e.type == Event::Back && backLeaves) Application::Quit();
                if (!keysHeld.insert(e.id).second) return false;
                keysDown.insert(e.id);
                return true;
            case Event::KeyUp:
                if (keysHeld.erase(e.id)) keysUp.insert(e.id);
                return false;
            // Touches end as Canceled, not Ended, and don't count as taps. A late release from the
            // device then finds nothing held and is ignored.
            case Event::ReleaseAll:
                for (int b = 0; b < 3; ++b)
                    if (held[b]) {
                        held[b] = false;
                        up[b] = true;
                    }
                for (Touch& t : touches)
                    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
                primaryActive = false;
                for (int k : keysHeld) keysUp.insert(k);
                keysHeld.clear();
                return false;
        }
        return false;
    }
};

InputSystem& S() { return InputSystem::Get(); }
void Push(Event e) { S().queue.push_back(e); }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

// ---- Reading ----------------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// Returns a copy. The touch for a bad index has the default phase Began, so check the index
// against touchCount instead of the result.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
// A reference to the live list, which the next Commit changes; copy it to keep it longer.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
Vec2 Input::mousePosition() { return S().mousePos; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }
bool Input::GetKey(KeyCode k) { return S().keysHeld.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp.count(static_cast<int>(k)) > 0; }

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse ScrollWheel") return S().scroll.y * 0.1f;
    if (name == "Mouse X") return S().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return S().mouseDelta.y * 0.1f;
    // insert reports true only for a name not seen before, which limits the warning to one per
    // name until a Reset.
    if (S().warnedAxes.insert(std::string(name)).second)
        QV_LOG_WARN("input axis \"%.*s\" is not defined; it reads 0", static_cast<int>(name.size()), name.data());
    return 0;
}

bool Input::backButtonLeavesApp() { return S().backLeaves; }
void Input::backButtonLeavesApp(bool leaves) { S().backLeaves = leaves; }
bool Input::simulateTouchesWithMouse() { return S().simTouches; }
void Input::simulateTouchesWithMouse(bool on) { S().simTouches = on; }
bool Input::simulateMouseWithTouches() { return S().simMouse; }
void Input::simulateMouseWithTouches(bool on) { S().simMouse = on; }

// ---- Feeding ----------------------------------------------------------------------------------

void InputFeed::MouseDown(int button, Vec2 p, int clicks) { Push({Event::MouseDown, button, p, clicks}); }
void InputFeed::MouseUp(int button, Vec2 p) { Push({Event::MouseUp, button, p, 0}); }
void InputFeed::MouseMove(Vec2 p) { Push({Event::MouseMove, 0, p, 0}); }
void InputFeed::Wheel(Vec2 notches) { Push({Event::Wheel, 0, notches, 0}); }
void InputFeed::TouchDown(int finger, Vec2 p, int tapCount) { Push({Event::TouchDown, finger, p, tapCount}); }
void InputFeed::TouchMove(int finger, Vec2 p) { Push({Event::TouchMove, finger, p, 0}); }
void InputFeed::TouchUp(int finger, Vec2 p) { Push({Event::TouchUp, finger, p, 0}); }
void InputFeed::TouchCancel(int finger) { Push({Event::TouchCancel, finger, Vec2(0), 0}); }
void InputFeed::KeyDown(KeyCode k) { Push({Event::KeyDown, static_cast<int>(k), Vec2(0), 0}); }
void InputFeed::KeyUp(KeyCode k) { Push({Event::KeyUp, static_cast<int>(k), Vec2(0), 0}); }
// The press makes the release wait, so Escape reads as held for one frame; if it was already held,
// the release applies at once.
void InputFeed::BackButton() {
    Push({Event::Back, static_cast<int>(KeyCode::Escape), Vec2(0), 0});
    Push({Event::KeyUp, static_cast<int>(KeyCode::Escape), Vec2(0), 0});
}
void InputFeed::ReleaseAll() { Push({Event::ReleaseAll, 0, Vec2(0), 0}); }

}  // namespace qv
