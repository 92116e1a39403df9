#pragma once
// The heavy moment of the item-choice scenes: the item panel open and a celebration burning, drawn
// every frame. A new celebration starts every 40 frames, so one is always running (each lasts
// about 1.5 s and a child can start the next one 0.7 to 1.0 s after the last).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/director.h"
#include "engine/renderer.h"
#include "harness.h"
#include "scene_bench.h"

namespace itembench {

using scenebench::finish_drawing;

// Steps (and draws, when `draw`) frames of the running scene, calling `celebrate` every 40 frames.
inline void run_frames(benchmark::State& state, bool draw, const std::function<void()>& celebrate) {
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) celebrate();
        engine::Director::get().step(1.0 / 60);
        if (draw) {
            engine::Director::get().render();
            finish_drawing();
        }
    }
    state.counters["nodes"] = static_cast<double>(gp::Harness::live_nodes());
}

}  // namespace itembench
