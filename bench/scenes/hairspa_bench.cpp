// The hair spa's heavier moments on the built asset pack: a tool dragged over the hair (the probe
// tested against all 28 spots every move, bubbles fading in, the loop running) and the completion
// overlay with its balloons over the wrapped hair. Each as a logic step alone and as a drawn frame
// (with SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy):
//     taskset -c 0,1 build/bin/scenes_bench --benchmark_filter=HairSpa
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "activities/hairspa/HairSpa.h"
#include "app/game_state.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "harness.h"
#include "scene_bench.h"

namespace {

using engine::Vec2;

HairSpa* running_spa() {
    engine::Scene* s = engine::Director::get().running_scene();
    return s && !s->children().empty() ? dynamic_cast<HairSpa*>(s->children().front()) : nullptr;
}

using scenebench::finish_drawing;

void press(gp::Harness& h, HairSpa* s, int tag) {
    engine::Button* b = s->buttons[tag];
    auto at = [b] { return b->parent()->convert_to_world_space(b->position()); };
    if (!s->tool_list->contains(at())) {
        h.drag(640, 192, 100, 192, 0.4);
        h.advance(1.5);
    }
    h.tap(at().x, at().y);
    h.advance(0.6);
}

// The finger point that puts the probe of `step` on `p`.
Vec2 finger(int step, Vec2 p) {
    if (step == 2 || step == 4) return p - Vec2(0, HairSpa::kReach);
    if (step == 5) return Vec2(std::min(p.x + HairSpa::kReach, 740.0f), p.y);
    return p;
}

// Plays the six steps the way the scenario tests do, up to the overlay.
void play_to_overlay(gp::Harness& h, HairSpa* s) {
    for (int step = 1; step <= 6; ++step) {
        press(h, s, step);
        h.down(384, 420);
        h.frames(1);
        auto move = [&h](Vec2 p) {
            h.move(p.x, p.y);
            h.frames(1);
        };
        if (step == 3)
            for (int i = 0; i < 49; ++i) move(s->hair_mask->position() + Vec2(i % 2 ? 1.0f : -1.0f, 0));
        else if (step == 6)
            move(s->dust_mask->position());
        else
            for (engine::Sprite* b : s->bubbles) move(finger(step, b->position()));
        h.up(384, 420);
        h.frames(1);
        h.advance(1.1);
    }
    h.advance(1.0);  // the overlay, its balloons rising
}

// Back and forth over the head with the lather hand: the bubbles it has lathered pulse and fade,
// the rest are tested every move. The step never ends (the path avoids the last spots).
void drag_lather(gp::Harness& h, HairSpa* s) {
    press(h, s, 1);
    h.down(384, 420);
    h.frames(1);
}
Vec2 lather_point(int frame) {
    const float t = static_cast<float>(frame % 120) / 120.0f;
    const float x = 180 + 300 * (t < 0.5f ? 2 * t : 2 - 2 * t);
    return Vec2(x, 900 - 300 * t);
}

void BM_HairSpaDragStep(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("HairSpa");
    h.advance(1.0);
    HairSpa* s = running_spa();
    drag_lather(h, s);
    int frame = 0;
    for (auto _ : state) {
        const Vec2 p = lather_point(frame++);
        h.move(p.x, p.y);
        engine::Director::get().step(1.0 / 60);
    }
    state.counters["lathered"] = s->touched_count;
}

void BM_HairSpaDragFrame(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("HairSpa");
    h.advance(1.0);
    HairSpa* s = running_spa();
    drag_lather(h, s);
    int frame = 0;
    for (auto _ : state) {
        const Vec2 p = lather_point(frame++);
        h.move(p.x, p.y);
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        finish_drawing();
    }
}

void BM_HairSpaOverlayStep(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("HairSpa");
    h.advance(1.0);
    play_to_overlay(h, running_spa());
    for (auto _ : state) engine::Director::get().step(1.0 / 60);
    state.counters["nodes"] = static_cast<double>(gp::Harness::live_nodes());
}

void BM_HairSpaOverlayFrame(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("HairSpa");
    h.advance(1.0);
    play_to_overlay(h, running_spa());
    for (auto _ : state) {
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        finish_drawing();
    }
}

}  // namespace

BENCHMARK(BM_HairSpaDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HairSpaDragFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
// The balloons rise for 3.5 s: 150 frames (2.5 s) stay inside that, so every frame measured has them.
BENCHMARK(BM_HairSpaOverlayStep)->Unit(benchmark::kMicrosecond)->Iterations(150);
BENCHMARK(BM_HairSpaOverlayFrame)->Unit(benchmark::kMillisecond)->Iterations(150);
