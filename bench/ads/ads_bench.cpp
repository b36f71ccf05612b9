// The advertisement configuration against a server on 127.0.0.1: the time from the client's first frame
// to a chosen network, and the frame loop's step while a request hangs against one with no request.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ads/judge_server_connect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"

namespace qv {
namespace {

struct Server {
    httplib::Server svr;
    std::atomic<bool> hold{false}, closing{false};
    std::thread thread;
    int port = 0;
    Server() {
        svr.Get("/v1/adconfig/191", [this](const httplib::Request&, httplib::Response& res) {
            while (hold && !closing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            res.set_content(R"({"game":"Quorvane","type_android_en":"穿山甲","type_android_cn":"穿山甲"})",
                            "application/json");
        });
        port = svr.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { svr.listen_after_bind(); });
        while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::setenv("QUORVANE_AD_CONFIG_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    ~Server() {
        closing = true;
        svr.stop();
        thread.join();
        ::unsetenv("QUORVANE_AD_CONFIG_URL");
    }
};

// A scene-sized load of components is not needed: the frame is the engine's own step plus the client.
void BM_StartToChosenNetwork(benchmark::State& state) {
    SetLogSink([](LogLevel, const std::string&) {});
    Server server;
    for (auto _ : state) {
        Engine::Get().Reset();
        JudgeServerConnect* c = BuildAdObjects();
        const auto start = std::chrono::steady_clock::now();
        while (!c->chosen()) {
            Engine::Get().Step(1.0 / 60.0);
            std::this_thread::yield();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Engine::Get().Reset();
    SetLogSink({});
}
BENCHMARK(BM_StartToChosenNetwork)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame step; arg 1: the configuration request is on its way and the server holds its answer.
void BM_FrameWhileRequestHangs(benchmark::State& state) {
    SetLogSink([](LogLevel, const std::string&) {});
    Server server;
    server.hold = state.range(0) == 1;
    Engine::Get().Reset();
    for (int i = 0; i < 200; ++i) GameObject::Create("filler");
    JudgeServerConnect* c = state.range(0) == 1 ? BuildAdObjects() : nullptr;
    Engine::Get().Step(1.0 / 60.0);  // the client's first frame sends the request
    for (auto _ : state) Engine::Get().Step(1.0 / 60.0);
    if (c && c->chosen()) state.SkipWithError("the held request was answered");
    server.hold = false;
    Engine::Get().Reset();
    SetLogSink({});
}
BENCHMARK(BM_FrameWhileRequestHangs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
