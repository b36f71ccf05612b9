#pragma once
// Pointer events of the interface and the handler interfaces that components implement to get them.
// An event goes to the nearest object, from the element under the pointer up through its parents,
// that has a component implementing the handler.
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace qv {

/// One pointer's state as an event hands it over. Object pointers are valid during the call only.
struct PointerEventData {
    /// Finger id, or -1 for the mouse.
    int pointerId = -1;
    /// Pixels, origin bottom left.
    Vec2 position{0};
    /// Movement since the last frame.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    int clickCount = 1;
    /// Wheel notches (scroll events).
    Vec2 scrollDelta{0};
    /// The topmost element under the pointer.
    GameObject* pointerEnter = nullptr;
    /// The object that took the press.
    GameObject* pointerPress = nullptr;
    /// The object that takes the drag.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Press and release on the same object, without a drag in between that went elsewhere.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// The pointer went down on an object that takes drags (a drag may follow).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
/// The held pointer moved past the drag threshold.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Every frame in which a dragging pointer moved. Implementing it makes an object take drags.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// The wheel turned over the object.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace qv
