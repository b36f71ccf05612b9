/*
 * Lists the live interface as JSON. UiDumpJson walks the scene from its root objects, Walk adds an
 * entry for a rectangle under a canvas and then recurses into the children, and WriteUiDump puts
 * the same text in a file.
 */
#include "app/ui_dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace qv::app {
namespace {

// Parents are listed before their children. An inactive or dying object hides its whole subtree,
// while one without a rectangle is just left out and its children are still visited. Siblings with
// equal names get equal paths.
void Walk(Transform* t, const std::string& parentPath, bool underCanvas, nlohmann::json& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    const std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
    // Once a canvas is met, the flag stays true for everything below it.
    underCanvas = underCanvas || go->GetComponent<Canvas>();
    auto* rect = go->GetComponent<RectTransform>();
    if (underCanvas && rect) {
        nlohmann::json e;
        e["path"] = path;
        const Text* text = go->GetComponent<Text>();
        e["text"] = text && text->enabled() ? nlohmann::json(text->text) : nlohmann::json(nullptr);
        bool pressable = false;
        for (const Selectable* s : go->GetComponents<Selectable>()) pressable = pressable || s->IsInteractable();
        e["interactable"] = pressable;
        // Inherited fade and own colour multiply: a fade of 0.5 over a graphic with alpha 0.8
        // gives 0.4.
        float alpha = InheritedFade(go).alpha;
        if (const Graphic* g = go->GetComponent<Graphic>()) alpha *= g->color.a;
        e["alpha"] = alpha;
        const Rect r = rect->screenRect();
        e["rect"] = {r.x, r.y, r.width, r.height};
        out.push_back(std::move(e));
    }
    for (Transform* c : t->children()) Walk(c, path, underCanvas, out);
}

}  // namespace

std::string UiDumpJson() {
    nlohmann::json out = nlohmann::json::array();
    for (GameObject* root : Engine::Get().roots()) Walk(root->transform(), "", false, out);
    return out.dump(1);
}

bool WriteUiDump(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << UiDumpJson() << "\n";
    // A failed open also ends here, since the write above is then skipped.
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace qv::app
