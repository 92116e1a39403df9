#include "engine/save_worker.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/background.h"
#include "engine/director.h"
#include "engine/main_thread.h"

namespace engine::save_worker {

namespace {

struct Job {
    enum State { Gathering, Queued, Running, Finished };
    std::function<bool()> work;
    std::function<void(bool)> done;
    background::Due due;
    State state = Queued;  // guarded by the worker's mutex
    bool ok = false;
};
using JobPtr = std::shared_ptr<Job>;

// A job waiting on the main thread: still gathering its input, or queued behind one that is.
struct Waiting {
    std::function<bool(bool)> gather;  // empty: nothing to gather
    JobPtr job;
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<JobPtr> jobs;  // for the worker thread, in order
    // Only the main thread takes from it or adds to it. A deque keeps its elements in place as it
    // grows, so the front's gather runs without the lock.
    std::deque<Waiting> waiting;
    // Every job whose result has not been handed back yet, in the order asked (main thread).
    std::deque<JobPtr> results;
    int hook = 0;  // the Director frame hook that gathers and hands results back (main thread)
    int busy = 0;  // waiting, queued or running
    // The main thread is running a job itself (it was due): the worker takes no other meanwhile,
    // so the jobs still finish in the order queued.
    bool main_running = false;
    bool stop = false;
    std::thread thread;

    ~Worker() { stop_thread(); }

    void run() {
        // Frames come first: encoding a photo takes longer than a frame lasts, which on two cores
        // the frames after the capture (the popup bouncing open) would otherwise share.
        background::lower_this_thread();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return (stop && jobs.empty()) || (!jobs.empty() && !main_running); });
            if (jobs.empty()) {
                // Stopping with nothing left. SDL keeps a failed job's error message per thread
                // and frees it only for threads of its own.
                SDL_TLSCleanup();
                return;
            }
            JobPtr job = std::move(jobs.front());
            jobs.pop_front();
            job->state = Job::Running;
            lock.unlock();
            const bool ok = job->work ? job->work() : false;
            lock.lock();
            finished(*job, ok);
        }
    }

    // Caller holds the lock.
    void finished(Job& job, bool ok) {
        job.ok = ok;
        job.state = Job::Finished;
        job.work = nullptr;  // what it held (a picture's pixels) goes now
        --busy;
        idle.notify_all();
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
void to_worker(Worker& w, JobPtr job) {
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    job->state = Job::Queued;
    w.jobs.push_back(std::move(job));
    w.wake.notify_one();
}

void land();

// The frame hook: gathering, then the results that may land.
void ensure_hook(Worker& w) {
    // Director::shutdown() drops every hook (tests between cases).
    if (!w.hook || !Director::get().has_frame_hook(w.hook))
        w.hook = Director::get().add_frame_hook([](double) { land(); });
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
}

// Main thread: a job that is due and not finished is finished now. What is still gathering
// gathers the rest; a job the worker has not started runs here; one it is running is waited for.
void finish_due(Worker& w, const JobPtr& job) {
    const uint64_t start = SDL_GetPerformanceCounter();
    if (job->state == Job::Gathering) gather(true);
    std::unique_lock<std::mutex> lock(w.mutex);
    if (job->state == Job::Queued) {
        // It is at the front: the jobs before it have finished.
        std::erase(w.jobs, job);
        job->state = Job::Running;
        w.main_running = true;
        lock.unlock();
        const bool ok = job->work ? job->work() : false;
        lock.lock();
        w.main_running = false;
        w.finished(*job, ok);
        w.wake.notify_one();
    }
    w.idle.wait(lock, [&job] { return job->state == Job::Finished; });
    background::add_waited_ms(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

// Main thread, each frame: a piece gathered; then, in the order asked, the results that may land
// are handed back (on the fixed step in their due frame, the frame waiting for them there).
void land() {
    Worker& w = worker();
    gather(false);
    for (;;) {
        JobPtr job;
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (w.results.empty()) break;
            job = w.results.front();
        }
        bool finished = false;
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            finished = job->state == Job::Finished;
        }
        if (!finished) {
            if (!background::is_due(job->due)) break;
            finish_due(w, job);
        }
        if (!background::may_land(job->due)) break;
        w.results.pop_front();
        if (job->done) job->done(job->ok);
    }
    if (w.results.empty() && w.waiting.empty() && w.hook) {
        Director::get().remove_frame_hook(w.hook);
        w.hook = 0;
    }
}

JobPtr make_job(std::function<bool()> work, std::function<void(bool)> done) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->due = background::after(kDueFrames);
    return job;
}

}  // namespace

void queue(std::function<bool()> work, std::function<void(bool ok)> done) {
    Worker& w = worker();
    JobPtr job = make_job(std::move(work), std::move(done));
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.busy;
    w.results.push_back(job);
    ensure_hook(w);
    if (!w.waiting.empty()) {
        job->state = Job::Gathering;  // behind one that is: it goes when that one goes
        w.waiting.push_back(Waiting{{}, std::move(job)});
        return;
    }
    to_worker(w, std::move(job));
}

void queue_gathered(std::function<bool(bool all)> gather_fn, std::function<bool()> work,
                    std::function<void(bool ok)> done) {
    Worker& w = worker();
    JobPtr job = make_job(std::move(work), std::move(done));
    job->state = Job::Gathering;
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.busy;
    w.results.push_back(job);
    w.waiting.push_back(Waiting{std::move(gather_fn), std::move(job)});
    ensure_hook(w);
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
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.idle.wait(lock, [&w] { return w.busy == 0; });
    }
    // Every result goes to the main queue now, whatever its due frame.
    for (JobPtr& job : w.results)
        if (job->done) post_to_main([done = std::move(job->done), ok = job->ok] { done(ok); });
    w.results.clear();
    if (w.hook) {
        Director::get().remove_frame_hook(w.hook);
        w.hook = 0;
    }
}

void shutdown() {
    finish();
    worker().stop_thread();
}

}  // namespace engine::save_worker
