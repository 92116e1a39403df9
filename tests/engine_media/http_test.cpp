// HTTP client against a tiny server on 127.0.0.1 that this test runs in a thread.
#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/trace.h"
#include "test_util.h"

namespace {

// Answers by path: /ok 200 "hello", /missing 404, /slow 200 after 300 ms, /hang never answers,
// /to-file redirects to a file:// address.
class TinyServer {
  public:
    // The thread starts in the constructor body, after every member is initialised, because run()
    // uses handlers_, which is declared after thread_. The socket is already listening by then, so
    // a client that connects early waits in the backlog.
    TinyServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname() below reads back the one it
        // chose, for url().
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    // The order matters. stop_ ends the loops in run() and serve(). The accept thread is joined
    // first because it appends to handlers_, and only then can the list be walked. The listening
    // socket closes last, since run() polls it until it exits.
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (auto& t : handlers_) t.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // One thread per connection, so a request stuck in /hang does not keep the others from
            // being answered.
            handlers_.emplace_back([this, c] { serve(c); });
        }
    }
    void serve(int c) {
        std::string req;
        char buf[1024];
        // A request can arrive in several reads, so they are gathered until the blank line that
        // ends the headers.
        while (req.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces. For "GET /ok HTTP/1.1" it starts at 4 and
        // the next space is at 7, so 3 characters are taken: "/ok".
        std::string path = req.substr(4, req.find(' ', 4) - 4);
        std::string answer;
        if (path == "/ok")
            answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
        else if (path == "/missing")
            answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
        else if (path == "/to-file")
            answer =
                "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
                "close\r\n\r\n";
        else if (path == "/slow") {
            // 15 naps of 20 ms make the 300 ms; short naps let the destructor interrupt the wait.
            for (int i = 0; i < 15 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nslow";
        } else {  // /hang
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // An empty answer, left by /hang or an unknown path, sends nothing and the connection just
        // closes.
        if (!answer.empty()) (void)!::write(c, answer.data(), answer.size());
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> handlers_;  // only the accept thread touches it until the join
};

// A port that refuses: bound, then closed before anyone connects.
int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Plays the part of the frame loop until `done` or the time limit.
bool run_main_loop_until(const std::function<bool()>& done, int limit_ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
        // Draining comes before the check, so a callback that runs in this pass is seen by done()
        // at once.
        engine::drain_main_queue();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// What one callback saw. An empty response means the callback never ran.
struct Got {
    std::optional<engine::http::Response> response;
    std::thread::id thread;
};

// Each test gets a new fixture, and so its own server on its own port. The server outlives
// TearDown(), so the client shuts down while it is still running.
class Http : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
    }
    void TearDown() override {
        engine::http::shutdown();
        // Cleared, not drained: a callback still queued may refer to locals of the test body,
        // which are gone by now.
        engine::clear_main_queue();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        engine::set_log_quiet(false);
    }
    TinyServer server;
};

}  // namespace

TEST_F(Http, AnswersArriveOnTheMainThreadWithStatusAndOkFlag) {
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {server.url("/ok"), true, 200, "hello"},
        {server.url("/missing"), false, 404, ""},
        {"http://127.0.0.1:" + std::to_string(closed_port()) + "/ok", false, 0, ""},
        {server.url("/hang"), false, 0, ""},     // a short total time-out, below
        {server.url("/to-file"), false, 0, ""},  // redirects only to http and https
        {"file:///etc/passwd", false, 0, ""},    // only http and https are fetched
        {"ftp://127.0.0.1/x", false, 0, ""},
        {"", false, 0, ""},
    };
    // Sized before any request starts, so the elements never move. Each callback writes only its
    // own slot, with i captured by value because the loop goes on changing it.
    std::vector<Got> got(std::size(cases));
    // All at once: the hanging request must not hold up the others.
    for (size_t i = 0; i < std::size(cases); ++i) {
        engine::http::Options opts;
        // Only /hang is meant to time out. The 10 s for the others is longer than the 5 s that the
        // main loop waits, so one of them stalling fails the test instead of passing as an
        // expected error.
        opts.total_timeout_ms = cases[i].url.ends_with("/hang") ? 400 : 10000;
        engine::http::get(cases[i].url, opts, [&got, i](const engine::http::Response& r) {
            got[i].response = r;
            got[i].thread = std::this_thread::get_id();
        });
    }
    ASSERT_TRUE(run_main_loop_until([] { return engine::http::pending() == 0; }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(got[i].response);
        EXPECT_EQ(got[i].thread, std::this_thread::get_id());
        EXPECT_EQ(got[i].response->ok, cases[i].ok);
        EXPECT_EQ(got[i].response->status, cases[i].status);
        // The body is compared only for successes: the 404 really carries "nope", which the table
        // does not list. Status 0 means no HTTP answer was accepted, and then an error text is
        // required.
        if (cases[i].ok) {
            EXPECT_EQ(got[i].response->body, cases[i].body);
        } else if (cases[i].status == 0) {
            EXPECT_FALSE(got[i].response->error.empty());
        }
    }
    auto events = engine::Trace::get().events("http");
    ASSERT_EQ(events.size(), std::size(cases));
    for (const auto& e : events) {
        // Events are matched by address, not by position, as requests finish in any order. The
        // whole address is compared because the refused-port case also ends in "/ok".
        bool want = e["url"].as_string() == server.url("/ok");
        EXPECT_EQ(e["ok"].as_bool(), want) << e.json();
    }
}

TEST_F(Http, TimeOutIsReportedSoonAfterTheLimit) {
    engine::http::Options opts;
    opts.total_timeout_ms = 200;
    std::optional<engine::http::Response> got;
    auto start = std::chrono::steady_clock::now();
    engine::http::get(server.url("/hang"), opts, [&](const engine::http::Response& r) { got = r; });
    ASSERT_TRUE(run_main_loop_until([&] { return got.has_value(); }, 3000));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_FALSE(got->ok);
    // The 200 ms limit less 10 ms of tolerance for timers; the upper bound is the 3 s wait above.
    EXPECT_GE(ms.count(), 190);
}

// /slow takes about 300 ms to answer, so the reset below happens while both requests are under
// way. The second request, whose owner lives on, shows that the silence comes from the lost owner.
TEST_F(Http, OwnerGoneBeforeTheAnswerDeliversNothing) {
    auto owner = std::make_shared<int>(1);
    auto kept = std::make_shared<int>(2);
    int gone_calls = 0, kept_calls = 0;
    engine::http::get(
        server.url("/slow"), {}, [&](const engine::http::Response&) { ++gone_calls; }, owner);
    engine::http::get(
        server.url("/slow"), {}, [&](const engine::http::Response&) { ++kept_calls; }, kept);
    owner.reset();  // the scene that asked was replaced
    ASSERT_TRUE(run_main_loop_until([] { return engine::http::pending() == 0; }));
    EXPECT_EQ(gone_calls, 0);
    EXPECT_EQ(kept_calls, 1);
    // Both transfers are traced, even the one whose callback was dropped.
    EXPECT_EQ(engine::Trace::get().events("http").size(), 2u);
}

TEST_F(Http, ShutdownAbandonsTransfersInFlight) {
    int calls = 0;
    engine::http::get(server.url("/hang"), {}, [&](const engine::http::Response&) { ++calls; });
    // Gives the request time to get under way, so that shutdown() meets a transfer in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto start = std::chrono::steady_clock::now();
    engine::http::shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Would run any callback that shutdown() had left in the queue.
    engine::drain_main_queue();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::http::pending(), 0);
    // A new request after a shutdown starts a new worker.
    std::optional<engine::http::Response> got;
    engine::http::get(server.url("/ok"), {}, [&](const engine::http::Response& r) { got = r; });
    ASSERT_TRUE(run_main_loop_until([&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok);
}

// A server with a self-signed certificate must be refused: certificates are always checked.
TEST_F(Http, SelfSignedCertificateIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool";
    media_test::TempDir d;
    const std::string gen = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                            d.file("k.pem") + " -out " + d.file("c.pem") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(gen.c_str()), 0);
    const int port = closed_port();
    const std::string accept = "127.0.0.1:" + std::to_string(port);
    // Named strings, because argv keeps pointers into them until the spawn.
    const std::string cert = d.file("c.pem"), key = d.file("k.pem");
    const char* argv[] = {"openssl", "s_server",   "-quiet", "-www",      "-accept", accept.c_str(),
                          "-cert",   cert.c_str(), "-key",   key.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "openssl", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Wait until it listens.
    bool up = false;
    // Up to 200 tries 10 ms apart, about 2 s. The result is asserted only after the child is
    // killed and reaped, since a failed ASSERT returns at once and would leave it running.
    for (int i = 0; i < 200 && !up; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::optional<engine::http::Response> got;
    if (up) {
        engine::http::get("https://127.0.0.1:" + std::to_string(port) + "/", {},
                          [&](const engine::http::Response& r) { got = r; });
        run_main_loop_until([&] { return got.has_value(); });
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(up) << "the TLS server did not start";
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    // The text must name the certificate, so that a refused connection or a time-out does not pass
    // for a rejection.
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
}
