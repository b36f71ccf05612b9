/*
 * Starts the game against a local HTTP server, or an address that cannot answer, and checks which
 * advertisement network the client settles on. Launch sets the address before the first scene
 * makes the client, and Chosen then steps frames until an answer or a failure has decided. The
 * result is read from useADType, from isServerConnect and from which of the two adapter objects is
 * active. A choice is made once per run: later scenes, answers and switches leave it standing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ads_fixture.h"
#include "support/local_server.h"

namespace qv {
namespace {

class ConfigTest : public test::AdsTest {
protected:
    // The environment belongs to the whole process, so a variable left set would point the tests
    // that run later at a server that is gone.
    void TearDown() override {
        ::unsetenv("QUORVANE_AD_CONFIG_URL");
        AdsTest::TearDown();
    }
    // The game starts against `url`; the client is made with the first scene and asks on its first frame.
    void Launch(const std::string& url) {
        ::setenv("QUORVANE_AD_CONFIG_URL", url.c_str(), 1);
        // The SDKs go in before the scene exists, because the chosen adapter starts loading as
        // soon as an answer switches it on.
        Install(Quick());
        SceneManager::LoadScene("Main");
        Frames(1);
    }
    // The answer comes over a real socket, on the wall clock: frames go on a millisecond apart until it
    // is in (ten seconds at the most).
    bool Chosen() {
        // The limit is in real time because the answer is too. Until would give up after 600
        // frames, which at a millisecond apart can pass in under a second.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Client().chosen()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // False for an empty reference as well as for an inactive object, so it can be asked at any
    // point of a run.
    static bool Active(const Ref<GameObject>& o) { return o && o->activeSelf(); }
};

// The two Android entries differ, so the same body gives Pangle on an English device and AdMob on
// a Chinese one.
const std::string kBoth = R"({"id":"191","game":"Quorvane","type_ios_cn":"AdMob","type_android_cn":"AdMob",)"
                          R"("type_ios_en":"AdMob","type_android_en":"穿山甲"})";

TEST_F(ConfigTest, EachAnswerChoosesItsNetworkAndEveryFailureAdMob) {
    struct Case {
        const char* label;
        int status;
        std::string body;
        const char* device;
        ADType expected;
        // What isServerConnect must be, apart from the network chosen. A 200 with unusable
        // content, such as bad JSON or another product, still counts as answered; 404, 500 and the
        // 10 MB body do not.
        bool answered;
    };
    const Case cases[] = {
        {"Pangle for others, English device", 200, kBoth, "en_GB.UTF-8", ADType::Pangle, true},
        {"the same answer on a Chinese device", 200, kBoth, "zh_CN.UTF-8", ADType::Admob, true},
        {"Pangle for Chinese devices", 200, R"({"game":"Quorvane","type_android_cn":"穿山甲","type_android_en":"AdMob"})",
         "zh_TW", ADType::Pangle, true},
        {"Pangle in Latin letters", 200, R"({"game":"Quorvane","type_android_en":"Pangle"})", "en_US", ADType::Admob,
         true},
        {"another product", 200, R"({"game":"Elsewhere","type_android_en":"穿山甲"})", "en_US", ADType::Admob, true},
        {"no product", 200, R"({"type_android_en":"穿山甲"})", "en_US", ADType::Admob, true},
        {"the network is not a string", 200, R"({"game":"Quorvane","type_android_en":{"name":"穿山甲"}})", "en_US",
         ADType::Admob, true},
        {"not found", 404, kBoth, "en_US", ADType::Admob, false},
        {"server error", 500, kBoth, "en_US", ADType::Admob, false},
        {"a 10 MB body", 200, "{\"game\":\"" + std::string(10 << 20, 'x') + "\"}", "en_US", ADType::Admob, false},
        {"deep nesting", 200, "{\"game\":\"Quorvane\",\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "en_US", ADType::Admob, true},
        {"a JSON array", 200, "[" + kBoth + "]", "en_US", ADType::Admob, true},
        {"bad JSON", 200, R"({"game":"Quorvane","type_android_en":"穿山甲")", "en_US", ADType::Admob, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Get().Reset();
        test::LocalServer srv;
        std::string askedFor;
        srv.server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
            // The path is kept without its query, so a question mark is added when the request
            // carries parameters or a body. Either one then fails the comparison with the bare
            // path.
            askedFor = req.path + (req.params.empty() && req.body.empty() ? "" : "?");
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        // Set before Launch, so the device's language is in force by the time the answer is
        // judged.
        Locale::SetSystemTag(c.device);
        Launch(srv.url());
        ASSERT_TRUE(Chosen());
        EXPECT_EQ(askedFor, "/v1/adconfig/191");
        EXPECT_EQ(Client().useADType, c.expected);
        EXPECT_EQ(Client().isServerConnect, c.answered);
        EXPECT_NE(Active(Client().pangle), Active(Client().google)) << "exactly one adapter is switched on";
        EXPECT_EQ(Active(Client().pangle), c.expected == ADType::Pangle);
    }
}

TEST_F(ConfigTest, NoServerAndABadOverrideChooseAdMob) {
    // One address has no listener, the other a scheme that is not HTTP; both must end in a choice
    // instead of leaving the client waiting.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(test::ClosedPort()), std::string("ftp://x")}) {
        SCOPED_TRACE(url);
        Engine::Get().Reset();
        Launch(url);
        ASSERT_TRUE(Chosen());
        EXPECT_EQ(Client().useADType, ADType::Admob);
        EXPECT_FALSE(Client().isServerConnect);
        EXPECT_TRUE(Active(Client().google));
    }
}

TEST_F(ConfigTest, FramesGoOnWhileTheServerHoldsItsAnswerAndTheRouterHasNothingMeanwhile) {
    std::atomic<bool> release{false};  // outlives the server, whose handler may still be reading it
    test::LocalServer srv;
    srv.server.Get("/v1/adconfig/191", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the request open until the test sets release, so the frames below run with the
        // answer truly outstanding.
        if (srv.WaitFor(release))
            res.set_content(R"({"game":"Quorvane","type_android_en":"穿山甲"})", "application/json");
    });
    Launch(srv.url());
    const uint64_t before = Time::frameCount();
    Frames(120);
    EXPECT_EQ(Time::frameCount(), before + 120);
    EXPECT_FALSE(Client().chosen());
    // The field reads AdMob before any choice as well as after choosing it, so only chosen() tells
    // the two apart. Until then neither adapter object is active.
    EXPECT_EQ(Client().useADType, ADType::Admob) << "AdMob until a choice is made";
    EXPECT_FALSE(Active(Client().google));
    EXPECT_FALSE(Active(Client().pangle));
    EXPECT_FALSE(Router().AdIsLoaded());
    Router().ShowRewardAd(AdType::AddDiamond);  // nothing to show; nothing happens
    EXPECT_FALSE(AdOutcomes::Waiting());

    release = true;
    ASSERT_TRUE(Chosen());
    EXPECT_EQ(Client().useADType, ADType::Pangle);
    EXPECT_TRUE(Until([] { return RewardedAdReady(); })) << "the chosen adapter starts loading";
}

TEST_F(ConfigTest, OnlyOneAdapterIsEverSwitchedOnInARun) {
    test::LocalServer srv;
    int requests = 0;
    srv.server.Get("/v1/adconfig/191", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content(R"({"game":"Quorvane","type_android_en":"穿山甲"})", "application/json");
    });
    Launch(srv.url());
    ASSERT_TRUE(Chosen());
    // Later scenes bring no second client, and a second answer or switch changes nothing.
    SceneManager::LoadScene("5");
    // A client made by the new scene would ask on its first frame, so three frames give a second
    // request the chance to leave.
    Frames(3);
    HttpResponse admob;
    admob.outcome = HttpResponse::Outcome::Ok;
    admob.body = R"({"game":"Quorvane","type_android_en":"AdMob"})";
    Client().OnAnswer(admob);
    // The field is turned to the other network by hand, so SwitchAd has every reason to change
    // adapters and must still keep the one already on.
    Client().useADType = ADType::Admob;
    Client().SwitchAd();
    Frames(3);
    EXPECT_TRUE(Active(Client().pangle));
    EXPECT_FALSE(Active(Client().google));
    EXPECT_FALSE(GoogleAdManager::_googleAdManager) << "the AdMob adapter never woke";
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace qv
