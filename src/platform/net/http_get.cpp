/*
 * Parses plain-HTTP endpoints and runs one GET under a size cap and a total deadline. RunGet does
 * the work for both the blocking HttpGet and AsyncHttpGet: the calling thread reads the answer
 * while a watchdog thread waits on the shared Watch and closes the socket on expiry or cancel.
 * AsyncHttpGet runs it on a worker and posts the result to the main thread, where a weak pointer
 * tells whether the request still exists. Its destructor must cancel before joining, or it would
 * wait for the whole request.
 */
#include "platform/net/http_get.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"

namespace qv {

// ---- Endpoint ---------------------------------------------------------------------------------

std::optional<HttpEndpoint> HttpEndpoint::Parse(std::string_view url, int defaultPort) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    url.remove_prefix(scheme.size());
    if (!url.empty() && url.back() == '/') url.remove_suffix(1);
    HttpEndpoint e;
    // The default is taken as given; the range check below applies to a port written in the url.
    e.port = defaultPort;
    std::string_view host;
    std::string_view rest;
    // The brackets keep the colons of an IPv6 address apart from the port's: "[::1]:8080" gives
    // the host "::1" and the rest ":8080".
    if (!url.empty() && url.front() == '[') {
        const size_t close = url.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = url.substr(1, close - 1);
        rest = url.substr(close + 1);
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return std::nullopt;
    } else {
        const size_t colon = url.find(':');
        host = url.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : url.substr(colon);
        if (host.empty() || host.size() > 253) return std::nullopt;
        // The cast matters because isalnum is undefined for negative char values. The check also
        // turns away '/', '@' and other characters that would start a path or a user part.
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return std::nullopt;
    }
    if (!rest.empty()) {
        // A colon and one to five digits, so the number always fits an int before its range is
        // checked.
        if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return std::nullopt;
        int port = 0;
        const auto r = std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
        // The parse must reach the end of the text: ":80x" stops at the x and is refused.
        if (r.ec != std::errc() || r.ptr != rest.data() + rest.size() || port < 1 || port > 65535)
            return std::nullopt;
        e.port = port;
    }
    e.host = std::string(host);
    return e;
}

std::string HttpEndpoint::ToString() const {
    // A parsed name cannot contain a colon, so a colon marks an IPv6 address, which needs its
    // brackets back for Parse to accept the text again.
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// ---- One GET ----------------------------------------------------------------------------------

namespace {

// Shared by a request and whoever may cancel it.
struct Watch {
    // The mutex guards both flags for the watchdog's wait. done is set by RunGet when the client
    // returns, cancelled by the destructor of AsyncHttpGet; either change is followed by a notify
    // so the watchdog wakes at once.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool cancelled = false;
};

HttpResponse Fail(HttpResponse::Outcome o, std::string problem) {
    HttpResponse r;
    r.outcome = o;
    r.problem = std::move(problem);
    return r;
}

HttpResponse RunGet(const HttpEndpoint& to, const std::string& path, const HttpLimits& limits, Watch& watch) {
    using Clock = std::chrono::steady_clock;
    // Fixed before connecting, so time spent on one phase is taken from the later ones.
    const auto due = Clock::now() + limits.deadline;
    httplib::Client cli(to.host, to.port);
    cli.set_connection_timeout(limits.deadline);
    cli.set_read_timeout(limits.deadline);
    cli.set_write_timeout(limits.deadline);
    cli.set_keep_alive(false);
    // A redirect is not followed: a 302 comes back as HttpError with its status, and the request
    // stays with the given endpoint.
    cli.set_follow_location(false);

    // The client's own timeouts are per read; a server that drips a byte at a time never trips them. The
    // watchdog closes the socket at the one deadline (or at a cancel) and keeps doing so until the
    // request returns, in case the socket did not exist yet.
    std::atomic<bool> expired{false};
    // The thread uses the client, the deadline and the flags of this call by reference, so it must
    // be joined before RunGet returns. The loop tests its conditions again after each wake, as a
    // condition variable may wake without a notify.
    std::thread watchdog([&] {
        std::unique_lock lock(watch.m);
        while (!watch.done) {
            if (watch.cancelled || Clock::now() >= due) {
                if (!watch.cancelled) expired = true;
                cli.stop();
                // The wait releases the lock, which lets RunGet set done between two attempts to
                // close the socket.
                watch.cv.wait_for(lock, std::chrono::milliseconds(10));
            } else {
                watch.cv.wait_until(lock, due);
            }
        }
    });

    std::string body;
    bool tooLarge = false;
    int status = 0;
    auto result = cli.Get(
        path, httplib::Headers{{"Accept", "application/json"}},
        [&](const httplib::Response& r) {
            status = r.status;
            // A declared length past the cap is refused before any of the body is read.
            const std::string declared = r.get_header_value("Content-Length");
            size_t length = 0;
            const auto p = std::from_chars(declared.data(), declared.data() + declared.size(), length);
            // An absent length is let through, as a chunked answer has none; the body reader below
            // then enforces the cap. A length that is not a number or overflows size_t is refused
            // as too large.
            if (!declared.empty() && (p.ec != std::errc() || length > limits.maxBody)) {
                tooLarge = true;
                return false;
            }
            return true;
        },
        [&](const char* data, size_t n) {
            // The body never exceeds maxBody, so this subtraction cannot wrap, while adding n to
            // the size might. With a cap of 65536 and 65000 bytes read, a piece of 536 bytes fits
            // and one of 537 is refused.
            if (n > limits.maxBody - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return true;
        });
    {
        std::lock_guard lock(watch.m);
        watch.done = true;
    }
    watch.cv.notify_all();
    watchdog.join();
    // A failure at or past the deadline (a connect that ran out of time, say) is the deadline's.
    if (!result && !watch.cancelled && Clock::now() >= due) expired = true;

    const auto ms = [&] { return std::to_string(limits.deadline.count()) + " ms"; };
    // Our own reasons are tested first, because a refusal or a closed socket also makes the client
    // report an error, which would hide the cause. An expiry counts even if the client managed to
    // return an answer.
    if (tooLarge)
        return Fail(HttpResponse::Outcome::TooLarge,
                    "the answer is longer than " + std::to_string(limits.maxBody) + " bytes");
    if (expired) return Fail(HttpResponse::Outcome::TimedOut, "no whole answer within " + ms());
    if (!result) {
        if (watch.cancelled) return Fail(HttpResponse::Outcome::NetworkError, "cancelled");
        return Fail(HttpResponse::Outcome::NetworkError, httplib::to_string(result.error()));
    }
    HttpResponse r;
    r.status = result->status ? result->status : status;
    r.body = std::move(body);
    // The body is kept for other statuses too, so a caller can read what the server said with an
    // error.
    r.outcome = r.status >= 200 && r.status < 300 ? HttpResponse::Outcome::Ok : HttpResponse::Outcome::HttpError;
    if (!r.ok()) r.problem = "HTTP status " + std::to_string(r.status);
    return r;
}

}  // namespace

HttpResponse HttpGet(const HttpEndpoint& to, const std::string& path, const HttpLimits& limits) {
    Watch watch;
    return RunGet(to, path, limits, watch);
}

// ---- On a worker ------------------------------------------------------------------------------

struct AsyncHttpGet::State {
    Watch watch;
    std::atomic<bool> finished{false};
    std::thread worker;
};

AsyncHttpGet::AsyncHttpGet(HttpEndpoint to, std::string path, HttpLimits limits,
                           std::function<void(HttpResponse)> done)
    : state_(std::make_shared<State>()) {
    std::weak_ptr<State> weak = state_;
    // The raw pointer is enough for the worker, since the destructor joins it before state_ is
    // released. A shared pointer here could leave the worker to destroy its own thread object.
    State* s = state_.get();
    s->worker = std::thread([s, weak, to = std::move(to), path = std::move(path), limits,
                             done = std::move(done)]() mutable {
        HttpResponse r = RunGet(to, path, limits, s->watch);
        // Set before the post, so finished() can be true while done has yet to run.
        s->finished = true;
        // The closure checks that the request still exists when the frame loop gets to it.
        MainThread::Post([weak, done = std::move(done), r = std::move(r)]() mutable {
            // The lock also keeps the State alive during the call, even if done destroys the
            // request.
            auto alive = weak.lock();
            if (alive && !alive->watch.cancelled) done(std::move(r));
        });
    });
}

AsyncHttpGet::~AsyncHttpGet() {
    {
        std::lock_guard lock(state_->watch.m);
        state_->watch.cancelled = true;
    }
    state_->watch.cv.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
}

bool AsyncHttpGet::finished() const { return state_->finished; }

}  // namespace qv
