#include "engine/save_worker.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/director.h"
#include "engine/main_thread.h"

namespace engine::save_worker {

namespace {

struct Job {
    std::function<bool()> work;
    std::function<void(bool)> done;
};

// A job waiting on the main thread: still gathering its input, or queued behind one that is.
struct Waiting {
    std::function<bool(bool)> gather;  // empty: nothing to gather
    Job job;
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    // Only the main thread takes from it; other threads add to it while it is not empty. A deque
    // keeps its elements in place as it grows, so the front's gather runs without the lock.
    std::deque<Waiting> waiting;
    int hook = 0;  // the Director frame hook that gathers (main thread)
    int busy = 0;  // waiting, queued or running
    bool stop = false;
    std::thread thread;

    ~Worker() { stop_thread(); }

    void run() {
        // Frames come first: encoding a photo takes a core for several frames
        // (BM_PhotoSaveEncodeAndWrite), which on two cores the frames after the capture (the popup
        // bouncing open) would otherwise share.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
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

// Caller holds the lock.
void to_worker(Worker& w, Job job) {
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    w.jobs.push_back(std::move(job));
    w.wake.notify_one();
}

// Main thread: the front job gathers a piece (or, with `all`, every job everything), and what has
// gathered all of its input goes to the worker with the jobs queued behind it.
void gather(bool all) {
    Worker& w = worker();
    bool gathered_a_piece = false;
    for (;;) {
        Waiting* front = nullptr;
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (w.waiting.empty()) break;
            front = &w.waiting.front();
        }
        if (front->gather) {
            if (gathered_a_piece && !all) break;  // a piece a frame, whatever job it is of
            gathered_a_piece = true;
            if (!front->gather(all)) break;
        }
        std::lock_guard<std::mutex> lock(w.mutex);
        to_worker(w, std::move(w.waiting.front().job));
        w.waiting.pop_front();
    }
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.waiting.empty() && w.hook) {
        Director::get().remove_frame_hook(w.hook);
        w.hook = 0;
    }
}

}  // namespace

void queue(std::function<bool()> job, std::function<void(bool ok)> done) {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.busy;
    if (!w.waiting.empty()) {
        w.waiting.push_back(Waiting{{}, Job{std::move(job), std::move(done)}});
        return;
    }
    to_worker(w, Job{std::move(job), std::move(done)});
}

void queue_gathered(std::function<bool(bool all)> gather_fn, std::function<bool()> job,
                    std::function<void(bool ok)> done) {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.busy;
    w.waiting.push_back(Waiting{std::move(gather_fn), Job{std::move(job), std::move(done)}});
    if (!w.hook) w.hook = Director::get().add_frame_hook([](double) { gather(false); });
}

void gather_all() { gather(true); }

int pending() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.busy;
}

int gathering() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return static_cast<int>(w.waiting.size());
}

void finish() {
    gather(true);
    Worker& w = worker();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.idle.wait(lock, [&w] { return w.busy == 0; });
}

void shutdown() {
    finish();
    worker().stop_thread();
}

}  // namespace engine::save_worker
