// Opening an activity from the activity selection as a child does: the card is tapped, the
// selection waits its second, and the activity is built. Timed per drawn frame: the worst of the
// frame that builds the activity and those that make its first picture until it shows (its time is
// the benchmark's), and the worst frame of the second before it, which pays for getting the
// activity's pictures ready (counter "wait_worst_ms").
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 taskset -c 0,1
//         build/bin/scenes_bench --benchmark_filter=ActivityOpens  (one command line)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/recorder.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"
#include "harness.h"
#include "menus/level_screen.h"
#include "scene_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

// One drawn frame, as the frame loop pays it; milliseconds.
double drawn_frame() {
    const auto t0 = Clock::now();
    engine::Director::get().step(1.0 / 60);
    engine::Director::get().render();
    scenebench::finish_drawing();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_ActivityOpensFromTheSelection(benchmark::State& state, int page, std::string activity) {
    double wait_worst = 0;
    for (auto _ : state) {
        reset_game_state();
        gp::Harness h;
        h.run_scene("level_screen");
        h.advance(0.5);
        for (int p = 0; p < page; ++p) {
            h.tap(700, 220);  // Next: one page in 0.5 s
            h.advance(0.6);
        }
        h.frames(2);  // pictures of the selection uploaded, the slide at rest
        engine::TextureCache::get().finish_pending();
        h.tap(384, 512);  // the card of the page in view
        // The frame that builds the activity and those that make its first picture behind the
        // selection's, up to the first that shows it: the worst of them.
        double build = -1;
        bool shown = false;
        for (int f = 0; f < 120 && !shown; ++f) {
            const double ms = drawn_frame();
            const engine::Scene* s = engine::Director::get().running_scene();
            if (s && s->scene_class() == activity) {
                build = std::max(build, ms);
                shown = !engine::Director::get().renderer()->recorder() ||
                        !engine::Director::get().renderer()->recorder()->deferred();
            } else {
                wait_worst = std::max(wait_worst, ms);
            }
        }
        if (build < 0) {
            state.SkipWithError(("the selection never opened " + activity).c_str());
            return;
        }
        state.SetIterationTime(build / 1000.0);
    }
    state.counters["wait_worst_ms"] = wait_worst;
}

const bool registered = [] {
    const std::vector<std::string> activities = level_screen::activity_classes();
    for (size_t page = 0; page < activities.size(); ++page)
        benchmark::RegisterBenchmark(("BM_ActivityOpensFromTheSelection/" + activities[page]).c_str(),
                                     BM_ActivityOpensFromTheSelection, static_cast<int>(page),
                                     activities[page])
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseManualTime();
    return true;
}();

}  // namespace
