#pragma once
// The ad-configuration client: at start it asks the configuration server which network serves this
// install, then switches on exactly one of the two adapters. Every failure chooses AdMob. One request per
// run, made on a worker thread; the frame loop never waits for it.
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_type.h"
#include "ads/request_data.h"
#include "platform/core/component.h"
#include "platform/net/http_get.h"

namespace qv {

class JudgeServerConnect : public Component {
public:
    static Ref<JudgeServerConnect> _judgeServerConnect;

    /// The chosen network; Admob until a choice is made.
    ADType useADType = ADType::Admob;
    /// The server answered without a network or HTTP error.
    bool isServerConnect = false;
    /// The objects carrying the two adapters, inactive until chosen.
    Ref<GameObject> google;
    Ref<GameObject> pangle;
    /// The last answer read.
    RequestData requestData;

    /// The path the configuration server answers on.
    static constexpr const char* kPath = "/v1/adconfig/191";
    static constexpr int kPort = 5000;

    /// A second copy destroys itself; the first survives scene loads.
    void Awake() override;
    /// Sends the request (first frame).
    void Start() override;
    void OnDestroy() override;

    /// Switches on the object of the chosen network (pangle for Pangle, google otherwise); once a run.
    void SwitchAd();

    /// A network was chosen and its adapter switched on.
    bool chosen() const { return chosen_; }
    /// Where the request goes: QUORVANE_AD_CONFIG_URL ("http://host:port") when set, otherwise the
    /// build's host on port 5000; nullopt (with one log line) for an override that is not such a URL.
    static std::optional<HttpEndpoint> ServerEndpoint();

    /// What the server answered (or failed with): the choice as the Start-up rules make it. Public for
    /// tests that feed answers without a server.
    void OnAnswer(const HttpResponse& response);

private:
    void DefaultSetting();
    void ServiceSetting();

    std::unique_ptr<AsyncHttpGet> request_;
    bool chosen_ = false;
};

/// The survivor that carries the advertisement code: the router and the client on one object, the two
/// adapters on its inactive children "google" and "pangle". Made once; later calls return the first.
JudgeServerConnect* BuildAdObjects();

/// The client's state for dump-state: {"network": "AdMob"|"Pangle"|null while waiting, "serverAnswered",
/// "rewardedLoaded"}.
std::string AdStateJson();

}  // namespace qv
