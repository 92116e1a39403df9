// The boy dress-up's heavier moments, a drawn frame each (run as scenes_bench, see there):
//   BM_BoyDressOutfitChanges: free outfits changed as fast as a child can (every 0.7 s, when
//     touches come back): the full-screen outfit swapped and a celebration burst over the boy.
//   BM_BoyDressPageTurns: the pages turned every 0.8 s, five thumbnails always sliding.
//   BM_BoyDressRewardedVideo: the desktop host's video screen drawn over the scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "activities/boydress/boy_dressup_screen_playarea.h"
#include "app/game_state.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/store.h"
#include "harness.h"
#include "host/desktop/host_desktop.h"
#include "scene_bench.h"

namespace {

using Boy = boy_dressup_screen_playarea;

using scenebench::finish_drawing;

void frame() {
    engine::Director::get().step(1.0 / 60);
    engine::Director::get().render();
    finish_drawing();
}

// Every `every` frames taps the next of `points` (a tap takes a frame of its own), drawing every
// frame.
template <size_t N>
void tapping_frames(benchmark::State& state, int every, const float (&points)[N][2]) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(Boy::kClassName);
    h.advance(1.0);
    int n = 0;
    size_t next = 0;
    for (auto _ : state) {
        if (n++ % every == 0) {
            h.tap(points[next][0], points[next][1]);
            next = (next + 1) % N;
        }
        frame();
    }
}

void BM_BoyDressOutfitChanges(benchmark::State& state) {
    // Outfits 1, 3 and 5 of the first page: free, so every tap dresses him.
    const float outfits[][2] = {
        {Boy::kSlotX, Boy::kSlotY[0]}, {Boy::kSlotX, Boy::kSlotY[2]}, {Boy::kSlotX, Boy::kSlotY[4]}};
    tapping_frames(state, 43, outfits);
}
BENCHMARK(BM_BoyDressOutfitChanges)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_BoyDressPageTurns(benchmark::State& state) {
    const float buttons[][2] = {{683, 315}, {683.51f, 986.22f}};
    tapping_frames(state, 48, buttons);
}
BENCHMARK(BM_BoyDressPageTurns)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_BoyDressRewardedVideo(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene(Boy::kClassName);
    h.advance(1.0);
    for (auto _ : state) {
        // Outfit 2 asks for the video again whenever the last one has ended (and relocks it first).
        if (desktop_host::current_screen().empty()) {
            engine::Store::get().set_bool(boydress_key(2), false);
            h.tap(Boy::kSlotX, Boy::kSlotY[1]);
        }
        frame();
    }
}
BENCHMARK(BM_BoyDressRewardedVideo)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
