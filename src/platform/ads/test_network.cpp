/*
 * Imitates both advertising SDKs with one worker thread and a queue of timed events. Loading or
 * showing an advertisement queues closures through Deliver, and the worker runs them when they
 * fall due; pages open on the main thread, and closing one queues its last events. The SDK entry
 * objects own the network, while loaders and advertisements hold it weakly and do nothing once it
 * is gone. Closures share an advertisement's state, so they can run after the advertisement object
 * itself is freed. On the driven clock nothing falls due until Advance moves the time.
 */
#include "platform/ads/test_network.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "platform/ads/test_ad_page.h"
#include "platform/core/main_thread.h"

namespace qv {

// ---- Behaviour ---------------------------------------------------------------------------------

std::optional<TestNetworkBehaviour> TestNetworkBehaviour::Parse(std::string_view words, std::string& error) {
    // Words are applied from left to right over the defaults, so the later of two opposites wins:
    // "nofill,fill" ends with fill on. Empty input returns the defaults.
    TestNetworkBehaviour b;
    while (!words.empty()) {
        const size_t comma = words.find(',');
        std::string_view w = words.substr(0, comma);
        words = comma == std::string_view::npos ? std::string_view{} : words.substr(comma + 1);
        while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
        while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
        if (w.empty() || w == "fill") b.fill = true;
        else if (w == "nofill") b.fill = false;
        else if (w == "slow") b.loadSeconds = 8;
        else if (w == "early-close") b.earlyClose = true;
        else if (w == "threads") b.threads = true;
        else if (w == "duplicate") b.duplicate = true;
        else if (w == "autoclose") b.autoClose = true;
        else {
            // The unknown word is cut to 40 characters to keep the message short. `error` is
            // written on this path alone.
            error = "unknown test network behaviour \"" + std::string(w.substr(0, 40)) +
                    "\" (fill, nofill, slow, early-close, threads, duplicate, autoclose)";
            return std::nullopt;
        }
    }
    return b;
}

// ---- The network's thread ----------------------------------------------------------------------

struct TestNetwork::Impl {
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> fn;
        // Together with std::greater this puts the earliest event on top of the queue. Equal times
        // fall back to the order of pushing, so of orders 4 and 5 due at the same moment, 4 runs
        // first.
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    // Guards the queue, nextOrder, stop, drivenNow, running and texts. `threads` and `driven` are
    // set before the worker starts and stay fixed, so they are read without it.
    std::mutex m;
    std::condition_variable cv;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    uint64_t nextOrder = 0;
    bool stop = false;
    bool threads = false;
    bool driven = false;
    // The driven clock's time; Advance alone moves it.
    Clock::time_point drivenNow{};
    // An event is on its way: taken from the queue and not yet returned.
    bool running = false;
    std::thread worker;
    std::function<TestAdTexts()> texts;

    // Call with `m` held, since Advance changes drivenNow under it.
    Clock::time_point Now() const { return driven ? drivenNow : Clock::now(); }
    // Nothing due is waiting or on its way (the driven clock's Advance waits for this).
    bool Idle() const { return !running && (queue.empty() || queue.top().due > drivenNow); }

    // One event; with `threads` on a thread of its own, which is done before the next starts, so one
    // advertisement's events never overtake each other on their way to the game.
    void RunOne(std::unique_lock<std::mutex>& lock, std::function<void()> fn) {
        // Raised before the lock is released; otherwise Advance could find the queue empty and
        // return while this event is still running.
        running = true;
        // The event runs unlocked because its handler may call back into the network, for example
        // to load the next advertisement, and Deliver takes the same mutex.
        lock.unlock();
        if (threads) std::thread(std::move(fn)).join();
        else fn();
        lock.lock();
        running = false;
        // Wakes an Advance that waits for the network to become idle.
        cv.notify_all();
    }

    void Run() {
        std::unique_lock lock(m);
        while (!stop) {
            if (queue.empty()) {
                // A wake-up proves nothing by itself; the loop checks stop and the queue again
                // after each wait.
                cv.wait(lock);
                continue;
            }
            // A copy: while the wait has the lock released, a push may move the queue's items.
            if (const auto due = queue.top().due; Now() < due) {
                // Driven time does not pass on its own, so the worker sleeps until Advance or
                // Deliver notifies it. On the real clock it sleeps until the event is due, or less
                // if a push brings an earlier one.
                if (driven) cv.wait(lock);
                else cv.wait_until(lock, due);
                continue;
            }
            std::function<void()> fn = queue.top().fn;
            // Removed before it runs, so the event can push new ones while the lock is released.
            queue.pop();
            RunOne(lock, std::move(fn));
        }
    }
};

TestNetwork::TestNetwork(TestNetworkBehaviour behaviour, TestNetworkClock clock)
    : behaviour_(behaviour), impl_(std::make_unique<Impl>()) {
    // Both flags must be in place before the thread starts on the next lines, because the worker
    // reads them without further synchronisation.
    impl_->threads = behaviour.threads;
    impl_->driven = clock == TestNetworkClock::Driven;
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

// The network has to be owned by a shared_ptr, since AdMob and Pangle call shared_from_this.
std::shared_ptr<TestNetwork> TestNetwork::Create(TestNetworkBehaviour behaviour, TestNetworkClock clock) {
    return std::shared_ptr<TestNetwork>(new TestNetwork(behaviour, clock));
}

TestNetwork::~TestNetwork() {
    // The events' closures hold the advertisements' state and the game's listeners, never the network,
    // so its last owner lets it go on another thread than its own.
    assert(impl_->worker.get_id() != std::this_thread::get_id());
    {
        // Setting stop under the lock closes the gap between the worker's check and its wait, in
        // which the notification would be lost.
        std::lock_guard lock(impl_->m);
        impl_->stop = true;
    }
    impl_->cv.notify_all();
    // Waits for an event that is already running. Events still in the queue are dropped and never
    // reach the game.
    impl_->worker.join();
}

// Queues `fn` to run on the network's side after `seconds`; it never runs inside this call.
// Callable from the main thread and from events alike.
void TestNetwork::Deliver(double seconds, std::function<void()> fn) {
    const auto delay = std::chrono::duration_cast<Impl::Clock::duration>(std::chrono::duration<double>(seconds));
    {
        std::lock_guard lock(impl_->m);
        const auto due = impl_->Now() + delay;
        // Both copies get the same due time and consecutive order numbers, so a duplicate follows
        // directly behind its original.
        for (int i = 0; i < (behaviour_.duplicate ? 2 : 1); ++i) impl_->queue.push({due, impl_->nextOrder++, fn});
    }
    // The worker and Advance wait on the same condition variable, so notifying just one thread
    // could wake the wrong one.
    impl_->cv.notify_all();
}

// Moves the driven clock and returns when everything due by then has run. Calling it from an event
// would wait forever, because that event itself counts as running.
void TestNetwork::Advance(double seconds) {
    assert(impl_->driven);
    std::unique_lock lock(impl_->m);
    // The time jumps in one step. After Advance(3), an event due at 1 that queues another one
    // second later gets a due time of 4, not 2, so the second one waits for a later Advance.
    impl_->drivenNow += std::chrono::duration_cast<Impl::Clock::duration>(std::chrono::duration<double>(seconds));
    impl_->cv.notify_all();
    impl_->cv.wait(lock, [this] { return impl_->Idle(); });
}

void TestNetwork::SetTexts(std::function<TestAdTexts()> source) {
    std::lock_guard lock(impl_->m);
    impl_->texts = std::move(source);
}

TestAdTexts TestNetwork::Texts() const {
    std::function<TestAdTexts()> source;
    {
        std::lock_guard lock(impl_->m);
        // Copied so that the source is called without the lock and may use the network itself.
        // Without a source the default texts are used.
        source = impl_->texts;
    }
    return source ? source() : TestAdTexts{};
}

namespace {

// Calls a handler copied under its lock, so a subscription made meanwhile is never half read.
template <class F, class... Args>
void Call(std::mutex& m, const F& handler, Args&&... args) {
    // The copy also lets a handler subscribe again while it runs, as the mutex is free by then. An
    // unset handler is skipped.
    F copy;
    {
        std::lock_guard lock(m);
        copy = handler;
    }
    if (copy) copy(std::forward<Args>(args)...);
}

TestAdPageSetup PageSetup(const TestNetwork& net, const char* network, TestAdKind kind) {
    const TestNetworkBehaviour& b = net.behaviour();
    TestAdPageSetup s;
    s.network = network;
    s.kind = kind;
    const bool rewarded = kind == TestAdKind::Rewarded || kind == TestAdKind::RewardVideo;
    s.seconds = rewarded ? b.rewardedSeconds : b.interstitialSeconds;
    // Early close shows the button at once. Otherwise a rewarded page holds it back for its full
    // length, and an interstitial has a time of its own.
    s.closeAfter = b.earlyClose ? 0 : rewarded ? s.seconds : b.interstitialCloseAfter;
    s.autoClose = b.autoClose;
    s.closeItselfAfter = b.earlyClose ? b.earlyCloseAfter : 0;
    s.texts = net.Texts();
    return s;
}

// What every test advertisement does once it is shown: its opening event at once, then its page;
// when the page closes, `closed(network, gap, watched)` queues the events it sends then, `gap` seconds
// apart (nothing when the network is gone by then).
template <class Opened, class Closed>
void OpenPage(const std::shared_ptr<TestNetwork>& net, const char* network, TestAdKind kind, Opened opened,
              Closed closed) {
    // Queued before the page is built, so the opening event runs on the network's side and may
    // arrive before or after the page appears. Callers check first that no page is open, since a
    // refused Open would never run `closed`.
    net->Deliver(0, std::move(opened));
    TestAdPage::Open(PageSetup(*net, network, kind),
                     [weak = std::weak_ptr<TestNetwork>(net), closed = std::move(closed)](bool watched) {
                         // The weak pointer keeps an open page from prolonging the network's life.
                         // `closed` runs on the main thread and just queues events.
                         if (auto n = weak.lock()) closed(*n, n->behaviour().eventGapSeconds, watched);
                     });
}


// ---- AdMob -------------------------------------------------------------------------------------

// An AdMob advertisement's state, which its events read on the network's thread. Only an
// interstitial is ever destroyed.
template <class Events>
struct AdMobState {
    std::mutex m;
    Events ev;
    // Atomic because the main thread and the network's thread both use these flags without taking
    // `m`.
    std::atomic<bool> loading{false}, loaded{false}, shown{false}, destroyed{false};

    void Subscribe(Events events) {
        std::lock_guard lock(m);
        ev = std::move(events);
    }
};

// Loads once: after the load time it is loaded, or fails with the network's no-fill error; one
// destroyed meanwhile hears nothing.
template <class Events>
void LoadAdMob(const std::weak_ptr<TestNetwork>& weak, const std::shared_ptr<AdMobState<Events>>& state) {
    auto net = weak.lock();
    // The exchange lets the first call through and turns later ones into no-ops. The flag is never
    // reset, so trying again after a failed load takes a new advertisement object.
    if (!net || state->loading.exchange(true)) return;
    const bool fill = net->behaviour().fill;
    net->Deliver(net->behaviour().loadSeconds, [s = state, fill] {
        if (s->destroyed) return;
        if (!fill) return Call(s->m, s->ev.onAdFailedToLoad, admob::AdError{3, "no fill"});
        // Set before the event, so a handler that asks IsLoaded gets true.
        s->loaded = true;
        Call(s->m, s->ev.onAdLoaded);
    });
}

class TestRewardedAd final : public admob::RewardedAd {
public:
    explicit TestRewardedAd(std::weak_ptr<TestNetwork> net) : net_(std::move(net)) {}
    void Subscribe(admob::RewardedAdEvents events) override { s_->Subscribe(std::move(events)); }
    void LoadAd(const admob::AdRequest&) override { LoadAdMob(net_, s_); }
    bool IsLoaded() const override { return s_->loaded && !s_->shown; }
    void Show() override {
        assert(MainThread::IsMainThread());
        auto net = net_.lock();
        // A refused Show is silent: no event follows when the network is gone, the advertisement
        // is not ready or another page is up.
        if (!net || !IsLoaded() || TestAdPage::Current()) return;
        s_->shown = true;
        OpenPage(
            net, "AdMob", TestAdKind::Rewarded, [s = s_] { Call(s->m, s->ev.onAdOpening); },
            [s = s_](TestNetwork& n, double gap, bool watched) {
                // With a gap of 0.1 s, the reward comes 0.1 s after the page closes and the closed
                // event at 0.2 s. Unwatched, the reward is left out and closed still comes at 0.2
                // s, so the order holds either way.
                if (watched) n.Deliver(gap, [s] { Call(s->m, s->ev.onUserEarnedReward, admob::Reward{"coins", 1}); });
                n.Deliver(2 * gap, [s] { Call(s->m, s->ev.onAdClosed); });
            });
    }

private:
    std::weak_ptr<TestNetwork> net_;
    std::shared_ptr<AdMobState<admob::RewardedAdEvents>> s_ = std::make_shared<AdMobState<admob::RewardedAdEvents>>();
};

class TestInterstitialAd final : public admob::InterstitialAd {
public:
    explicit TestInterstitialAd(std::weak_ptr<TestNetwork> net) : net_(std::move(net)) {}
    // Dropping the object counts as destroying it, which silences events still in the queue.
    ~TestInterstitialAd() override { Destroy(); }
    void Subscribe(admob::InterstitialAdEvents events) override { s_->Subscribe(std::move(events)); }
    void LoadAd(const admob::AdRequest&) override { LoadAdMob(net_, s_); }
    bool IsLoaded() const override { return s_->loaded && !s_->shown && !s_->destroyed; }
    void Show() override {
        assert(MainThread::IsMainThread());
        auto net = net_.lock();
        if (!net || !IsLoaded() || TestAdPage::Current()) return;
        s_->shown = true;
        OpenPage(
            net, "AdMob", TestAdKind::Interstitial,
            [s = s_] {
                // Tested when the event runs, not when it is queued, so a Destroy in between is
                // respected.
                if (!s->destroyed) Call(s->m, s->ev.onAdOpening);
            },
            [s = s_](TestNetwork& n, double gap, bool) {
                n.Deliver(gap, [s] {
                    if (!s->destroyed) Call(s->m, s->ev.onAdClosed);
                });
            });
    }
    // Marks the state and nothing more: a page already on view stays until it closes.
    void Destroy() override { s_->destroyed = true; }

private:
    std::weak_ptr<TestNetwork> net_;
    std::shared_ptr<AdMobState<admob::InterstitialAdEvents>> s_ =
        std::make_shared<AdMobState<admob::InterstitialAdEvents>>();
};

// The test network draws no banner: it has nowhere on the desktop to put one that the game would not
// cover, and no flow of the game asks for one.
class TestBannerView final : public admob::BannerView {
public:
    void LoadAd(const admob::AdRequest&) override {}
    void Destroy() override {}
};

class TestMobileAds final : public admob::MobileAds {
public:
    // Shared ownership keeps the network and its thread alive as long as this entry object exists.
    explicit TestMobileAds(std::shared_ptr<TestNetwork> net) : net_(std::move(net)) {}
    std::unique_ptr<admob::RewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_unique<TestRewardedAd>(net_);
    }
    std::unique_ptr<admob::InterstitialAd> CreateInterstitialAd(const std::string&) override {
        return std::make_unique<TestInterstitialAd>(net_);
    }
    std::unique_ptr<admob::BannerView> CreateBannerView(const std::string&, admob::AdSize, admob::AdPosition) override {
        return std::make_unique<TestBannerView>();
    }

private:
    std::shared_ptr<TestNetwork> net_;
};

// ---- Pangle ------------------------------------------------------------------------------------

template <class Listener>
struct VideoState {
    std::mutex m;
    std::shared_ptr<Listener> interaction;
    std::shared_ptr<pangle::AppDownloadListener> download;
    std::atomic<bool> shown{false};

    void Listen(std::shared_ptr<Listener> l) {
        std::lock_guard lock(m);
        interaction = std::move(l);
    }
    void ListenToDownloads(std::shared_ptr<pangle::AppDownloadListener> l) {
        std::lock_guard lock(m);
        download = std::move(l);
    }
    // Returns an owning copy, so the listener is called without the lock and stays alive for the
    // call even if it is replaced meanwhile.
    std::shared_ptr<Listener> Interaction() {
        std::lock_guard lock(m);
        return interaction;
    }
};

// A video plays once: its show event, its page, then what `closed` sends.
template <class Listener, class Closed>
void ShowVideo(const std::weak_ptr<TestNetwork>& weak, const std::shared_ptr<VideoState<Listener>>& s,
               TestAdKind kind, Closed closed) {
    assert(MainThread::IsMainThread());
    auto net = weak.lock();
    // No loaded check is needed here: the game receives a video only through a successful load.
    if (!net || s->shown || TestAdPage::Current()) return;
    s->shown = true;
    OpenPage(
        net, "Pangle", kind,
        [s] {
            if (auto l = s->Interaction()) l->OnAdShow();
        },
        [s, closed = std::move(closed)](TestNetwork& n, double gap, bool watched) { closed(n, gap, watched, s); });
}

// What the two videos share: the network, the state their events read, and the download listener.
template <class Ad, class Listener>
class TestVideo : public Ad {
public:
    explicit TestVideo(std::weak_ptr<TestNetwork> net) : net_(std::move(net)) {}
    void SetDownloadListener(std::shared_ptr<pangle::AppDownloadListener> l) override {
        s_->ListenToDownloads(std::move(l));
    }

protected:
    std::weak_ptr<TestNetwork> net_;
    std::shared_ptr<VideoState<Listener>> s_ = std::make_shared<VideoState<Listener>>();
};

class TestRewardVideo final : public TestVideo<pangle::RewardVideoAd, pangle::RewardAdInteractionListener> {
public:
    using TestVideo::TestVideo;
    void SetRewardAdInteractionListener(std::shared_ptr<pangle::RewardAdInteractionListener> l) override {
        s_->Listen(std::move(l));
    }
    void ShowRewardVideoAd() override {
        ShowVideo(net_, s_, TestAdKind::RewardVideo, [](TestNetwork& n, double gap, bool watched, auto s) {
            // With a gap of 0.1 s a watched video sends complete at 0.1, verify (true, 1) at 0.2
            // and close at 0.3. An unwatched one skips complete and sends verify (false, 0) at
            // 0.2, then the same close.
            if (watched)
                n.Deliver(gap, [s] {
                    if (auto l = s->Interaction()) l->OnVideoComplete();
                });
            n.Deliver(2 * gap, [s, watched] {
                if (auto l = s->Interaction()) l->OnRewardVerify(watched, watched ? 1 : 0, "coins");
            });
            n.Deliver(3 * gap, [s] {
                if (auto l = s->Interaction()) l->OnAdClose();
            });
        });
    }
};

class TestFullScreenVideo final : public TestVideo<pangle::FullScreenVideoAd, pangle::FullScreenAdInteractionListener> {
public:
    using TestVideo::TestVideo;
    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<pangle::FullScreenAdInteractionListener> l) override {
        s_->Listen(std::move(l));
    }
    void ShowFullScreenVideoAd() override {
        ShowVideo(net_, s_, TestAdKind::FullScreenVideo, [](TestNetwork& n, double gap, bool watched, auto s) {
            n.Deliver(gap, [s, watched] {
                // One of the two is sent for every showing, always ahead of the close event.
                if (auto l = s->Interaction()) watched ? l->OnVideoComplete() : l->OnSkippedVideo();
            });
            n.Deliver(2 * gap, [s] {
                if (auto l = s->Interaction()) l->OnAdClose();
            });
        });
    }
};

// A video's load: after the load time, the video and its cached notice, or the network's no-fill error.
template <class Video, class Listener, class Loaded>
void LoadVideo(const std::weak_ptr<TestNetwork>& weak, std::shared_ptr<Listener> l, Loaded loaded) {
    auto net = weak.lock();
    if (!net || !l) return;
    // Made once per load and outside the event, so a duplicated event hands over the same video,
    // whose shown flag still allows a single play.
    auto video = std::make_shared<Video>(weak);
    // The closure keeps the listener and the video alive until the event has run; `fill` is
    // settled when the load is requested.
    net->Deliver(net->behaviour().loadSeconds, [l, video, loaded, fill = net->behaviour().fill] {
        if (!fill) return l->OnError(20001, "no fill");
        loaded(*l, video);
    });
}

class TestAdNative final : public pangle::AdNative {
public:
    explicit TestAdNative(std::weak_ptr<TestNetwork> net) : net_(std::move(net)) {}
    void LoadRewardVideoAd(const pangle::AdSlot&, std::shared_ptr<pangle::RewardVideoAdListener> l) override {
        LoadVideo<TestRewardVideo>(net_, std::move(l), [](pangle::RewardVideoAdListener& to, auto video) {
            // Both notices go out in one event, so the listener has the video before it hears that
            // it is cached.
            to.OnRewardVideoAdLoad(video);
            to.OnRewardVideoCached();
        });
    }
    void LoadFullScreenVideoAd(const pangle::AdSlot&, std::shared_ptr<pangle::FullScreenVideoAdListener> l) override {
        LoadVideo<TestFullScreenVideo>(net_, std::move(l), [](pangle::FullScreenVideoAdListener& to, auto video) {
            to.OnFullScreenVideoAdLoad(video);
            to.OnFullScreenVideoCached();
        });
    }
    void LoadExpressBannerAd(const pangle::AdSlot&, std::shared_ptr<pangle::ExpressAdListener> l) override {
        auto net = net_.lock();
        if (!net || !l) return;
        // Fails after the usual load time even when fill is on, so the listener still gets its
        // answer.
        net->Deliver(net->behaviour().loadSeconds, [l] { l->OnError(20001, "the test network has no express banners"); });
    }

private:
    std::weak_ptr<TestNetwork> net_;
};

class TestPangleSdk final : public pangle::PangleSdk {
public:
    explicit TestPangleSdk(std::shared_ptr<TestNetwork> net) : net_(std::move(net)) {}
    // The loader takes the network weakly, so keeping a loader does not keep the network running.
    std::shared_ptr<pangle::AdNative> CreateAdNative() override { return std::make_shared<TestAdNative>(net_); }
    void RequestPermissionIfNecessary() override {}
    pangle::Activity* CurrentActivity() override { return nullptr; }

private:
    std::shared_ptr<TestNetwork> net_;
};

}  // namespace

// Each call makes a new entry object, but all of them share this network's queue, clock and
// behaviour.
std::shared_ptr<admob::MobileAds> TestNetwork::AdMob() { return std::make_shared<TestMobileAds>(shared_from_this()); }

std::shared_ptr<pangle::PangleSdk> TestNetwork::Pangle() { return std::make_shared<TestPangleSdk>(shared_from_this()); }

}  // namespace qv
