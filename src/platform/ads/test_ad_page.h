#pragma once
// The test network's advertisement: a full-screen page on a canvas above everything, with a title, the
// network's name, a countdown and a close button. It takes every tap while it is up and runs on real
// time, so a paused game (time scale 0) does not hold it.
#include <functional>
#include <string>

#include "platform/ads/test_network.h"
#include "platform/core/component.h"

namespace qv {

class Text;

enum class TestAdKind { Rewarded, Interstitial, RewardVideo, FullScreenVideo };

struct TestAdPageSetup {
    std::string network;  // "AdMob", "Pangle"
    TestAdKind kind = TestAdKind::Rewarded;
    float seconds = 5;
    /// When the close button appears; the countdown's end when not earlier.
    float closeAfter = 5;
    /// Closes itself when the countdown ends.
    bool autoClose = false;
    /// Closes itself at this time if > 0 (an early close).
    float closeItselfAfter = 0;
    TestAdTexts texts;
};

class TestAdPage : public Component {
public:
    /// The name of the page's root object; its button is "TestAdvertisement/close".
    static constexpr const char* kName = "TestAdvertisement";

    /// Opens a page on the main thread. `closed(watched)` runs once, on the main thread, when it closes;
    /// watched is true when the countdown had ended.
    static TestAdPage* Open(const TestAdPageSetup& setup, std::function<void(bool watched)> closed);
    /// The page on view, if any.
    static TestAdPage* Current();

    /// Closes the page (the close button, or the page itself).
    void Close();
    float remaining() const { return remaining_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    TestAdPageSetup setup_;
    std::function<void(bool)> closed_;
    float elapsed_ = 0;
    float remaining_ = 0;
    bool done_ = false;
    Ref<Text> countdown_, hint_;
    Ref<GameObject> close_;
};

}  // namespace qv
