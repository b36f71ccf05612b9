/*
 * Builds interface objects in code: each helper creates a game object, adds its RectTransform and
 * returns the object for the caller to fill.
 */
#include "platform/ui/ui_nodes.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace qv {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle keeps `size` whatever the parent's size; only
    // its position follows the parent.
    r->SetAnchors(anchor, anchor);
    r->pivot(Vec2(0.5f));
    r->sizeDelta(size);
    r->anchoredPosition(pos);
    return go;
}

GameObject* FullNode(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = 0.5f;
    root->AddComponent<RectTransform>();
    return root;
}

}  // namespace qv
