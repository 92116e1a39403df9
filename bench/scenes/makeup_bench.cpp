// The makeup table with the lips panel open on its second item page and a celebration running.
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
//     --benchmark_filter=Makeup
#include "activities/makeup/Makeup_screen_playarea.h"
#include "app/game_state.h"
#include "item_scene_bench.h"

namespace {

Makeup_screen_playarea* open_lips(gp::Harness& h) {
    h.run_scene("Makeup_screen_playarea");
    h.advance(0.5);
    auto* m = dynamic_cast<Makeup_screen_playarea*>(h.scene()->children().front());
    h.tap(735.42f, 270.33f);  // tool page 2
    h.advance(0.1);
    h.tap(650, 220);  // lips
    h.advance(1.0);
    h.tap(725.44f, 375);  // items 6..10
    h.advance(0.9);
    h.tap(715, 695);  // lips 8
    h.advance(0.2);
    return m;
}

void BM_MakeupPanelCelebration(benchmark::State& state, bool draw) {
    reset_game_state();
    gp::Harness h;
    Makeup_screen_playarea* m = open_lips(h);
    itembench::run_frames(state, draw, [m] { m->finel_particle(0); });
    reset_game_state();
}

}  // namespace

BENCHMARK_CAPTURE(BM_MakeupPanelCelebration, step, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeupPanelCelebration, frame, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
