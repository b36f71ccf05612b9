/*
 * Lays out the battle's skill buttons and strength bar on one canvas and hands their parts to the
 * objects that run them. The slots and buttons go into the UIManager, the cooldown overlays into
 * the skill manager's states, and the segments and edge rectangles into the returned SkillHud. A
 * click goes from a button straight to SkillManager::Cast. The buttons have to be built before the
 * edge list is gathered, because that list is read back from the UIManager's heroSkill.
 */
#include "content/skill_hud.h"

#include <string>

#include "battle/progress_bar.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "content/building_models.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/fit_width.h"
#include "shell/skill_bar.h"
#include "shell/ui_manager.h"

namespace qv::content {
namespace {

// Comet, snowflake, lightning, shield... one glyph per skill, by skill index.
const char* const kIcons[9] = {"\xE2\x8F\xA9",  "\xE2\x98\x84\xEF\xB8\x8F", "\xE2\x9A\xA1", "\xF0\x9F\x9B\xA1\xEF\xB8\x8F",
                               "\xF0\x9F\x90\x8C", "\xE2\x9D\x84\xEF\xB8\x8F", "\xE2\x9C\xA8", "\xF0\x9F\x91\xA5",
                               "\xF0\x9F\x91\xBB"};
// Indexed by skill like kIcons, so the two arrays must keep the same order and length.
const Color kRims[9] = {Color::Hex(0x2f80ed), Color::Hex(0xe74c3c), Color::Hex(0x3d5af1),
                        Color::Hex(0xd4a017), Color::Hex(0x6c5ce7), Color::Hex(0x48b1d8),
                        Color::Hex(0x9b59b6), Color::Hex(0x27ae60), Color::Hex(0x2d3436)};
// Serves both as the painted size in pixels and as the laid-out size, so face, shade and slot stay
// matched when it changes.
constexpr int kButton = 120;

// Both anchors go to one point, which makes sizeDelta the actual size; with the anchors apart it
// would be added to the stretched width instead.
RectTransform* Rect(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
    auto* r = go->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->pivot(pivot);
    r->sizeDelta(size);
    r->anchoredPosition(at);
    return r;
}

// Expects i from 0 to 8, the range of both tables. The disc's gradient starts at the rim colour
// mixed with 40 % white and ends at the rim colour itself: a red of 0.5 starts at 0.7.
std::shared_ptr<Sprite> SkillFace(int i) {
    return paint::MakeSprite("skill-" + std::to_string(i), kButton, kButton, [i](paint::Canvas& c) {
        const Vec2 mid(kButton / 2.f);
        const Color rim = kRims[i];
        paint::Disc(c, mid, kButton / 2.f - 2,
                    paint::Brush::Gradient(Color(rim.r * 0.6f + 0.4f, rim.g * 0.6f + 0.4f, rim.b * 0.6f + 0.4f), rim)
                        .Outline(Color::Hex(0xfff3c4), 5));
        // A 76-pixel square inset by 22 on each side, which centres the glyph: 22 + 76 + 22 = 120.
        paint::Emoji(c, kIcons[i], {22, 22, kButton - 44.f, kButton - 44.f});
    });
}

// One sprite is shared by the overlays. Its radius of 58 equals that of the button's disc, so the
// corners outside the disc stay clear.
std::shared_ptr<Sprite> Shade() {
    static auto s = paint::MakeSprite("skill-cooldown", kButton, kButton, [](paint::Canvas& c) {
        paint::Disc(c, Vec2(kButton / 2.f), kButton / 2.f - 2, paint::Brush::Solid(Color(0, 0, 0, 0.62f)));
    });
    return s;
}

std::shared_ptr<Sprite> Track() {
    static auto s = paint::MakePanel("strength-track", 64, 32, 12,
                                     paint::Brush::Gradient(Color::Hex(0x3a2f25), Color::Hex(0x1d1712))
                                         .Outline(Color::Hex(0xe8c873), 3));
    return s;
}

// The strength bar lies in the top bar's first row, between the three buttons and the income; its
// segments are laid out for their full length and the row stretches them to the room there is.
constexpr float kStrengthLeft = 360, kStrengthRight = 328;

GameObject* BuildStrengthBar(Transform* canvas, std::array<ProgressBar*, 4>& segments) {
    GameObject* frame = GameObject::Create("strength", canvas);
    auto* box = Rect(frame, Vec2(0, 1), Vec2(0.5f, 1), Vec2(0, ProgressBar::kHeight + 20), Vec2(0, -16));
    box->SetAnchors(Vec2(0, 1), Vec2(1, 1));
    // With the anchors at the left and right ends, the width is the canvas's less 688. Moving the
    // centre right by 16 then splits that unevenly: on a 1920-wide canvas the frame is 1232 wide
    // and runs from 360 to 1592, which leaves 328 on the right.
    box->sizeDelta(Vec2(-(kStrengthLeft + kStrengthRight), ProgressBar::kHeight + 20));
    box->anchoredPosition(Vec2((kStrengthLeft - kStrengthRight) / 2, -16));
    auto* back = frame->AddComponent<Image>();
    back->sprite = Track();
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    GameObject* row = GameObject::Create("segments", frame->transform());
    Rect(row, Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(ProgressBar::kLength, ProgressBar::kHeight), Vec2(12, 0));
    auto* fit = row->AddComponent<FitWidth>();
    fit->length = ProgressBar::kLength;
    fit->inset = 12;
    // Bottom to top: blue, red, green, yellow; all anchored at the left end. They start empty and fill
    // in from there once the battle runs; a full-length start would show a bar of yellow alone while
    // the battle waits for its first tap.
    for (Team team : {Team::blue, Team::red, Team::green, Team::yellow}) {
        // A segment knows its team by its name.
        GameObject* seg = GameObject::Create(ColourName(team), row->transform());
        // The pivot sits at the left end, so a segment grows to the right when it is given a
        // length.
        Rect(seg, Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0, ProgressBar::kHeight), Vec2(0, 0));
        auto* img = seg->AddComponent<Image>();
        img->color = TeamColor(ColourName(team));
        img->raycastTarget = false;
        // Stored by team index, which keeps the array's order independent of the loop's drawing
        // order.
        segments[TeamIndex(team)] = seg->AddComponent<ProgressBar>();
    }
    return frame;
}

// Needs a valid ui; skills may be null, and then the buttons are still built but a click casts
// nothing.
void BuildSkillButtons(Transform* canvas, UIManager* ui, SkillManager* skills) {
    GameObject* bar = GameObject::Create("skills", canvas);
    Rect(bar, Vec2(0, 0), Vec2(0, 0), Vec2(3 * (kButton + 24), kButton + 24), Vec2(40, 36));
    for (int k = 0; k < 3; ++k) {
        GameObject* slot = GameObject::Create("slot" + std::to_string(k), bar->transform());
        // Cells are 144 wide with the slot in the middle, so the centres fall at 72, 216 and 360
        // inside a bar of 432.
        Rect(slot, Vec2(0, 0.5f), Vec2(0.5f), Vec2(kButton), Vec2(kButton / 2.f + 12 + k * (kButton + 24.f), 0));
        ui->pos.emplace_back(slot);
    }
    // The listeners hold this Ref instead of the raw pointer, so a click that comes after the
    // manager is gone finds null and does nothing.
    Ref<SkillManager> caster(skills);
    for (Skill skill : kSkills) {
        const size_t i = SkillIndex(skill);
        GameObject* b = GameObject::Create(SkillName(skill), bar->transform());
        // The buttons start stacked on the first slot's centre, which goes unseen because they are
        // switched off below.
        Rect(b, Vec2(0, 0.5f), Vec2(0.5f), Vec2(kButton), Vec2(kButton / 2.f + 12, 0));
        b->AddComponent<Image>()->sprite = SkillFace(i);
        b->AddComponent<Button>()->onClick.AddListener([caster, skill] {
            if (SkillManager* s = caster.get()) s->Cast(skill);
        });
        GameObject* cd = GameObject::Create("cooldown", b->transform());
        Rect(cd, Vec2(0.5f), Vec2(0.5f), Vec2(kButton), Vec2(0));
        auto* shade = cd->AddComponent<Image>();
        shade->sprite = Shade();
        // A radial fill can show a share of the disc, so the overlay can sweep round as a cooldown
        // runs.
        shade->type = ImageType::Filled;
        shade->fillMethod = FillMethod::Radial360;
        shade->fillOrigin = 2;
        // The overlay lies over its button, and as a raycast target it would take the button's
        // taps.
        shade->raycastTarget = false;
        // Switched off separately from the button, so showing the button later does not bring up a
        // cooldown with it.
        cd->SetActive(false);
        if (skills) skills->State(skill).skillImage = shade;
        b->SetActive(false);
        ui->heroSkill[i] = b;
    }
}

}  // namespace

// Without a ui nothing is built, and the result has a null root, null segments and an empty edge
// list, which callers have to allow for.
SkillHud BuildSkillHud(UIManager* ui, SkillManager* skills) {
    SkillHud hud;
    if (!ui) return hud;
    GameObject* root = GameObject::Create("SkillHud");
    hud.root = root;
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 5;
    canvas->matchWidthOrHeight = 0.5f;
    root->AddComponent<RectTransform>();
    hud.edge.emplace_back(BuildStrengthBar(root->transform(), hud.segments)->GetComponent<RectTransform>());
    BuildSkillButtons(root->transform(), ui, skills);
    for (const Ref<GameObject>& b : ui->heroSkill)
        if (GameObject* button = b.get()) hud.edge.emplace_back(button->GetComponent<RectTransform>());
    // Added last, when the slots and buttons are in place, so the component finds them even if it
    // looks as soon as it is added.
    ui->gameObject()->AddComponent<SkillBar>();
    return hud;
}

}  // namespace qv::content
