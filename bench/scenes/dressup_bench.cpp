// The girl dress-up with the dress panel open and a celebration running at the dress.
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
//     --benchmark_filter=Dressup
#include "activities/dressup/Dressup_playarea.h"
#include "app/game_state.h"
#include "item_scene_bench.h"

namespace {

void BM_DressupPanelCelebration(benchmark::State& state, bool draw) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("Dressup_playarea");
    h.advance(0.6);  // the buttons have slid in
    auto* d = dynamic_cast<Dressup_playarea*>(h.scene()->children().front());
    h.tap(70, 820);  // dress
    h.advance(1.1);
    h.tap(715, 495);  // dress 3
    h.advance(0.2);
    itembench::run_frames(state, draw, [d] { d->finel_particle(0); });
    reset_game_state();
}

}  // namespace

BENCHMARK_CAPTURE(BM_DressupPanelCelebration, step, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DressupPanelCelebration, frame, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
