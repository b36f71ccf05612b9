/*
 * Decides once per run which network serves, then switches on that network's adapter object. Start
 * asks the configuration server; a usable answer goes through ServiceSetting, while a missing,
 * refused or foreign one goes through DefaultSetting to AdMob. Both end in SwitchAd, which sets
 * chosen_, the flag the router waits for. BuildAdObjects makes the objects this relies on, with
 * both adapters inactive.
 */
#include "ads/judge_server_connect.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "ads/ad_middleware.h"
#include "ads/ad_settings.h"
#include "ads/google_ad_manager.h"
#include "ads/pangolin_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/locale.h"

namespace qv {

Ref<JudgeServerConnect> JudgeServerConnect::_judgeServerConnect;

void JudgeServerConnect::Awake() { KeepSingle(this, _judgeServerConnect); }

void JudgeServerConnect::OnDestroy() {
    // Cancels a request still on its way; its answer is then dropped.
    request_.reset();
    if (_judgeServerConnect.get() == this) _judgeServerConnect.reset();
}

// A non-empty environment variable takes precedence over the build's host. If it cannot be parsed
// the result is empty, with no fall back to that host, and Start settles on AdMob without a
// request.
std::optional<HttpEndpoint> JudgeServerConnect::ServerEndpoint() {
    if (const char* url = std::getenv("QUORVANE_AD_CONFIG_URL"); url && *url) {
        auto e = HttpEndpoint::Parse(url, kPort);
        if (!e) QV_LOG_WARN("ad configuration: QUORVANE_AD_CONFIG_URL \"%s\" is not http://host[:port]; no request", url);
        return e;
    }
    auto e = HttpEndpoint::Parse(std::string("http://") + ad_settings::ConfigHost(), kPort);
    if (!e) QV_LOG_WARN("ad configuration: the build's host \"%s\" is not a host name; no request", ad_settings::ConfigHost());
    return e;
}

void JudgeServerConnect::Start() {
    // A request under way or a finished choice makes a second start do nothing.
    if (request_ || chosen_) return;
    const auto to = ServerEndpoint();
    if (!to) {
        DefaultSetting();
        return;
    }
    // The callback holds a Ref, not `this`, so an answer that outlives the component finds null
    // and is dropped.
    Ref<JudgeServerConnect> self(this);
    request_ = std::make_unique<AsyncHttpGet>(*to, kPath, HttpLimits{}, [self](HttpResponse r) {
        if (JudgeServerConnect* c = self.get()) c->OnAnswer(r);
    });
}

void JudgeServerConnect::OnAnswer(const HttpResponse& r) {
    if (chosen_) return;
    if (!r.ok()) {
        // No server within reach is the desktop's usual case; a server that answers badly is not.
        const bool unreachable = r.outcome == HttpResponse::Outcome::NetworkError;
        Log(unreachable ? LogLevel::Info : LogLevel::Warning, "ad configuration: %s; AdMob",
            unreachable ? ("no answer from the server (" + r.problem + ")").c_str() : r.problem.c_str());
        isServerConnect = false;
        DefaultSetting();
        return;
    }
    // Set before the body is parsed: it records that a server answered, so it stays true even when
    // the answer is refused and AdMob is used.
    isServerConnect = true;
    RequestDataParse p = ParseRequestData(r.body);
    if (!p.data) {
        QV_LOG_WARN("ad configuration: answer refused: %s; AdMob", p.problem.c_str());
        DefaultSetting();
        return;
    }
    if (!p.notStrings.empty())
        QV_LOG_WARN("ad configuration: members that are not strings read as missing: %s", p.notStrings.c_str());
    // Stored before the product check, so requestData also keeps an answer meant for another
    // product, although that answer does not affect the choice.
    requestData = std::move(*p.data);
    if (requestData.game != kAdConfigGame) {
        QV_LOG_WARN("ad configuration: the answer is for another product (game \"%s\"); AdMob",
                    requestData.game.c_str());
        DefaultSetting();
        return;
    }
    ServiceSetting();
}

void JudgeServerConnect::DefaultSetting() {
    useADType = ADType::Admob;
    SwitchAd();
}

// ChooseNetwork makes the choice. The name is looked up again only to warn about an unknown one: a
// device set to "Chinese" is checked against type_android_cn, any other language against
// type_android_en.
void JudgeServerConnect::ServiceSetting() {
    const std::string language = Locale::LanguageName();
    useADType = ChooseNetwork(requestData, language);
    const std::string& named = language == "Chinese" ? requestData.type_android_cn : requestData.type_android_en;
    if (named != kAdMobName && named != kPangleName)
        QV_LOG_WARN("ad configuration: network \"%s\" for a %s device is not known; AdMob", named.c_str(),
                    language == "Chinese" ? "Chinese" : "non-Chinese");
    SwitchAd();
}

void JudgeServerConnect::SwitchAd() {
    if (chosen_) {
        QV_LOG_WARN("ad configuration: a network was chosen already; %s stays", ADTypeName(useADType));
        return;
    }
    // Set before the adapter is activated, so code that runs during activation already sees a
    // settled network.
    chosen_ = true;
    QV_LOG_INFO("ad configuration: %s (server %s)", ADTypeName(useADType), isServerConnect ? "answered" : "not answered");
    // With no adapter object the choice still stands: the router then finds no adapter, reports
    // nothing loaded and shows nothing.
    GameObject* on = (useADType == ADType::Pangle ? pangle : google).get();
    if (on) on->SetActive(true);
    else QV_LOG_WARN("ad configuration: no adapter object for %s", ADTypeName(useADType));
}

JudgeServerConnect* BuildAdObjects() {
    // Repeated calls return the existing client and build no second set of objects.
    if (JudgeServerConnect* c = JudgeServerConnect::_judgeServerConnect.get()) return c;
    Engine::BuildScope scope;
    GameObject* ads = GameObject::Create("JudgeServerConnect");
    ads->AddComponent<AdMiddleware>();
    auto* client = ads->AddComponent<JudgeServerConnect>();
    GameObject* google = GameObject::Create("google", ads->transform());
    // Switched off before the adapter is added; SwitchAd later turns on one of the two, so the
    // network not chosen stays idle.
    google->SetActive(false);
    google->AddComponent<GoogleAdManager>();
    GameObject* pangle = GameObject::Create("pangle", ads->transform());
    pangle->SetActive(false);
    pangle->AddComponent<PangolinController>();
    // SwitchAd reaches the adapters only through these two references, so they must be set before
    // the client makes its choice.
    client->google = google;
    client->pangle = pangle;
    return client;
}

std::string AdStateJson() {
    using nlohmann::json;
    json j;
    const JudgeServerConnect* c = JudgeServerConnect::_judgeServerConnect.get();
    // The name is null while the choice is pending. Anything but Pangle is reported as AdMob,
    // matching how the router serves it.
    j["network"] = c && c->chosen() ? json(ADTypeName(c->useADType == ADType::Pangle ? ADType::Pangle : ADType::Admob))
                                    : json(nullptr);
    j["serverAnswered"] = c && c->isServerConnect;
    j["rewardedLoaded"] = RewardedAdReady();
    return j.dump();
}

}  // namespace qv
