/*
 * Runs the HTTP client against a server in the same process and checks which outcome each kind of
 * answer gives. HttpEndpoint::Parse is checked from a table, HttpGet blocks the test until its
 * outcome is known, and AsyncHttpGet works on a thread of its own and delivers through the frames
 * the test steps. The handlers run on the server's threads, so a test that needs a slow answer
 * holds the handler there and lets it go by a flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/main_thread.h"
#include "platform/net/http_get.h"
#include "support/engine_fixture.h"
#include "support/local_server.h"

namespace qv {
namespace {

using Outcome = HttpResponse::Outcome;

HttpEndpoint At(int port) { return HttpEndpoint{"127.0.0.1", port}; }

TEST(HttpEndpoint, TakesOnlyAPlainHttpHostAndPort) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
    };
    // The second case names no port and takes the 5000 passed to Parse. A lone slash at the end is
    // accepted but a path is not, brackets are stripped from an IPv6 host, and a port has to lie
    // in 1 to 65535.
    const Case cases[] = {
        {"http://127.0.0.1:5000", true, "127.0.0.1", 5000},
        {"http://config.example.org", true, "config.example.org", 5000},
        {"http://localhost:8080/", true, "localhost", 8080},
        {"http://[::1]:7000", true, "::1", 7000},
        {"https://127.0.0.1:5000", false, "", 0},
        {"http://127.0.0.1:5000/v1/adconfig/191", false, "", 0},
        {"http://user@host:5000", false, "", 0},
        {"http://host:0", false, "", 0},
        {"http://host:65536", false, "", 0},
        {"http://host:50x0", false, "", 0},
        {"http://", false, "", 0},
        {"127.0.0.1:5000", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto e = HttpEndpoint::Parse(c.url, 5000);
        // An assert, because the checks below read through the optional and need a value in it.
        ASSERT_EQ(e.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(e->host, c.host);
        EXPECT_EQ(e->port, c.port);
    }
}

// Each test gets a new fixture, so a limit changed in one does not carry over to the next.
class HttpGetTest : public ::testing::Test {
protected:
    test::LocalServer srv;
    HttpLimits limits;
};

TEST_F(HttpGetTest, EachKindOfAnswerComesBackAsItsOutcome) {
    // The request's Accept header is sent back as the body, which lets the test see what the
    // client asked for.
    srv.server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Accept"), "text/plain");
    });
    srv.server.Get("/500", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{}", "application/json");
    });
    srv.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(10 << 20, 'x'), "application/json");
    });
    // No length announced: the cap has to hold while the body streams in.
    srv.server.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again and again with the offset reached so far: 160 blocks of 64
        // KiB make the 10 MiB, unless a failed write ends it sooner.
        res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            const std::string block(64 << 10, 'x');
            if (offset >= (10u << 20)) {
                sink.done();
                return true;
            }
            return sink.write(block.data(), block.size());
        });
    });

    const HttpResponse ok = HttpGet(At(srv.port()), "/ok", limits);
    EXPECT_EQ(ok.outcome, Outcome::Ok) << ok.problem;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "application/json");

    // No handler is registered for this path, so the server library answers 404 by itself.
    const HttpResponse missing = HttpGet(At(srv.port()), "/nothing", limits);
    EXPECT_EQ(missing.outcome, Outcome::HttpError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.problem, "HTTP status 404");

    EXPECT_EQ(HttpGet(At(srv.port()), "/500", limits).outcome, Outcome::HttpError);
    EXPECT_EQ(HttpGet(At(srv.port()), "/huge", limits).outcome, Outcome::TooLarge);
    const HttpResponse chunked = HttpGet(At(srv.port()), "/huge-chunked", limits);
    EXPECT_EQ(chunked.outcome, Outcome::TooLarge);
    // What had streamed in before the cap was hit is dropped, not returned as a partial body.
    EXPECT_TRUE(chunked.body.empty());

    EXPECT_EQ(HttpGet(At(test::ClosedPort()), "/", limits).outcome, Outcome::NetworkError);
}

TEST_F(HttpGetTest, AServerThatDripsABytePerSecondIsCutAtTheOneDeadline) {
    // Each byte comes well within the client's per-read timeout; only the total deadline ends it.
    srv.server.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
            // About one second per byte, slept in steps of 10 ms so that a closing server is
            // noticed quickly and the test does not hang on its handler.
            for (int i = 0; i < 100 && !srv.closing; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return !srv.closing && sink.write("{", 1);
        });
    });
    // Shorter than the second the first byte takes, so the request has to end while the client is
    // still waiting for data.
    limits.deadline = std::chrono::milliseconds(600);
    const HttpResponse r = HttpGet(At(srv.port()), "/drip", limits);
    EXPECT_EQ(r.outcome, Outcome::TimedOut) << r.problem;
}

class AsyncHttpGetTest : public test::EngineTest {};

TEST_F(AsyncHttpGetTest, TheAnswerArrivesOnTheMainThreadWhileFramesGoOn) {
    std::atomic<bool> release{false};  // outlives the server, whose handler may still be reading it
    test::LocalServer srv;
    srv.server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        if (srv.WaitFor(release)) res.set_content(R"({"game":"Quorvane"})", "application/json");
    });
    std::optional<HttpResponse> got;
    std::thread::id on;
    // The callback writes plain locals without a lock. That holds because it runs inside Frames on
    // the test's own thread, which the last check confirms.
    AsyncHttpGet get(At(srv.port()), "/held", HttpLimits{}, [&](HttpResponse r) {
        got = std::move(r);
        on = std::this_thread::get_id();
    });
    Frames(30);
    EXPECT_FALSE(got) << "the server still holds its answer";
    EXPECT_EQ(Time::frameCount(), 30u);
    release = true;
    // The answer is delivered by a frame, so the loop has to keep stepping them. The 2000 rounds
    // of at least 1 ms bound the wait if no answer comes.
    for (int i = 0; i < 2000 && !got; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, R"({"game":"Quorvane"})");
    EXPECT_EQ(on, std::this_thread::get_id());
}

TEST_F(AsyncHttpGetTest, ARequestDestroyedOnItsWayIsCancelledAndNeverAnswers) {
    std::atomic<bool> never{false};  // outlives the server, whose handler may still be reading it
    test::LocalServer srv;
    srv.server.Get("/held", [&](const httplib::Request&, httplib::Response&) { srv.WaitFor(never); });
    bool answered = false;
    {
        AsyncHttpGet get(At(srv.port()), "/held", HttpLimits{}, [&](HttpResponse) { answered = true; });
        // A few frames pass with the request pending, so that the destructor meets one the server
        // has not answered.
        Frames(3);
    }  // joins its worker: the cancel closes the socket instead of waiting for the 5 s deadline
    // An answer still queued for the main thread would be delivered in these frames.
    Frames(3);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace qv
