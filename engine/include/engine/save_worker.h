#pragma once
// One worker thread that writes files off the frame loop (the photo capture's PNG takes longer
// to encode than a frame lasts). Jobs run one at a time in the order they were queued, so two
// saves of the same file end with the later one in it. Each job's result comes back on the main
// thread, at the start of a frame (a Director frame hook), in the order queued.
//
//     save_worker::queue([px = std::move(px), path] { return write(path, px); },
//                        [](bool ok) { ... main thread ... });
//
// A job's result is due kDueFrames frames after it was queued (engine/background.h): on the
// fixed step it lands in that very frame, the frame loop waiting for the job there if need be, so
// a headless run is the same on a busy machine; in a window it lands as soon as it is done and the
// frame waits for it from its due frame (or the moment that frame stands for) on. A job due
// that the worker has not started runs on the main thread then.
//
// A job whose input takes more than a frame to gather on the main thread (a picture read back
// from the GPU) gathers it a piece a frame first (queue_gathered); the jobs queued after it wait
// for it, so the order holds.
#include <functional>

namespace engine::save_worker {

// Frames after queueing by which a job's result is due: the photo is in its file well before a
// child looks for it to share, whatever else the machine runs (BM_TapToSaved in bench/scenes).
constexpr int kDueFrames = 45;

// Runs `job` on the worker; then `done(result)` runs on the main thread at the start of a later
// frame (see above). Main thread only; starts the worker when it is not running.
void queue(std::function<bool()> job, std::function<void(bool ok)> done);
// Main thread only. `gather(all)` runs on the main thread at the start of every frame from the
// next one on (Director frame hook), the jobs gathering one at a time in the order queued, until
// it returns true; `all` asks for everything left at once (gather_all, finish). Then `job` goes to
// the worker as with queue(). A gather that cannot go on returns true and leaves its job to fail.
void queue_gathered(std::function<bool(bool all)> gather, std::function<bool()> job,
                    std::function<void(bool ok)> done);
// Main thread only: every job still gathering gathers the rest now and goes to the worker (its
// input is about to change or go: a picture drawn into again, the renderer going).
void gather_all();
// Jobs queued and not yet finished on the worker (gathering ones included).
int pending();
// Jobs still gathering their input on the main thread, or queued behind one that is.
int gathering();
// Blocks until every queued job has run; their results go to the main queue then
// (engine::post_to_main), whatever their due frames: the run's end, and tests that look at the
// written file. Gathers what is still gathering first, so call
// it on the main thread while those jobs' sources (the renderer) still exist.
void finish();
// finish(), then stops the worker thread (the run's end); a later queue() starts a new one.
void shutdown();

}  // namespace engine::save_worker
