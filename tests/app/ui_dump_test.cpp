// The interface dump: what a test or a bug report reads of the screen.
#include "app/ui_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace qv::app {
namespace {

using UiDumpTest = test::EngineTest;

// The offset counts from the centre of the parent, because the helper leaves anchors and pivot at
// their defaults. The pixel rectangle checked at the end of the test depends on that.
GameObject* Element(const char* name, Transform* parent, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<RectTransform>();
    r->sizeDelta(size);
    r->anchoredPosition(pos);
    return go;
}

TEST_F(UiDumpTest, EveryActiveElementWithItsPathTextPressabilityAlphaAndRectangle) {
    Screen::SetSize(1920, 1080);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* home = Element("home", root->transform(), Vec2(1920, 1080), Vec2(0));
    home->AddComponent<FadeGroup>()->alpha = 0.5f;
    // The parent fills the 1920 x 1080 screen, so this box is centred at (960, 540 - 200) = (960,
    // 340) and its lower left corner is (960 - 200, 340 - 50) = (760, 290).
    GameObject* battle = Element("battle", home->transform(), Vec2(400, 100), Vec2(0, -200));
    battle->AddComponent<Image>()->color = Color(1, 1, 1, 0.8f);
    battle->AddComponent<Button>();
    GameObject* label = Element("Text", battle->transform(), Vec2(400, 100), Vec2(0));
    label->AddComponent<Text>()->text = "BATTLE \"1\"";
    GameObject* off = Element("off", home->transform(), Vec2(10), Vec2(0));
    off->AddComponent<Button>()->interactable = false;
    // An inactive element is left out of the dump, while "off", where only the button is disabled,
    // stays in it.
    Element("hidden", home->transform(), Vec2(10), Vec2(0))->SetActive(false);
    GameObject::Create("not-interface");  // no canvas above it
    Frames(1);

    const nlohmann::json dump = nlohmann::json::parse(UiDumpJson());
    ASSERT_TRUE(dump.is_array());
    // The list is compared in order: a parent comes before its children, and siblings follow in
    // order of creation. That order also gives the indexes used below: 2 is the battle button, 3
    // its label, 4 the disabled button.
    std::vector<std::string> paths;
    for (const auto& e : dump) paths.push_back(e["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/home", "Canvas/home/battle", "Canvas/home/battle/Text",
                                               "Canvas/home/off"}));
    const auto& b = dump[2];
    // An element with no Text of its own reports null; the label's text is not passed up to its
    // parent.
    EXPECT_TRUE(b["text"].is_null());
    EXPECT_TRUE(b["interactable"].get<bool>());
    EXPECT_NEAR(b["alpha"].get<float>(), 0.4f, 1e-5f) << "its own alpha times the group's";
    EXPECT_EQ(b["rect"], nlohmann::json({760, 290, 400, 100})) << "pixels, origin bottom left";
    EXPECT_EQ(dump[3]["text"], "BATTLE \"1\"");
    EXPECT_FALSE(dump[3]["interactable"].get<bool>()) << "a label takes no presses";
    EXPECT_FALSE(dump[4]["interactable"].get<bool>()) << "a switched-off button neither";
}

}  // namespace
}  // namespace qv::app
