#pragma once
// The clocks the figures are read from: the calling thread's CPU time (the main thread's budget
// on a phone, where the GPU shades the pixels beside it), the whole process's (every thread's,
// the software rasteriser's among them) and the wall clock.
#include <time.h>

#include <cstdio>

namespace figures {

inline double clock_ms(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Clocks {
    double thread = clock_ms(CLOCK_THREAD_CPUTIME_ID);
    double process = clock_ms(CLOCK_PROCESS_CPUTIME_ID);
    double wall = clock_ms(CLOCK_MONOTONIC);
};

// One line the driver (sprites.py) reads.
inline void report(const char* program, const Clocks& from, int frames) {
    const Clocks to;
    std::printf(
        "%s: main-thread CPU %.3f ms/frame, process CPU %.3f ms/frame, wall %.3f ms/frame (%d frames)\n",
        program, (to.thread - from.thread) / frames, (to.process - from.process) / frames,
        (to.wall - from.wall) / frames, frames);
    std::fflush(stdout);
}

}  // namespace figures
