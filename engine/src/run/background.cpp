#include "engine/background.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cmath>

#include "engine/director.h"

namespace engine::background {

namespace {
bool g_fixed = true;
double g_waited_ms = 0;
}  // namespace

Due after(int frames) {
    Due d;
    d.frame = Director::get().frames() + static_cast<uint64_t>(frames > 0 ? frames : 0);
    if (!g_fixed) {
        double interval = Director::get().animation_interval();
        if (!(interval > 0)) interval = 1.0 / 60;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        d.ticks = SDL_GetPerformanceCounter() + static_cast<uint64_t>(std::llround(frames * interval * freq));
    }
    return d;
}

Due never() { return Due{UINT64_MAX, 0}; }

void set_fixed_step(bool on) { g_fixed = on; }
bool fixed_step() { return g_fixed; }

bool is_due(const Due& due) {
    if (Director::get().frames() >= due.frame) return true;
    return !g_fixed && due.ticks != 0 && SDL_GetPerformanceCounter() >= due.ticks;
}

bool may_land(const Due& due) { return !g_fixed || Director::get().frames() >= due.frame; }

double take_waited_ms() {
    const double ms = g_waited_ms;
    g_waited_ms = 0;
    return ms;
}

void add_waited_ms(double ms) { g_waited_ms += ms; }

void lower_this_thread() {
#if defined(__linux__)
    // Below the frames' threads, so they come first, but not far: at the lowest level other
    // programs' busy threads on the same cores leave a worker next to nothing while a frame
    // waits for it (BM_TapToSaved beside busy processes, bench/scenes).
    constexpr int kNice = 5;
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNice) == 0) return;
#endif
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

}  // namespace engine::background
