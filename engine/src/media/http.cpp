// HTTP client: one worker thread drives a curl multi handle, so a slow server never holds up other
// requests; answers travel back to the main thread through the main-thread queue.
#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/paths.h"
#include "engine/trace.h"

namespace engine::http {

namespace {

// Fetches http and https addresses in the background and calls back on the main thread. send
// checks the address, creates the worker on first use and queues the request; the worker thread
// moves it into curl, and finish turns the outcome into a Response that deliver posts to the main
// queue. g_pending rises once per request and falls once, either on delivery or when shutdown
// drops it. mutex_ guards the queue and the stop flag, while g_worker_mutex guards the worker
// pointer itself.
constexpr size_t kMaxBody = 8u << 20;  // a probe or a small page; anything bigger is refused

// Curl holds raw pointers to this object and to its error buffer, so it must stay alive and in
// place until its easy handle is cleaned up; active_ sees to that.
struct Request {
    std::string url;
    Options options;
    Callback callback;
    std::weak_ptr<void> owner;
    // An empty weak_ptr also reads as expired, so this flag tells "no owner given" from "owner
    // gone".
    bool has_owner = false;
    CURL* easy = nullptr;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

std::atomic<int> g_pending{0};

void deliver(std::shared_ptr<Request> req, Response r) {
    post_to_main([req = std::move(req), r = std::move(r)]() {
        // Counted down before the callback, so a callback that asks pending() no longer sees its
        // own request.
        --g_pending;
        trace("http", {{"url", req->url}, {"ok", r.ok}});
        if (req->has_owner && req->owner.expired()) return;  // its scene is gone
        if (req->callback) req->callback(r);
    });
}

size_t on_body(char* data, size_t size, size_t n, void* user) {
    auto* req = static_cast<Request*>(user);
    size_t bytes = size * n;
    // Returning fewer bytes than offered makes curl fail the transfer, so finish reports an error
    // and no partial body. A body of exactly kMaxBody still passes.
    if (req->body.size() + bytes > kMaxBody) return 0;  // aborts the transfer
    req->body.append(data, bytes);
    return bytes;
}

bool allowed_url(const std::string& url) {
    std::string head;
    for (size_t i = 0; i < url.size() && i < 8; ++i)
        head += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    return head.starts_with("http://") || head.starts_with("https://");
}

class Worker {
  public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        // The worker may be asleep in curl_multi_poll for up to a second; waking it makes it see
        // stop_ at once.
        curl_multi_wakeup(multi_);
        thread_.join();
        // Requests the thread never picked up are still counted, so they are taken off here; run
        // has already done the same for active ones. The thread is joined, so no lock is needed.
        g_pending -= static_cast<int>(incoming_.size());
        incoming_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void add(std::shared_ptr<Request> req) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(req));
        }
        curl_multi_wakeup(multi_);
    }

  private:
    void start(const std::shared_ptr<Request>& req) {
        CURL* e = curl_easy_init();
        req->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, req->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which is not sound in a program with
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // allowed_url sees only the first address, so redirects are held to the same two schemes
        // here.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, req->options.connect_timeout_ms);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, req->options.total_timeout_ms);
        curl_easy_setopt(e, CURLOPT_USERAGENT, paths::app_name().c_str());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, req.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, req->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, req.get());
        curl_multi_add_handle(multi_, e);
        active_.push_back(req);
    }

    void finish(CURL* e, CURLcode result) {
        auto it = std::find_if(active_.begin(), active_.end(), [e](const auto& r) { return r->easy == e; });
        if (it == active_.end()) return;
        // This copy keeps the request alive after it leaves active_, because curl may use its
        // buffers until the cleanup below.
        std::shared_ptr<Request> req = *it;
        active_.erase(it);
        Response r;
        if (result == CURLE_OK) {
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
            // A 404 is a completed transfer: ok is false, but status and body are filled in and
            // error stays empty.
            r.ok = r.status >= 200 && r.status < 300;
            r.body = std::move(req->body);
        } else {
            r.error = req->error[0] ? req->error : curl_easy_strerror(result);
        }
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
        req->easy = nullptr;
        deliver(std::move(req), std::move(r));
    }

    void run() {
        for (;;) {
            std::vector<std::shared_ptr<Request>> now;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) break;
                // Swapping empties the queue in one step, so the lock is not held during network
                // work and add never waits for it.
                now.swap(incoming_);
            }
            for (auto& req : now) start(req);
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            // finish removes the handle, which invalidates msg; the result is passed by value
            // before that happens.
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent
            // before the sleep begins still ends it, so a request added meanwhile is not delayed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Abandoned transfers deliver nothing.
        for (auto& req : active_) {
            curl_multi_remove_handle(multi_, req->easy);
            curl_easy_cleanup(req->easy);
            req->easy = nullptr;
        }
        g_pending -= static_cast<int>(active_.size());
        active_.clear();
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::shared_ptr<Request>> incoming_;
    std::vector<std::shared_ptr<Request>> active_;  // worker thread only
};

std::mutex g_worker_mutex;
std::unique_ptr<Worker> g_worker;

// Joins the worker when the process ends normally.
struct ShutdownAtExit {
    ~ShutdownAtExit() { shutdown(); }
} g_shutdown_at_exit;

void send(const std::string& url, const Options& options, Callback callback, std::weak_ptr<void> owner,
          bool has_owner) {
    auto req = std::make_shared<Request>();
    req->url = url;
    req->options = options;
    req->callback = std::move(callback);
    req->owner = std::move(owner);
    req->has_owner = has_owner;
    // Counted before the address check, since deliver counts down refused requests too.
    ++g_pending;
    if (!allowed_url(url)) {
        log_warn("http: refused \"%s\": only http:// and https:// addresses are fetched", url.c_str());
        Response r;
        r.error = "unsupported address";
        deliver(std::move(req), std::move(r));
        return;
    }
    // Held across creation and add, so shutdown cannot take the worker away in between.
    std::lock_guard<std::mutex> lock(g_worker_mutex);
    if (!g_worker) g_worker = std::make_unique<Worker>();
    g_worker->add(std::move(req));
}

}  // namespace

// The callback is dropped if the owner has expired by the time the answer reaches the main thread.
void get(const std::string& url, const Options& options, Callback callback, std::weak_ptr<void> owner) {
    send(url, options, std::move(callback), std::move(owner), true);
}

void get(const std::string& url, const Options& options, Callback callback) {
    send(url, options, std::move(callback), {}, false);
}

int pending() { return g_pending.load(); }

void shutdown() {
    std::unique_ptr<Worker> w;
    {
        std::lock_guard<std::mutex> lock(g_worker_mutex);
        // The worker is moved out under the lock but joined after it is released, so other callers
        // do not wait for the join. A second call finds nothing, and a later request starts a new
        // worker.
        w = std::move(g_worker);
    }
    w.reset();
}

}  // namespace engine::http
