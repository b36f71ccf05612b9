#include "shell/adaptive.h"

#include "platform/core/screen.h"
#include "shell/self_adaption.h"

namespace qv {

Ref<Adaptive> Adaptive::_Adaption;

void Adaptive::Awake() { _Adaption = this; }

void Adaptive::OnDestroy() {
    if (_Adaption.get() == this) _Adaption.reset();
}

float Adaptive::ScaleFor(int r) {
    switch (r) {
        case 60: return 1.08f;
        case 75: return 1.39f;
        case 70: case 71: return 1.3f;
        case 67: return 1.22f;
        case 80: return 1.49f;
        default: return 1.f;  // 0.56, 0.5, 0.45, 0.46, 0.49 and every shape not listed
    }
}

void Adaptive::Start() {
    const int r = SelfAdaption::AspectHundredths(Screen::width(), Screen::height());
    aspectRatio = static_cast<float>(r) / 100.f;
    // Depth keeps 1: a flat panel looks the same, and a zero would leave its transform without an
    // inverse, so taps could no longer find its buttons.
    const float k = ScaleFor(r);
    if (GameObject* panel = levelInformation.get()) panel->transform()->localScale(Vec3(k, k, 1));
}

}  // namespace qv
