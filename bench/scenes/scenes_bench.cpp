// Frame cost of the game's own scenes on the built asset pack: the logic step alone, and a step
// plus drawing (what a phone pays every frame). Run headless:
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bin/scenes_bench
// A frame at 60 fps has 16.7 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "harness.h"

namespace {

const char* const kScenes[] = {"Loading_Screen", "HelloWorld", "level_screen", "spa_screen_playarea"};

// Waits for the drawing to finish, so the time counts the GPU (here: Mesa's rasteriser) too.
void finish_drawing() {
    SDL_Renderer* r = engine::Director::get().renderer()->sdl();
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

void BM_SceneStep(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(kScenes[state.range(0)]);
    h.advance(1.0);  // past the zoom-ins and the first polls
    for (auto _ : state) engine::Director::get().step(1.0 / 60);
    state.SetLabel(kScenes[state.range(0)]);
    state.counters["nodes"] = static_cast<double>(gp::Harness::live_nodes());
}
BENCHMARK(BM_SceneStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(kScenes[state.range(0)]);
    h.advance(1.0);
    for (auto _ : state) {
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        finish_drawing();
    }
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
