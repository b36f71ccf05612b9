/*
 * Animates single interface values through To, which gets a getter, a setter, a target and a
 * duration. Its values are Vec4, so a scalar travels in x, a position or size in x and y, and a
 * colour in all four. The lambdas hold a Ref instead of the raw pointer: once the element is gone
 * the getter gives zero and the setter does nothing. A null element yields an empty Tween.
 */
#include "platform/ui/ui_tweens.h"

namespace qv::Tweens {

Tween Fade(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    Ref<Graphic> r(g);
    return To(
        g, [r] { return Vec4(r ? r->color.a : 0.f, 0, 0, 0); },
        [r](const Vec4& v) {
            // Writes alpha alone, so a red, green or blue set elsewhere during the fade is kept.
            if (r) r->color.a = v.x;
        },
        Vec4(alpha, 0, 0, 0), duration);
}

Tween Fade(FadeGroup* group, float alpha, float duration) {
    if (!group) return {};
    Ref<FadeGroup> r(group);
    return To(
        group, [r] { return Vec4(r ? r->alpha : 0.f, 0, 0, 0); },
        [r](const Vec4& v) {
            if (r) r->alpha = v.x;
        },
        Vec4(alpha, 0, 0, 0), duration);
}

Tween ColorTo(Graphic* g, Color to, float duration) {
    if (!g) return {};
    Ref<Graphic> r(g);
    return To(
        g, [r] { return r ? Vec4(r->color.r, r->color.g, r->color.b, r->color.a) : Vec4(0); },
        [r](const Vec4& v) {
            // Alpha is written too, so a Fade running on the same graphic would compete for it.
            if (r) r->color = {v.x, v.y, v.z, v.w};
        },
        Vec4(to.r, to.g, to.b, to.a), duration);
}

Tween FillAmount(Image* img, float to, float duration) {
    if (!img) return {};
    Ref<Image> r(img);
    return To(
        img, [r] { return Vec4(r ? r->fillAmount : 0.f, 0, 0, 0); },
        [r](const Vec4& v) {
            if (r) r->fillAmount = v.x;
        },
        Vec4(to, 0, 0, 0), duration);
}

Tween AnchorPos(RectTransform* rect, Vec2 to, float duration) {
    if (!rect) return {};
    Ref<RectTransform> r(rect);
    return To(
        rect, [r] { return r ? Vec4(r->anchoredPosition(), 0, 0) : Vec4(0); },
        [r](const Vec4& v) {
            if (r) r->anchoredPosition(Vec2(v));
        },
        Vec4(to, 0, 0), duration);
}

Tween SizeDelta(RectTransform* rect, Vec2 to, float duration) {
    if (!rect) return {};
    Ref<RectTransform> r(rect);
    return To(
        rect, [r] { return r ? Vec4(r->sizeDelta(), 0, 0) : Vec4(0); },
        [r](const Vec4& v) {
            if (r) r->sizeDelta(Vec2(v));
        },
        Vec4(to, 0, 0), duration);
}

}  // namespace qv::Tweens
