/*
 * Queues functions posted from any thread, under one mutex, and runs them in posting order on
 * whichever thread calls drain_main_queue().
 */
#include "engine/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void post_to_main(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void drain_main_queue() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Taking the whole queue lets the functions run unlocked, so they can post again; such
        // additions wait for the next drain.
        now.swap(g_queue);
    }
    for (auto& fn : now) fn();
}

void clear_main_queue() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}

}  // namespace engine
