#pragma once
// HTTP GET off the main thread (libcurl). The answer comes back on the main thread through
// engine::post_to_main, so game code never sees another thread:
//
//     engine::http::get(url, {}, [this](const engine::http::Response& r) { ... }, life());
//
// Requests run on one worker thread that serves many transfers at once. TLS certificates and host
// names are always verified; only http:// and https:// URLs (and redirects to them) are followed.
#include <functional>
#include <memory>
#include <string>

namespace engine::http {

struct Options {
    long connect_timeout_ms = 10000;
    long total_timeout_ms = 30000;
};

struct Response {
    // A response arrived and its status is 2xx. A 404 is a response but not ok (status 404); no
    // response at all (refused, time-out, bad URL, TLS failure) is not ok with status 0.
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;  // what went wrong when no response arrived
};

using Callback = std::function<void(const Response&)>;

// Sends a GET. The callback runs on the main thread, only if `owner` is still alive then (pass a
// node's life() so that a request whose scene is gone delivers nowhere). Trace "http" {url, ok}.
void get(const std::string& url, const Options& options, Callback callback, std::weak_ptr<void> owner);
// The same, delivered whatever happens meanwhile.
void get(const std::string& url, const Options& options, Callback callback);

// Number of requests sent and not yet handed to the main thread.
int pending();
// Stops the worker: transfers in flight are abandoned and deliver nothing. Called at exit; a later
// get() starts a new worker.
void shutdown();

}  // namespace engine::http
