#pragma once
// A screen-space canvas on a 1920 x 1080 screen, and elements placed by their pixel rectangles.
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace qv::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::SetSize(1920, 1080);
    }

public:
    /// An element whose rectangle, from its parent's lower-left corner, is `r` (canvas units).
    static RectTransform* Element(Component* parent, const char* name, Rect r) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(Vec2(0), Vec2(0));
        rt->pivot(Vec2(0));
        rt->sizeDelta(r.size());
        rt->anchoredPosition(r.min());
        return rt;
    }
    template <class T>
    static T* Add(Component* parent, const char* name, Rect r) {
        return Element(parent, name, r)->gameObject()->AddComponent<T>();
    }

protected:
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

}  // namespace qv::test
