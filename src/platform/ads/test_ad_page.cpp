/*
 * Builds and runs the one advertisement page that may be open at a time. Open creates the canvas,
 * stores the setup and callback on the component and records it in Live. Update then advances the
 * page's own elapsed time, and Refresh turns the time left into the countdown, the hint and the
 * close button. The button, the early close and the automatic close all end in Close, which frees
 * Live before it calls back, so the callback may open the next page.
 */
#include "platform/ads/test_ad_page.h"

#include <cassert>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"
#include "platform/paint/sprite_maker.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_nodes.h"

namespace qv {
namespace {

// Above every screen of the game.
constexpr int kSortingOrder = 30000;

Ref<TestAdPage>& Live() {
    static Ref<TestAdPage> page;
    return page;
}

std::shared_ptr<Sprite> Card() {
    static auto s = paint::MakePanel("test-ad-card", 96, 96, 30,
                                     paint::Brush::Gradient(Color::Hex(0x3b2a7a), Color::Hex(0x1a1240))
                                         .Outline(Color::Hex(0xffd86b), 6));
    return s;
}

std::shared_ptr<Sprite> CloseFace() {
    static auto s = paint::MakePanel("test-ad-close", 96, 96, 28,
                                     paint::Brush::Gradient(Color::Hex(0xff8a7a), Color::Hex(0xc9352b))
                                         .Outline(Color::Hex(0x6e1410), 5));
    return s;
}

Text* Label(const char* name, Transform* parent, const std::string& s, int size, Vec2 pos, Vec2 box, Color c,
            bool rtl) {
    auto* t = Node(name, parent, Vec2(0.5f), box, pos)->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->bold = true;
    t->wrap = false;
    t->rightToLeft = rtl;
    return t;
}

// Returns a reference into `s`, so the text is usable only while that setup lives.
const std::string& KindText(const TestAdPageSetup& s) {
    switch (s.kind) {
        case TestAdKind::Rewarded: return s.texts.rewarded;
        case TestAdKind::Interstitial: return s.texts.interstitial;
        case TestAdKind::RewardVideo: return s.texts.rewardVideo;
        case TestAdKind::FullScreenVideo: return s.texts.fullScreenVideo;
    }
    return s.texts.rewarded;
}

// Replaces the first "{0}": "ends in {0} s" with 4 becomes "ends in 4 s". A pattern without the
// mark comes back unchanged.
std::string WithSeconds(std::string pattern, int seconds) {
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(seconds));
    return pattern;
}

}  // namespace

TestAdPage* TestAdPage::Current() { return Live().get(); }

TestAdPage* TestAdPage::Open(const TestAdPageSetup& setup, std::function<void(bool)> closed) {
    assert(MainThread::IsMainThread());
    // A second page is refused: the caller gets null and its `closed` is never called.
    if (Live()) return nullptr;
    Engine::BuildScope scope;
    GameObject* root = ScreenCanvas(kName, kSortingOrder);
    // A scene load under the page (the game goes on behind it) must not take it away.
    DontDestroyOnLoad(root);

    // An opaque backdrop that takes every tap meant for the game below.
    auto* dim = FullNode("backdrop", root->transform())->AddComponent<Image>();
    dim->color = Color::Hex(0x0b0d1c);
    dim->raycastTarget = true;

    const bool rtl = setup.texts.rightToLeft;
    GameObject* card = Node("card", root->transform(), Vec2(0.5f), Vec2(1320, 780), Vec2(0, -20));
    auto* face = card->AddComponent<Image>();
    face->sprite = Card();
    face->type = ImageType::Sliced;
    // The card lets taps through to the backdrop, which swallows them.
    face->raycastTarget = false;
    Label("title", card->transform(), setup.texts.title, 92, Vec2(0, 270), Vec2(1240, 120), Color::Hex(0xffe7a3), rtl);
    Label("network", card->transform(), setup.network + "  ·  " + KindText(setup), 52, Vec2(0, 150), Vec2(1240, 80),
          Color::Hex(0xd8d0ff), rtl);

    auto* page = root->AddComponent<TestAdPage>();
    page->setup_ = setup;
    page->closed_ = std::move(closed);
    page->remaining_ = setup.seconds;
    page->countdown_ = Label("countdown", card->transform(), "", 220, Vec2(0, -60), Vec2(600, 260),
                             Color::White(), false);
    page->hint_ = Label("hint", card->transform(), "", 48, Vec2(0, -270), Vec2(1240, 80), Color::Hex(0xffd86b), rtl);

    GameObject* close = Node("close", root->transform(), Vec2(1, 1), Vec2(300, 120), Vec2(-190, -100));
    auto* closeFace = close->AddComponent<Image>();
    closeFace->sprite = CloseFace();
    closeFace->type = ImageType::Sliced;
    closeFace->raycastTarget = true;
    Label("label", close->transform(), setup.texts.close, 52, Vec2(0), Vec2(280, 100), Color::White(), rtl);
    close->AddComponent<Button>()->onClick.AddListener(page, &TestAdPage::Close);
    page->close_ = close;
    page->Refresh();
    Live() = page;
    return page;
}

void TestAdPage::Update() {
    if (done_) return;
    // Real time: an interstitial stops the game's clock, not the page's.
    elapsed_ += Time::unscaledDeltaTime();
    remaining_ = std::max(0.f, setup_.seconds - elapsed_);
    // An early close needs time left on the countdown, so it reports not watched: with 5 seconds
    // and a close at 2, the page goes with about 3 remaining. If one long frame passes both times,
    // this line is skipped and autoClose decides.
    if (setup_.closeItselfAfter > 0 && elapsed_ >= setup_.closeItselfAfter && remaining_ > 0) return Close();
    if (setup_.autoClose && remaining_ <= 0) return Close();
    Refresh();
}

void TestAdPage::Refresh() {
    // Rounding up keeps the number in step with the end of the countdown: 4.2 shows 5, 0.1 shows
    // 1, and 0 appears only when nothing remains.
    const int left = static_cast<int>(std::ceil(remaining_));
    if (Text* c = countdown_.get()) c->text = left > 0 ? std::to_string(left) : "";
    const bool rewarded = setup_.kind == TestAdKind::Rewarded || setup_.kind == TestAdKind::RewardVideo;
    if (Text* h = hint_.get())
        h->text = left > 0 ? WithSeconds(rewarded ? setup_.texts.rewardIn : setup_.texts.endsIn, left)
                           : rewarded ? setup_.texts.rewardEarned : "";
    // The end of the countdown shows the button even when closeAfter is later; a closeAfter of 0
    // shows it from the start.
    if (GameObject* c = close_.get()) c->SetActive(elapsed_ >= setup_.closeAfter || remaining_ <= 0);
}

void TestAdPage::Close() {
    if (done_) return;
    // Set before anything else, so a second tap or a further Update cannot close the page twice.
    done_ = true;
    const bool watched = remaining_ <= 0;
    if (Live().get() == this) Live().reset();
    Destroy(gameObject());
    // The callback is moved into a local first, so it does not depend on the page's own member
    // while it runs.
    if (auto fn = std::move(closed_)) fn(watched);
}

void TestAdPage::OnDestroy() {
    // Also covers a page destroyed without Close. The comparison protects a newer page that the
    // callback may already have put in Live.
    if (Live().get() == this) Live().reset();
}

}  // namespace qv
