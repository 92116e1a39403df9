#pragma once
// One worker thread that writes files off the frame loop (the photo capture's PNG takes longer
// to encode than a frame lasts). Jobs run one at a time in the order they were queued, so two
// saves of the same file end with the later one in it. Each job's result comes back on the main
// thread through engine::post_to_main.
//
//     save_worker::queue([px = std::move(px), path] { return write(path, px); },
//                        [](bool ok) { ... main thread ... });
#include <functional>

namespace engine::save_worker {

// Runs `job` on the worker; then `done(result)` runs on the main thread at the start of a later
// frame. Thread-safe; starts the worker when it is not running.
void queue(std::function<bool()> job, std::function<void(bool ok)> done);
// Jobs queued and not yet finished on the worker.
int pending();
// Blocks until every queued job has run (their results are on the main queue then): the run's
// end, and tests that look at the written file.
void finish();
// finish(), then stops the worker thread (the run's end); a later queue() starts a new one.
void shutdown();

}  // namespace engine::save_worker
