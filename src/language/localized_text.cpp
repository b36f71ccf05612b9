/*
 * Keeps one language name for the whole interface and makes labels show the matching words.
 * SetCurrentLanguage stores the name first and then applies it to the labels under the engine's
 * roots; a label also applies itself on Awake, OnEnable and Set. Apply places the element for the
 * reading direction, then writes to its Text.
 */
#include "language/localized_text.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv {

std::string& LocalizedText::Current() {
    static std::string name = "English";
    return name;
}

const std::string& LocalizedText::CurrentLanguage() { return Current(); }

bool LocalizedText::RightToLeft() { return Current() == "Arabic"; }

bool LocalizedText::SetCurrentLanguage(std::string_view name) {
    if (name != "Chinese" && name != "English" && name != "Arabic") {
        QV_LOG_WARN("localization: unknown language %s; staying with %s", Quote(name).c_str(), Current().c_str());
        return false;
    }
    Current() = std::string(name);
    // Inactive panels are re-labelled too, so a panel opened later needs no catching up.
    for (GameObject* root : std::vector<GameObject*>(Engine::Get().roots()))
        for (LocalizedText* label : root->GetComponentsInChildren<LocalizedText>(true)) label->Apply();
    return true;
}

void LocalizedText::Awake() { Apply(); }

void LocalizedText::OnEnable() { Apply(); }

void LocalizedText::MirrorTo(bool rightToLeft) {
    // mirrored_ records the side the rectangle is on now, so repeated calls in one direction do
    // not flip it back.
    if (!mirrorLayout || mirrored_ == rightToLeft) return;
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) return;
    const Vec2 lo = r->anchorMin(), hi = r->anchorMax(), pivot = r->pivot(), at = r->anchoredPosition();
    // Left and right anchors trade places as they are mirrored: 0.1..0.4 becomes 0.6..0.9, keeping
    // the minimum below the maximum.
    r->SetAnchors(Vec2(1 - hi.x, lo.y), Vec2(1 - lo.x, hi.y));
    r->pivot(Vec2(1 - pivot.x, pivot.y));
    r->anchoredPosition(Vec2(-at.x, at.y));
    mirrored_ = rightToLeft;
}

void LocalizedText::Apply() {
    MirrorTo(RightToLeft());
    if (!target) target = GetComponent<Text>();
    Text* t = target.get();
    if (!t) return;
    const std::string& name = Current();
    const std::string& words = name == "Chinese" ? chinese : name == "Arabic" ? arabic : english;
    if (!words.empty()) t->text = words;
    t->rightToLeft = RightToLeft();
}

void LocalizedText::Set(std::string zh, std::string en, std::string ar) {
    chinese = std::move(zh);
    english = std::move(en);
    arabic = std::move(ar);
    Apply();
}

}  // namespace qv
