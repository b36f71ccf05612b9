/*
 * Fills the achievement, daily and sign-in pop-ups and connects the progress code to the hub.
 * BuildMenuProgress is the way in: it installs the link through which progress code plays sounds
 * and pays rewards, creates the components that must exist in the scene, then fills the lists it
 * finds in the hub's fields. The pop-ups therefore have to be built first, since a list whose
 * field is still null is skipped. The rows and day buttons get their look here, while their
 * behaviour comes from the components attached to them.
 */
#include "content/menu_progress.h"

#include <map>
#include <string>

#include "content/menu_parts.h"
#include "language/localized_text.h"
#include "menu/main_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout.h"
#include "progress/achievement.h"
#include "progress/daily_tasks.h"
#include "progress/data_manager.h"
#include "progress/hub_link.h"
#include "progress/on_hook_income.h"
#include "progress/sign_in.h"
#include "progress/sign_in_btn.h"
#include "progress/store_keys.h"
#include "sound/audio_manager.h"

namespace qv::content {
namespace {

const Color kInk = kMenuInk;
const Color kCream = kMenuCream;
constexpr float kRowHeight = 124;

const char* kShardIcon = "\xF0\x9F\xA7\xA9";      // a piece: hero shards
const char* kBrickIcon = "\xF0\x9F\xA7\xB1";      // a brick: building shards
const char* kNotReadyIcon = "\xE2\x8F\xB3";       // an hourglass: no advertisement yet
const char* kAdIcon = "\xF0\x9F\x8E\xAC";         // a clapper: watch an advertisement

// Which currency each row pays, by the name of its triple-button picture: "d" diamonds, "b" building
// shards, "f" hero shards.
constexpr const char* kAchievementPays[6] = {"f", "b", "f", "d", "d", "b"};
constexpr const char* kDailyPays[6] = {"f", "d", "d", "d", "d", "d"};

// Any letter other than "d" or "b" falls through to the hero shard icon, so a mistyped entry in
// the tables above shows up as shards.
const char* IconOf(const std::string& pays) {
    return pays == "d" ? kIconDiamond : pays == "b" ? kBrickIcon : kShardIcon;
}

// The triple-button face of a currency; its name is the currency's letter.
std::shared_ptr<Sprite> TripleFace(const std::string& pays) {
    // One face is kept for each letter and reused by every row that pays that currency.
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    auto& s = made[pays];
    if (!s) {
        // Copies the gold panel before naming it, so the new name does not land on the sprite that
        // PanelLook handed out.
        s = std::make_shared<Sprite>(*PanelLook(Look::Gold));
        s->name = pays;
    }
    return s;
}

// The content arrays of the player record that the rows read: reward icons and triple faces.
void FillRecordPictures() {
    DataManager* d = DataManager::_dataManager.get();
    // Does nothing while there is no record, or when the pictures are already there. The size of
    // this one array stands for all four, which works because the loop below fills them in step.
    if (!d || d->achievementRewardTriple.size() == 6) return;
    // Clearing first means that a partly filled record ends up with six entries in each array, not
    // more.
    d->achievementRewardImg.clear();
    d->achievementRewardTriple.clear();
    d->dailyRewardImg.clear();
    d->dailyRewardTriple.clear();
    for (int i = 0; i < 6; ++i) {
        d->achievementRewardImg.push_back(EmojiSprite(IconOf(kAchievementPays[i]), 96));
        d->achievementRewardTriple.push_back(TripleFace(kAchievementPays[i]));
        d->dailyRewardImg.push_back(EmojiSprite(IconOf(kDailyPays[i]), 96));
        d->dailyRewardTriple.push_back(TripleFace(kDailyPays[i]));
    }
}

// Fills the record's pictures as the scene wakes: on the first visit the record itself wakes only then,
// and the rows read the pictures as they set up.
class RecordPictures : public Component {
public:
    void Awake() override { FillRecordPictures(); }
};

std::shared_ptr<Sprite> NotReadyFace() {
    static auto s = paint::MakePanel("task-not-ready", 96, 96, 22,
                                     paint::Brush::Solid(Color(0.25f, 0.25f, 0.28f, 0.85f)));
    return s;
}

// Builds one task row and gives it the behaviour named by Row, so achievements and daily tasks
// share a layout. `tag` says which task the row is for, and `daily` marks the triple button with
// the daily tag.
template <class Row>
void TaskRowObject(Transform* content, const std::string& tag, bool daily) {
    // Relies on the content's width being set already, as MakeList does. A list 800 wide has
    // content of 776, so the row is 760 and the text gets 220. That text ends 244 from the left,
    // just short of the reward amount, which begins at 265.
    const float width = content->gameObject()->GetComponent<RectTransform>()->sizeDelta().x - 16;
    GameObject* row = Node(tag, content, Vec2(0.5f, 1), Vec2(width, kRowHeight));
    // Set before the Row component is added at the end, because the tag is what tells one row from
    // another; no other value is passed to the component.
    row->tag = tag;
    AddImage(row, PanelLook(Look::Wood), Color(1, 1, 1, 0.45f));
    Transform* t = row->transform();
    // The buttons keep the right end; the text takes what is left.
    const float textWidth = width - 540;
    Text* text = Label("Text", t, "", 32, Vec2(0, 0.5f), Vec2(textWidth, 112), Vec2(24 + textWidth / 2, 0), kInk);
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = true;
    auto* loc = text->gameObject()->AddComponent<LocalizedText>();
    loc->mirrorLayout = true;

    Image* icon = Picture("rewardsImg", t, EmojiSprite(kIconDiamond, 96), Vec2(1, 0.5f), Vec2(72), Vec2(-430, 12));
    Label("rewardNum", icon->transform(), "", 30, Vec2(0.5f, 0), Vec2(130, 40), Vec2(0, -24), kInk);

    Button* get = MakeButton("get", t, PanelLook(Look::Green), Vec2(1, 0.5f), Vec2(150, 96), Vec2(-290, 0));
    Picture("icon", get->transform(), EmojiSprite(kIconGift, 96), Vec2(0.5f), Vec2(64));

    Button* triple = MakeButton("Triple", t, PanelLook(Look::Gold), Vec2(1, 0.5f), Vec2(160, 96), Vec2(-110, 0));
    if (daily) triple->gameObject()->tag = DailyTasks::kTripleTag;
    // First child: the not-ready badge a missing advertisement shows, in a corner clear of the face.
    Image* notReady = Picture("notReady", triple->transform(), NotReadyFace(), Vec2(1, 1), Vec2(64), Vec2(-6, -6));
    Picture("icon", notReady->transform(), EmojiSprite(kNotReadyIcon, 96), Vec2(0.5f), Vec2(46));
    notReady->gameObject()->SetActive(false);
    Picture("icon", triple->transform(), EmojiSprite(kAdIcon, 96), Vec2(0.5f), Vec2(52), Vec2(-32, -4));
    Label("x3", triple->transform(), "x3", 36, Vec2(0.5f), Vec2(80, 60), Vec2(30, -4), kInk);

    // Centred at -200, midway between the collect button at -290 and the triple button at -110, so
    // the tick stands over the place the two share.
    Image* claimed = Picture("claimed", t, EmojiSprite(kIconTick, 96), Vec2(1, 0.5f), Vec2(84), Vec2(-200, 0));
    claimed->gameObject()->SetActive(false);
    // Right to left, the buttons take the left end and the text the right.
    for (GameObject* g : {icon->gameObject(), get->gameObject(), triple->gameObject(), claimed->gameObject()})
        g->AddComponent<LocalizedText>()->mirrorLayout = true;
    // Comes last, so the component finds the tag and all the named children in place.
    row->AddComponent<Row>();
}

// Makes the button for one day of the calendar, counted from 1, and hands its parts to a
// SignInBtn. The number and the reward amount are left blank here for code to fill.
GameObject* DayButton(Transform* content, int day) {
    constexpr int kColumns = 6;
    constexpr float kW = 160, kH = 104, kGap = 12;
    const int col = (day - 1) % kColumns, line = (day - 1) / kColumns;
    const Vec2 at(-(kColumns - 1) * (kW + kGap) / 2 + col * (kW + kGap), -kH / 2 - 6 - line * (kH + kGap));
    // This one answer picks the panel, the icon and the text colour, so the calendar's look
    // follows the rule in SignIn.
    const bool shards = SignIn::PaysHeroShards(day);
    Button* b = MakeButton(std::to_string(day), content, PanelLook(shards ? Look::Blue : Look::Parchment),
                           Vec2(0.5f, 1), Vec2(kW, kH), at);
    Transform* t = b->transform();
    Label("num", t, "", 28, Vec2(0, 1), Vec2(50, 34), Vec2(28, -20), shards ? kCream : kInk);
    Picture("icon", t, EmojiSprite(shards ? kShardIcon : kIconDiamond, 96), Vec2(0.5f), Vec2(48), Vec2(0, 8));
    Text* reward = Label("rewardNum", t, "", 28, Vec2(0.5f, 0), Vec2(150, 34), Vec2(0, 18), shards ? kCream : kInk);
    Image* tick = Picture("get", t, EmojiSprite(kIconTick, 96), Vec2(1, 1), Vec2(50), Vec2(-22, -22));
    tick->gameObject()->SetActive(false);
    auto* day_ = b->gameObject()->AddComponent<SignInBtn>();
    day_->dayNum = day;
    day_->btn = b;
    day_->signRewardText = reward;
    day_->get = tick->gameObject();
    return b->gameObject();
}

// The callbacks look the hub up each time they run instead of holding on to a pointer, so they can
// still be called after the hub has gone; hiding the tip and showing the sign-in then do nothing.
void InstallHubLink() {
    HubLink link;
    link.sound = [](const std::string& name) { PlaySound(name); };
    link.hideDailyTip = [] {
        if (MainManager* m = MainManager::_mainManager.get())
            if (GameObject* tip = m->dailyBtnTip.get()) tip->SetActive(false);
    };
    link.showSign = [] {
        if (MainManager* m = MainManager::_mainManager.get()) m->Sign();
    };
    link.reward = [](Currency c, int32_t amount) {
        MainManager* m = MainManager::_mainManager.get();
        // Without a hub there is nothing to present the reward, so the amount is added straight to
        // the stored counter and is not lost. With a hub, the matching reward method takes over
        // and this counter is not touched here.
        if (!m) {
            keys::AddToCounter(CurrencyKey(c), amount);
            return;
        }
        switch (c) {
        case Currency::Diamonds: m->GetDiamondsReward(amount); break;
        case Currency::Fragment: m->GetFragmentReward(amount); break;
        case Currency::ArchitectureFragment: m->GetBuildFragmentReward(amount); break;
        }
    };
    SetHubLink(std::move(link));
}

}  // namespace

void FillAchievementList(Transform* content) {
    for (const char* tag : keys::kAchievementTags) TaskRowObject<Achievement>(content, tag, false);
}

void FillDailyList(Transform* content) {
    for (const char* tag : keys::kDailyTaskTags) TaskRowObject<DailyTasks>(content, tag, true);
}

void FillSignCalendar(Transform* content, Transform* window, SignIn* signIn) {
    // Days count from 1 and the array from 0, so day 1 goes into signBtn[0].
    for (int day = 1; day <= SignIn::kDays; ++day) signIn->signBtn[day - 1] = DayButton(content, day);
    // The notice hangs on the window and not on the scrolling content, so it stays put while the
    // days move.
    Image* notice = Picture("text", window, PanelLook(Look::Night), Vec2(0.5f), Vec2(640, 110), Vec2(0, -40));
    Text* words = Label("Text", notice->transform(), "", 44, Vec2(0.5f), Vec2(620, 100), Vec2(0), kCream);
    words->gameObject()->AddComponent<LocalizedText>()->Set("今天已经签到", "Already signed in today",
                                                            "تم تسجيل الدخول اليوم بالفعل");
    notice->gameObject()->SetActive(false);
    signIn->text = notice->gameObject();
}

void BuildMenuProgress(MainManager* m) {
    // The link goes in before any progress component is created below, so one that reports
    // something as it starts already has it.
    InstallHubLink();
    GameObject::Create("RecordPictures")->AddComponent<RecordPictures>();
    // Made only if none exists yet, so building the hub again does not add a second income
    // counter.
    if (!OnHookIncome::_onHookIncome) GameObject::Create("OnHookIncome")->AddComponent<OnHookIncome>();
    for (const auto& [list, fill] : {std::pair{m->achievementSr, &FillAchievementList}, std::pair{m->dailySr, &FillDailyList}})
        if (ScrollRect* sr = list.get(); sr && sr->content) {
            // The rows are created without positions and rely on this layout to stack them: at 124
            // high with 12 between, each begins 136 below the one before.
            auto* layout = sr->content->gameObject()->AddComponent<VerticalLayout>();
            layout->spacing = 12;
            fill(sr->content->transform());
        }
    // The sign-in runs on the hub's first frame, so it sits on an object that is always active.
    auto* signIn = GameObject::Create("SignIn")->AddComponent<SignIn>();
    // The calendar is filled only when both the list and the window exist; otherwise SignIn is
    // still created, but without its buttons and notice.
    if (ScrollRect* sr = m->signSr.get(); sr && sr->content && m->sign)
        FillSignCalendar(sr->content->transform(), m->sign->transform(), signIn);
}

}  // namespace qv::content
