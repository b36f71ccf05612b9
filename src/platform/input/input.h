#pragma once
// Touches, mouse, wheel and keys as the game reads them, frame by frame.
//
// Positions are pixels with (0, 0) at the bottom left of the screen. A backend (or a test script)
// feeds device events through InputFeed at any time; they take effect at the input point of the next
// frame. A press and its release never land in the same frame: a release that arrives in the frame of
// its press is held over to the next one, so a quick click is seen as held for one frame.
//
// By default a left-button mouse press also shows as touch 0 (so a desktop mouse plays like a finger,
// with the click count as tap count), and the first finger also drives mouse button 0 and the mouse
// position. Feed real devices only; the other view is derived here.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    /// Movement since the last frame, in pixels.
    Vec2 deltaPosition{0};
    /// Taps in quick succession at about the same place: 2 for a double tap.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the game uses; letters and digits are their lower-case ASCII codes.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    /// Also the Android back button.
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    A = 'a',
    Z = 'z',
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift = 304,
    LeftControl = 306,
    F1 = 282,
};

class Input {
public:
    static int touchCount();
    /// Touch i in finger order of arrival; an empty touch for a bad index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Mouse buttons: 0 left, 1 right, 2 middle. Held / went down this frame / went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    /// Wheel movement this frame in notches (y up is away from the user).
    static Vec2 mouseScrollDelta();
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// "Mouse ScrollWheel" (0.1 per notch), "Mouse X" and "Mouse Y" (0.1 per pixel moved this frame);
    /// any other name reads 0 with one log line.
    static float GetAxis(std::string_view name);

    /// The Android back button quits the application when this is set (the desktop Escape key never
    /// does).
    static bool backButtonLeavesApp();
    static void backButtonLeavesApp(bool leaves);
    /// A left-button mouse press shows as touch 0. Default on.
    static bool simulateTouchesWithMouse();
    static void simulateTouchesWithMouse(bool on);
    /// The first finger drives mouse button 0 and the mouse position. Default on.
    static bool simulateMouseWithTouches();
    static void simulateMouseWithTouches(bool on);
    /// Taps closer than this in time (seconds) and space (pixels) count up tapCount, when the feeder
    /// does not give a count.
    static constexpr double kMultiTapSeconds = 0.35;
    static constexpr float kMultiTapPixels = 40;
};

/// The device side: a backend or a test script calls these between frames.
class InputFeed {
public:
    /// A mouse button went down; `clicks` is the device's click count (2 for a double click), 0 to
    /// let Input count taps itself.
    static void MouseDown(int button, Vec2 position, int clicks = 0);
    static void MouseUp(int button, Vec2 position);
    static void MouseMove(Vec2 position);
    /// Wheel notches (y > 0 away from the user).
    static void Wheel(Vec2 notches);
    /// A finger touched; tapCount 0 lets Input count taps.
    static void TouchDown(int fingerId, Vec2 position, int tapCount = 0);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    /// The system took the touch away (a call came in).
    static void TouchCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    /// The Android back button: Escape down and up, and a quit request when backButtonLeavesApp.
    static void BackButton();
    /// The pointer left the window or the app lost focus: every held button, key and touch is let go.
    static void ReleaseAll();
};

}  // namespace qv
