// The loading and transition screens: the bar and its label while the next scene loads, the hold
// on the full bar, and the scene each one lets in.
#include "menu/loading.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "menu/transition.h"
#include "platform/core/time.h"

namespace qv {
namespace {

class LoadingTest : public test::FlowTest {
protected:
    Ref<Image> bar;
    Ref<Text> label;
    Ref<GameObject> cover;

    // The bar and label at the paths the screen looks for; `screen` builds its component.
    template <class Screen>
    Screen* MakeScreen(const char* barPath, const char* barName) {
        Engine::BuildScope scope;
        // Each screen carries its own language holder, as the scenes do.
        GameObject::Create("Localization")->AddComponent<Localization>();
        GameObject* root = GameObject::Create("screen");
        Transform* parent = root->transform();
        std::string path = barPath;
        for (size_t at = 0; (at = path.find('/')) != std::string::npos; path = path.substr(at + 1))
            parent = GameObject::Create(path.substr(0, at), parent)->transform();
        bar = GameObject::Create(barName, parent)->AddComponent<Image>();
        label = GameObject::Create("Text", parent)->AddComponent<Text>();
        return root->AddComponent<Screen>();
    }

    struct Run {
        std::vector<std::string> labels;
        double fullAt = -1;     // game time at which the label first read the final text
        double activeAt = -1;   // game time at which the next scene became active
        float fillWhenFull = 0;
        float coverBefore = 0;  // the cover's scale on the last frame before the switch
    };
    Run StepUntilSceneChanges(int from, double limit = 10) {
        Run r;
        while (Time::timeAsDouble() < limit) {
            const float coverScale = cover ? cover->transform()->localScale().x : 0;
            Frames(1);
            if (SceneManager::GetActiveScene().buildIndex != from) {
                r.activeAt = Time::timeAsDouble();
                r.coverBefore = coverScale;
                break;
            }
            if (Text* t = label.get(); t && !t->text.empty()) {
                if (r.labels.empty() || r.labels.back() != t->text) r.labels.push_back(t->text);
                if (r.fullAt < 0 && t->text == LoadedText(Localization::Current())) {
                    r.fullAt = Time::timeAsDouble();
                    r.fillWhenFull = bar->fillAmount;
                }
            }
        }
        return r;
    }
};

TEST_F(LoadingTest, TheEnglishLabelCountsUpThenHoldsTheFullBarBeforeTheHub) {
    SceneManager::SetScene(0, "Loading", [this] { MakeScreen<Loading>("Progress/Fill", "Fill"); });
    SceneManager::LoadScene(0);
    const Run r = StepUntilSceneChanges(0);
    ASSERT_GT(r.labels.size(), 3u);
    for (size_t i = 0; i + 1 < r.labels.size(); ++i) EXPECT_EQ(r.labels[i].rfind("LOADING...(", 0), 0u) << r.labels[i];
    EXPECT_NE(std::find(r.labels.begin(), r.labels.end(), "LOADING...(45%)"), r.labels.end());
    EXPECT_EQ(r.labels.back(), "LOADING...(100%)");
    EXPECT_EQ(r.fillWhenFull, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_GE(r.activeAt - r.fullAt, 2.5 - 1e-6);
    EXPECT_LT(r.activeAt - r.fullAt, 2.5 + 1.5 / 60);
}

struct LabelCase {
    Language language;
    float progress;
    const char* loading;
    const char* loaded;
};

TEST_F(LoadingTest, LabelsInTheThreeLanguages) {
    const LabelCase cases[] = {
        {Language::EN, 0.45f, "LOADING...(45%)", "LOADING...(100%)"},
        {Language::CN, 0.675f, "加载中...(68%)", "加载中...(100%)"},
        {Language::AR, 0.225f, "جار التحميل...(23%)", "جار التحميل...(100%)"},
        {Language::EN, 0, "LOADING...(0%)", "LOADING...(100%)"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(LoadingText(c.language, c.progress), c.loading);
        EXPECT_EQ(LoadedText(c.language), c.loaded);
    }
}

struct LevelNameCase {
    const char* levelName;
    const char* loaded;
    bool warns;
};

TEST_F(LoadingTest, TheTransitionLoadsTheLevelNamedInThePlayerRecordBehindItsCover) {
    const LevelNameCase cases[] = {
        {"7", "7", false}, {"35", "35", false}, {"", "1", true}, {"36", "1", true}, {"3a", "1", true},
    };
    for (const LevelNameCase& c : cases) {
        SCOPED_TRACE(c.levelName);
        Engine::Get().Reset();
        warnings.clear();
        Survivors();
        Data().levelName = c.levelName;
        SceneManager::SetScene(2, "Transition", [this] {
            auto* t = MakeScreen<Transition>("bg/logoBg/logo", "logo");
            GameObject* c = GameObject::Create("transition", t->transform());
            c->transform()->localScale(Vec3(0));
            t->transition = c;
            cover = c;
        });
        SceneManager::LoadScene(2);
        const Run r = StepUntilSceneChanges(2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.loaded);
        EXPECT_EQ(r.labels.back(), "LOADING...(100%)");
        // The hold, then the cover's growth, and only then the level.
        EXPECT_GE(r.activeAt - r.fullAt, 2.5 + 0.5 - 1e-6);
        EXPECT_LT(r.activeAt - r.fullAt, 2.5 + 0.5 + 2.5 / 60);
        EXPECT_GT(r.coverBefore, Transition::kCoverScale * 0.9f);
        EXPECT_EQ(warnings.size(), c.warns ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qv
