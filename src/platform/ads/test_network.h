#pragma once
// A test advertising network for the desktop and for tests: it implements both SDK shapes, loads an
// advertisement after a short delay, shows it as a full-screen page drawn over the game in the window
// (test_ad_page.h), and delivers every event from a thread of its own, as a phone's SDK does. The events
// of one advertisement arrive in the order it sends them, also with `threads`.
//
// Its delays run on the wall clock, or on a clock its owner drives: time then moves only in Advance,
// which returns once everything that came due has been delivered, so each event reaches the frame loop
// on the same frame in every run however busy the machine is (tests step it with their frames).
//
// Its behaviour comes from words (QUORVANE_TEST_ADS, comma separated):
//   fill         loads after half a second (the default)
//   nofill       every load fails
//   slow         loads after eight seconds
//   early-close  the page closes itself after one second, before the reward is earned
//   threads      every event arrives on a thread of its own, not the network's one thread
//   duplicate    every event arrives twice
//   autoclose    the page closes itself when its countdown ends (headless runs always do)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/admob_sdk.h"
#include "platform/ads/pangle_sdk.h"

namespace qv {

enum class TestNetworkClock { Wall, Driven };

struct TestNetworkBehaviour {
    bool fill = true;
    /// Seconds from a load to its loaded (or failed) event.
    double loadSeconds = 0.5;
    bool earlyClose = false;
    bool threads = false;
    bool duplicate = false;
    bool autoClose = false;
    /// The countdown of a rewarded page, and of an interstitial one, in real seconds.
    float rewardedSeconds = 5;
    float interstitialSeconds = 5;
    /// When an interstitial's close button appears, and when an early close happens.
    float interstitialCloseAfter = 1;
    float earlyCloseAfter = 1;
    /// Seconds between the events that follow a page's close.
    double eventGapSeconds = 0.02;

    /// The words above; nullopt with `error` naming the first unknown word. "" gives the defaults.
    static std::optional<TestNetworkBehaviour> Parse(std::string_view words, std::string& error);
};

/// What the page says; the game supplies them in its current language.
struct TestAdTexts {
    std::string title = "Test advertisement";
    std::string rewarded = "Rewarded advertisement";
    std::string interstitial = "Interstitial advertisement";
    std::string rewardVideo = "Reward video";
    std::string fullScreenVideo = "Full-screen video";
    /// "{0}" stands for the seconds left.
    std::string rewardIn = "Reward in {0} s";
    std::string endsIn = "Ends in {0} s";
    std::string rewardEarned = "Reward earned";
    std::string close = "Close";
    bool rightToLeft = false;
};

class TestNetwork : public std::enable_shared_from_this<TestNetwork> {
public:
    static std::shared_ptr<TestNetwork> Create(TestNetworkBehaviour behaviour,
                                               TestNetworkClock clock = TestNetworkClock::Wall);
    ~TestNetwork();

    std::shared_ptr<admob::MobileAds> AdMob();
    std::shared_ptr<pangle::PangleSdk> Pangle();

    /// Asked each time a page opens.
    void SetTexts(std::function<TestAdTexts()> source);
    TestAdTexts Texts() const;
    const TestNetworkBehaviour& behaviour() const { return behaviour_; }

    /// Runs fn on the network's thread (or, with `threads`, on a new one) after `seconds`; twice with
    /// `duplicate`. What is due at the same time runs in the order delivered. Safe from any thread.
    void Deliver(double seconds, std::function<void()> fn);
    /// A driven clock only: moves it on by `seconds` and returns once everything due by then has run,
    /// with what those events queued meanwhile for no later. Not from the network's own threads.
    void Advance(double seconds);

    struct Impl;

private:
    TestNetwork(TestNetworkBehaviour behaviour, TestNetworkClock clock);
    TestNetworkBehaviour behaviour_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
