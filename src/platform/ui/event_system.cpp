#include "platform/ui/event_system.h"

#include <map>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_walk.h"

namespace qv {

namespace {

struct PointerState {
    Ref<GameObject> press, drag, enter;
    Vec2 pressPosition{0}, last{0};
    int clickCount = 1;
    bool dragging = false, eligibleForClick = false;
};

// What a layout reads besides the objects the layout count follows: the screen, and the camera
// that world-space boards are seen through.
struct View {
    int width = 0, height = 0;
    Handle camera{};
    bool orthographic = false;
    float size = 0, fov = 0, nearClip = 0, farClip = 0;
    bool operator==(const View&) const = default;

    static View Now() {
        View v;
        v.width = Screen::width();
        v.height = Screen::height();
        if (const Camera* c = Camera::main()) {
            v.camera = c->handle();
            v.orthographic = c->orthographic;
            v.size = c->orthographicSize;
            v.fov = c->fieldOfView;
            v.nearClip = c->nearClipPlane;
            v.farClip = c->farClipPlane;
        }
        return v;
    }
};

// The layout hit tests share: made by the first test that needs one, kept while nothing it read
// changed, from frame to frame, and made again canvas by canvas. Hit tests read the places and the
// raycast flags, which the layout count follows; the colours it lists are not counted and stay as they
// were at the walk of their canvas.
struct SharedLayout {
    std::vector<ui_detail::Node> nodes;
    bool made = false;
    uint64_t version = 0;
    View view;
    ui_detail::CanvasWalks canvases;  // a canvas in which nothing changed is not walked again
};

struct Routing {
    std::vector<ui_detail::Node> nodes;  // the layout the routing of this frame's pointers uses
    std::map<int, PointerState> pointers;
    SharedLayout shared;
};
Routing& R() {
    static Routing r;
    return r;
}

const std::vector<ui_detail::Node>& Layout() {
    SharedLayout& s = R().shared;
    const Engine& e = Engine::Get();
    const View view = View::Now();
    if (s.made && s.version == e.layoutVersion() && s.view == view) return s.nodes;
    ui_detail::Walk(s.nodes, &s.canvases);
    // Counted after the walk: placing the canvases for the screen is part of it.
    s.version = e.layoutVersion();
    s.view = view;
    s.made = true;
    return s.nodes;
}

// The nearest object, from `go` up, with an enabled component implementing H.
template <class H>
GameObject* HandlerOwner(GameObject* go, H** handler = nullptr) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
            if (auto* h = ComponentAs<H>(c.get())) {
                if (handler) *handler = h;
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

// Calls H's method on the first enabled component of `go` that implements it.
template <class H, class F>
bool Send(GameObject* go, F&& call) {
    if (!go) return false;
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        if (auto* h = ComponentAs<H>(c)) {
            call(*h);
            return true;
        }
    }
    return false;
}

GameObject* Topmost(Vec2 p) {
    auto& nodes = R().nodes;
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto& n = nodes[i];
        if (n.raycast && n.graphic && !n.graphic->IsPendingDestroy() && ui_detail::Contains(n, p))
            return n.graphic->gameObject();
    }
    return nullptr;
}

PointerEventData Data(const PointerState& s, int id, Vec2 pos, Vec2 delta) {
    PointerEventData e;
    e.pointerId = id;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.clickCount = s.clickCount;
    e.pointerEnter = s.enter.get();
    e.pointerPress = s.press.get();
    e.pointerDrag = s.drag.get();
    e.dragging = s.dragging;
    e.eligibleForClick = s.eligibleForClick;
    return e;
}

void Process(EventSystem& es, int id, bool down, bool up, Vec2 pos, int clicks) {
    PointerState& s = R().pointers[id];
    GameObject* over = Topmost(pos);
    s.enter = over;
    if (down) {
        s = PointerState{};
        s.enter = over;
        s.pressPosition = s.last = pos;
        s.clickCount = clicks;
        s.eligibleForClick = true;
        Selectable* sel = nullptr;
        GameObject* selOwner = HandlerOwner<Selectable>(over, &sel);
        if (selOwner != EventSystem::currentSelectedGameObject()) EventSystem::SetSelectedGameObject(nullptr);
        GameObject* press = HandlerOwner<IPointerDownHandler>(over);
        if (press) {
            auto e = Data(s, id, pos, Vec2(0));
            Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        } else {
            press = HandlerOwner<IPointerClickHandler>(over);
        }
        s.press = press;
        s.drag = HandlerOwner<IDragHandler>(over);
        if (GameObject* d = s.drag.get()) {
            auto e = Data(s, id, pos, Vec2(0));
            Send<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) {
                h.OnInitializePotentialDrag(e);
            });
        }
        (void)es;
        return;
    }
    const Vec2 delta = pos - s.last;
    s.last = pos;
    if (GameObject* d = s.drag.get(); d && !s.dragging && delta != Vec2(0) &&
                                      glm::length(pos - s.pressPosition) >= EventSystem::pixelDragThreshold) {
        s.dragging = true;
        auto e = Data(s, id, pos, delta);
        Send<IBeginDragHandler>(d, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag taken by another object (a list under a button) cancels the press.
        if (GameObject* p = s.press.get(); p && p != s.drag.get()) {
            auto pe = Data(s, id, pos, delta);
            Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(pe); });
            s.press.reset();
            s.eligibleForClick = false;
        }
    }
    if (GameObject* d = s.drag.get(); d && s.dragging && delta != Vec2(0)) {
        auto e = Data(s, id, pos, delta);
        Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
    }
    if (!up) return;
    PointerState done = s;
    R().pointers.erase(id);
    if (GameObject* p = done.press.get()) {
        auto e = Data(done, id, pos, delta);
        Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickOwner = HandlerOwner<IPointerClickHandler>(Topmost(pos));
        if (done.eligibleForClick && clickOwner == done.press.get() && clickOwner) {
            auto ce = Data(done, id, pos, delta);
            Send<IPointerClickHandler>(clickOwner, [&](IPointerClickHandler& h) { h.OnPointerClick(ce); });
        }
    }
    if (GameObject* d = done.drag.get(); d && done.dragging) {
        auto e = Data(done, id, pos, delta);
        e.dragging = false;
        Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem* s = [] {
        auto* p = new EventSystem();
        Engine::Get().RegisterSystem(Phase::Pointer, p);
        return p;
    }();
    return *s;
}

void EventSystem::Step() {
    const bool mouse = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    const bool wheel = Input::mouseScrollDelta() != Vec2(0);
    if (Input::touchCount() == 0 && !mouse && !wheel && R().pointers.empty()) return;  // nothing to route
    // A copy: handlers may change the interface, and this frame's routing keeps its first layout.
    R().nodes = Layout();
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            bool down = t.phase == TouchPhase::Began;
            bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            if (!down && !R().pointers.count(t.fingerId)) continue;
            Process(*this, t.fingerId, down, up, t.position, t.tapCount);
        }
    } else if (mouse) {
        bool down = Input::GetMouseButtonDown(0);
        if (down || R().pointers.count(-1))
            Process(*this, -1, down, Input::GetMouseButtonUp(0), Input::mousePosition(), 1);
    }
    if (wheel) {
        IScrollHandler* h = nullptr;
        if (HandlerOwner<IScrollHandler>(Topmost(Input::mousePosition()), &h)) {
            PointerEventData e;
            e.position = Input::mousePosition();
            e.scrollDelta = Input::mouseScrollDelta();
            h->OnScroll(e);
        }
    }
}

void EventSystem::Reset() {
    R().nodes.clear();
    R().pointers.clear();
    R().shared = {};
    selected_.reset();
}

bool EventSystem::IsPointerOverGameObject() {
    Vec2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return !RaycastAll(p).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId < 0) return !RaycastAll(Input::mousePosition()).empty();
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    return false;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 p) {
    // The caller may have moved or shown elements since the input point: the layout is made again
    // when it did.
    const std::vector<ui_detail::Node>& nodes = Layout();
    std::vector<GameObject*> out;
    for (size_t i = nodes.size(); i-- > 0;) {
        const auto& n = nodes[i];
        if (n.raycast && ui_detail::Contains(n, p)) out.push_back(n.graphic->gameObject());
    }
    return out;
}

GameObject* EventSystem::currentSelectedGameObject() { return Get().selected_.get(); }
void EventSystem::SetSelectedGameObject(GameObject* obj) { Get().selected_ = obj; }

}  // namespace qv
