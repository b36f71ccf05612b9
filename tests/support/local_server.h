#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, run on a thread of the test; stopped and
// joined when it goes out of scope. Handlers that wait should watch `closing`.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace qv::test {

class LocalServer {
public:
    LocalServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait in the backlog until the loop accepts them. A
        // stop before the loop runs would be missed, so the server is up before the test goes on.
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        closing = true;
        server.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// Sleeps in small steps until `done` or the server closes; false when it closed.
    bool WaitFor(const std::atomic<bool>& done) const {
        while (!done && !closing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !closing;
    }

    httplib::Server server;
    std::atomic<bool> closing{false};

private:
    int port_ = -1;
    std::thread thread_;
};

/// A port on 127.0.0.1 with nothing listening (bound and closed again at once).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace qv::test
