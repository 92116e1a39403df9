#pragma once
// Work handed to the main thread from any thread (HTTP answers, host callbacks). The frame loop
// runs everything queued once per frame, before timers and actions.
#include <functional>

namespace engine {

// Thread-safe; the function runs on the main thread at the start of the next frame.
void post_to_main(std::function<void()> fn);
// Runs what is queued now (functions queued while running wait for the next call). Main thread only.
void drain_main_queue();
// Drops everything queued without running it (shutdown).
void clear_main_queue();

}  // namespace engine
