#pragma once
// One plain-HTTP GET with hard limits, and a version that runs on a worker thread and hands its result
// to the frame loop. Outside answers are capped in size and in time so a bad server cannot hold the
// game or fill its memory.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Where a request goes: a host and a port, spoken over plain HTTP.
struct HttpEndpoint {
    std::string host;
    int port = 80;

    /// "http://HOST[:PORT][/]" (HOST a name, a dotted address or a bracketed IPv6 address); nullopt for
    /// anything else (another scheme, a path, a user part, a port outside 1..65535).
    static std::optional<HttpEndpoint> Parse(std::string_view url, int defaultPort);
    std::string ToString() const;
};

struct HttpLimits {
    /// Largest body accepted; a longer one is refused as soon as it is seen.
    size_t maxBody = 64 * 1024;
    /// One deadline for connecting, sending and reading the whole answer.
    std::chrono::milliseconds deadline{5000};
};

struct HttpResponse {
    enum class Outcome {
        Ok,            // an answer with a 2xx status; body holds it
        HttpError,     // an answer with another status
        NetworkError,  // no connection, or the connection broke
        TooLarge,      // the body passed maxBody
        TimedOut,      // the deadline passed first
    };
    Outcome outcome = Outcome::NetworkError;
    int status = 0;
    std::string body;
    /// What went wrong, for the caller's one log line ("" when Ok).
    std::string problem;

    bool ok() const { return outcome == Outcome::Ok; }
};

/// Blocks until the answer is read or the deadline passes (plus a few milliseconds to close the socket).
/// Never throws. Logs nothing (it may run on a worker thread): the caller logs the problem.
HttpResponse HttpGet(const HttpEndpoint& to, const std::string& path, const HttpLimits& limits = {});

/// A GET on a worker thread. `done` runs on the main thread (through MainThread) at the first frame
/// after the answer arrived. Destroying the request cancels it and waits for the worker, which the
/// deadline keeps short; `done` then never runs.
class AsyncHttpGet {
public:
    AsyncHttpGet(HttpEndpoint to, std::string path, HttpLimits limits, std::function<void(HttpResponse)> done);
    ~AsyncHttpGet();
    AsyncHttpGet(const AsyncHttpGet&) = delete;
    AsyncHttpGet& operator=(const AsyncHttpGet&) = delete;

    /// The answer was handed to the main thread.
    bool finished() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace qv
