// The underarm care while the paste is painted: a frame in which the finger moves 12 units along
// the left arm (12 eraser stamps into the 768 x 1024 canvas, the coverage test over the 183
// sample points) and the scene is drawn (or not: the second argument), on the headless GLES2
// renderer and on the software fallback, whose erasing runs on the CPU. A frame at 60 fps has
// 16.7 ms.
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
//         --benchmark_filter=Underarm
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "activities/underarm/UnderArms.h"
#include "app/game_state.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "harness.h"
#include "scene_bench.h"

namespace {

void BM_UnderarmPaintFrame(benchmark::State& state) {
    reset_game_state();
    gp::Harness::Options o;
    o.software = state.range(0) == 1;
    // 0: the move alone (logic and the stamping into the canvas), 1: and the frame drawn.
    const bool draw = state.range(1) == 1;
    gp::Harness h(o);
    h.run_scene("UnderArms");
    h.advance(1.0);
    auto* ua = dynamic_cast<UnderArms*>(engine::Director::get().running_scene()->children().front());
    if (!ua) {
        state.SkipWithError("no underarm scene");
        return;
    }
    state.SetLabel(engine::Director::get().renderer()->backend());
    // Straight to the paste: the panel's button 7 as a child's tap would press it.
    ua->Main_Button_clicked(ua->buttons[7], engine::TouchEventType::Ended);
    h.advance(0.6);
    // Along the left arm, below the samples' reach, so the step never ends while it is measured.
    float x = 90, dx = 12;
    h.down(x, 330);
    int stamps = 0, frames = 0;
    for (auto _ : state) {
        if (x + dx > 330 || x + dx < 90) dx = -dx;  // back and forth: every move is 12 long
        x += dx;
        h.move(x, 330);
        engine::Director::get().step(1.0 / 60);
        if (draw) engine::Director::get().render();
        scenebench::finish_drawing();
        stamps += ua->last_stamps;
        ++frames;
    }
    h.up(x, 330);
    state.counters["stamps_per_frame"] = frames ? static_cast<double>(stamps) / frames : 0;
}
BENCHMARK(BM_UnderarmPaintFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace
