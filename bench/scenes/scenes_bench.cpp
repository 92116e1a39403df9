// Frame cost of the game's own scenes on the built asset pack: the logic step alone, and a step
// plus drawing (what a phone pays every frame), for every scene class built into the game, one
// second after it starts. Run headless (on two cores, as the budgets are stated):
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
// A frame at 60 fps has 16.7 ms. The frame benchmarks run for a second of wall time (the
// rasteriser's threads do most of a frame's work, which the main thread's CPU time leaves out).
// A scene's heavier moments (an overlay, a stroke, a panel open) have benchmarks of their own in
// the other files of this folder (plain BENCHMARK() definitions), linked into the same program.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/recorder.h"
#include "engine/renderer.h"
#include "harness.h"
#include "scene_bench.h"

namespace {

using scenebench::finish_drawing;

void BM_SceneStep(benchmark::State& state, const std::string& scene) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(scene);
    h.advance(1.0);  // past the zoom-ins and the first polls
    for (auto _ : state) engine::Director::get().step(1.0 / 60);
    state.counters["nodes"] = static_cast<double>(gp::Harness::live_nodes());
}
void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(scene);
    h.advance(1.0);
    double redrawn = 0, passes = 0, still = 0;
    for (auto _ : state) {
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        finish_drawing();
        const engine::Renderer& r = *engine::Director::get().renderer();
        // Without the redraw machinery a frame is one pass over every pixel.
        const engine::Recorder* rec = r.recorder();
        redrawn += rec ? static_cast<double>(rec->redrawn_pixels())
                       : static_cast<double>(r.target_width()) * r.target_height();
        passes += rec ? rec->passes() : 1;
        still += rec ? rec->still_draws() : 0;
    }
    // What a frame drew again on average: pixels (a screen is 786432), clipped passes, and draws
    // taken from the still picture under what moves.
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["redrawn_px"] = redrawn / n;
    state.counters["passes"] = passes / n;
    state.counters["still_draws"] = still / n;
}
}  // namespace

// The scenes register themselves while the program starts, so the per-scene benchmarks are added
// here, once every registration has run.
int main(int argc, char** argv) {
    engine::platform::set_up();  // as the game
    for (const std::string& scene : app::scene_names()) {
        benchmark::RegisterBenchmark(("BM_SceneStep/" + scene).c_str(), BM_SceneStep, scene)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + scene).c_str(), BM_SceneFrame, scene)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
