#include "engine/save_worker.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/main_thread.h"

namespace engine::save_worker {

namespace {

struct Job {
    std::function<bool()> work;
    std::function<void(bool)> done;
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    int busy = 0;  // queued or running
    bool stop = false;
    std::thread thread;

    ~Worker() { stop_thread(); }

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty()) {
                // Stopping with nothing left. SDL keeps a failed job's error message per thread
                // and frees it only for threads of its own.
                SDL_TLSCleanup();
                return;
            }
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            const bool ok = job.work ? job.work() : false;
            if (job.done) post_to_main([done = std::move(job.done), ok] { done(ok); });
            lock.lock();
            if (--busy == 0) idle.notify_all();
        }
    }

    void stop_thread() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        stop = false;
    }
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void queue(std::function<bool()> job, std::function<void(bool ok)> done) {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    w.jobs.push_back(Job{std::move(job), std::move(done)});
    ++w.busy;
    w.wake.notify_one();
}

int pending() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.busy;
}

void finish() {
    Worker& w = worker();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.idle.wait(lock, [&w] { return w.busy == 0; });
}

void shutdown() {
    finish();
    worker().stop_thread();
}

}  // namespace engine::save_worker
