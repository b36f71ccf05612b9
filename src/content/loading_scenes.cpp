/*
 * Builds two full-screen scenes out of code: a castle title with a spinner and a progress bar, and
 * a swords picture with a bar and a row of riders. Each builder calls AddSceneSurvivors, opens a
 * build scope, creates a screen canvas and hangs its own objects under it. Both bars come from one
 * helper, which takes the name for the fill, so the two scenes differ only in that name, the size
 * and the place. The component that drives a scene goes on the canvas root last, when the objects
 * below it already exist.
 */
#include "content/loading_scenes.h"

#include "content/menu_widgets.h"
#include "menu/fail_wait.h"
#include "menu/loading.h"
#include "menu/transition.h"
#include "menu/transitions.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"

namespace qv::content {
namespace {

std::shared_ptr<Sprite> BarTrack() {
    // Painted on the first call and kept in the static, so both scenes' bars share one sprite.
    static auto s = paint::MakePanel("loading-track", 64, 48, 20,
                                     paint::Brush::Gradient(Color::Hex(0x1c1408), Color::Hex(0x3a2a12))
                                         .Outline(Color::Hex(0xf2c66d), 4));
    return s;
}

std::shared_ptr<Sprite> BarFill() {
    static auto s = paint::MakeSprite("loading-fill", 512, 32, [](paint::Canvas& c) {
        paint::RoundedRect(c, {0, 0, 512, 32}, 14,
                           paint::Brush::Gradient(Color::Hex(0xfff1a8), Color::Hex(0xf08c1a)));
    });
    return s;
}

// The bar under `parent` with the fill and the label at the names the loading routines look for.
void ProgressBar(Transform* parent, const std::string& fillName, Vec2 size) {
    AddImage(parent->gameObject(), BarTrack());
    // The fill is 24 narrower and 20 lower than its frame: a bar of 1100 by 64 gets a fill of 1076
    // by 44, leaving a rim of 12 at the sides and 10 above and below.
    GameObject* fill = Node(fillName, parent, Vec2(0.5f), size - Vec2(24, 20));
    Image* img = AddImage(fill, BarFill(), Color::White(), false);
    // The sprite is 512 by 32, a flatter bar needs it stretched, so its own proportions must not
    // be kept.
    img->preserveAspect = false;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    // Starts empty; the fill shows nothing until its amount is raised.
    img->fillAmount = 0;
    Label("Text", parent, "", 40, Vec2(0.5f), Vec2(size.x, 60), Vec2(0, -size.y * 0.5f - 44),
          Color::Hex(0xfff4d6));
}

void Title(Transform* parent, Vec2 pos) {
    Picture("castle", parent, EmojiSprite(kIconCastle, 256), Vec2(0.5f), Vec2(240), pos + Vec2(0, 170));
    Label("title", parent, "QUORVANE", 132, Vec2(0.5f), Vec2(1400, 160), pos, Color::Hex(0xffe7a3));
}

}  // namespace

void BuildLoadingScene() {
    AddSceneSurvivors();
    // The scope needs a name: it then lasts until the function returns, while an unnamed temporary
    // would end on this line.
    Engine::BuildScope scope;
    GameObject* root = ScreenCanvas("Loading", 0);
    FullPicture("bg", root->transform(), Backdrop("loading-bg", Color::Hex(0x243b6b), Color::Hex(0x120d24)));
    Title(root->transform(), Vec2(0, 160));
    GameObject* spinner = Node("spinner", root->transform(), Vec2(0.5f), Vec2(110), Vec2(0, -90));
    AddImage(spinner, EmojiSprite(kIconHourglass, 128), Color::White(), false);
    spinner->AddComponent<FailWait>()->sheep = 0.8f;
    GameObject* progress = Node("Progress", root->transform(), Vec2(0.5f, 0), Vec2(1100, 64), Vec2(0, 230));
    ProgressBar(progress->transform(), "Fill", Vec2(1100, 64));
    root->AddComponent<Loading>();
}

void BuildTransitionScene() {
    AddSceneSurvivors();
    Engine::BuildScope scope;
    GameObject* root = ScreenCanvas("Transition", 0);
    GameObject* bg =
        FullPicture("bg", root->transform(), Backdrop("transition-bg", Color::Hex(0x7a4a22), Color::Hex(0x2a160a)))
            ->gameObject();
    Picture("swords", bg->transform(), EmojiSprite(kIconSwords, 256), Vec2(0.5f), Vec2(300), Vec2(0, 120));
    GameObject* logoBg = Node("logoBg", bg->transform(), Vec2(0.5f, 0), Vec2(1000, 60), Vec2(0, 260));
    ProgressBar(logoBg->transform(), "logo", Vec2(1000, 60));

    // A charge of riders crosses the screen while the level gets ready.
    GameObject* riders = Node("riders", root->transform(), Vec2(0, 0.5f), Vec2(600, 140), Vec2(-320, -120));
    // The riders stand at x -220, -70, 80 and 230, and the odd ones 26 higher, so the row looks
    // uneven.
    for (int i = 0; i < 4; ++i)
        Picture("rider" + std::to_string(i), riders->transform(), EmojiSprite(kIconHorse, 128), Vec2(0.5f), Vec2(120),
                Vec2(-220 + i * 150.f, (i % 2) * 26.f));
    // The width is read once, while the scene is built: a screen 1920 wide gives 2620.
    riders->AddComponent<Transitions>()->pos = static_cast<float>(Screen::width()) + 700;

    GameObject* cover = Node("transition", root->transform(), Vec2(0.5f), Vec2(220));
    AddImage(cover, DiscSprite(), Color::Hex(0x10182b), false);
    // At scale zero the disc is there but covers nothing until it is scaled up.
    cover->transform()->localScale(Vec3(0));
    auto* t = root->AddComponent<Transition>();
    t->transition = cover;
}

}  // namespace qv::content
