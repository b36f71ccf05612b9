#pragma once
// Routes the pointer to the interface, once per frame at the input point (after Input): press,
// release and click go to the topmost element under the pointer that takes the pointer; drags go to
// the element that took the press's potential drag.
//
// Hit tests share one layout of the interface while nothing it reads has changed (Engine::layoutVersion,
// the screen and the main camera), within a frame and from one to the next.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_events.h"

namespace qv {

class EventSystem final : public System {
public:
    static EventSystem& Get();

    /// True when an element that takes the pointer lies under the mouse (or the first touch).
    static bool IsPointerOverGameObject();
    /// The same for one touch by finger id (-1: the mouse).
    static bool IsPointerOverGameObject(int pointerId);
    /// Elements that take the pointer under a screen point, topmost first. Valid for this call.
    static std::vector<GameObject*> RaycastAll(Vec2 screenPosition);
    /// The last pressed interactable control (a press elsewhere clears it).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* obj);
    /// Pixels a held pointer must move before a drag begins.
    static inline float pixelDragThreshold = 10;

    void Step() override;
    void Reset() override;

private:
    EventSystem() = default;
    Ref<GameObject> selected_;
};

}  // namespace qv
