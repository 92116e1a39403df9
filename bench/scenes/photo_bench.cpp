// The photo studio's heavier moments: the frames that capture (hide the controls, draw the scene
// into a 768 x 1024 render texture, read it back a strip a frame, hand it to the save worker), the
// PNG encoding and writing that the worker does (and that would hold the frame loop if done there),
// a frame with the popup open over the studio, and the frames of its bouncing open.
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
//         --benchmark_filter=Photo  (one command line)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/recorder.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/save_worker.h"
#include "harness.h"
#include "photo/photo_view_playarea.h"
#include "scene_bench.h"

namespace {

using scenebench::finish_drawing;

photo_view_playarea* studio(gp::Harness& h) {
    reset_game_state();
    h.run_scene("photo_view_playarea");
    h.advance(1.6);  // its capture texture is made 1.5 s in
    return dynamic_cast<photo_view_playarea*>(h.scene()->children().front());
}

// Takes the popup down again so that every capture starts from the closed studio.
void clear_popup(photo_view_playarea* s) {
    s->Cancle_popup(nullptr);
    s->popup->stop_all_actions();
    s->popup->remove_all_children();
    s->popup->set_scale(0);
    s->dimming = nullptr;
}

// A frame as the frame loop pays it: the step, then drawn and finished as a window would.
double drawn_frame() {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Director::get().step(1.0 / 60);
    engine::Director::get().render();
    finish_drawing();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The capture's frame and every frame after it until the picture is handed to the save worker
// (the frames that read it back a strip each), drawn; the worst of them is the iteration's time.
// The file is written on the worker meanwhile; its time is not in here.
// Beside it, as counters: the frames, the capture's own frame and the worst of those after it
// (milliseconds, means over the iterations).
struct CaptureFrames {
    double frames = 0, capture_ms = 0, after_ms = 0;
    int still_before = engine::Director::get().renderer()->recorder()->captures_from_still();
    int last_before = engine::Director::get().renderer()->recorder()->captures_from_last_frame();
    void add(benchmark::State& state, photo_view_playarea* s) {
        // In the frame's timers, as the camera's tap has it.
        s->schedule_once([s](float dt) { s->complete_popup(dt); }, 0.0f, "complete_popup");
        const double capture = drawn_frame();
        double after = 0;
        int n = 1;
        while (engine::save_worker::gathering() > 0 && n < 120) {
            after = std::max(after, drawn_frame());
            ++n;
        }
        state.SetIterationTime(std::max(capture, after));
        frames += n;
        capture_ms += capture * 1e3;
        after_ms += after * 1e3;
    }
    void report(benchmark::State& state) const {
        const auto mean = benchmark::Counter::kAvgIterations;
        state.counters["frames"] = benchmark::Counter(frames, mean);
        state.counters["capture_ms"] = benchmark::Counter(capture_ms, mean);
        state.counters["after_ms"] = benchmark::Counter(after_ms, mean);
        // How many captures came from the still picture and from the last frame (the rest were
        // drawn whole).
        const engine::Recorder* r = engine::Director::get().renderer()->recorder();
        state.counters["from_still"] = r->captures_from_still() - still_before;
        state.counters["from_last_frame"] = r->captures_from_last_frame() - last_before;
    }
};

// A capture as a child makes one: a backdrop change a second and a half before (its stars still
// drifting), every frame drawn, so the capture comes from the still picture under them.
void BM_PhotoCaptureFrame(benchmark::State& state) {
    gp::Harness h;
    photo_view_playarea* s = studio(h);
    CaptureFrames figures;
    for (auto _ : state) {
        h.tap(85, 550);
        for (int f = 0; f < 90; ++f) drawn_frame();
        figures.add(state, s);
        engine::save_worker::finish();
        clear_popup(s);
    }
    figures.report(state);
}
BENCHMARK(BM_PhotoCaptureFrame)->Unit(benchmark::kMillisecond)->Iterations(12)->UseManualTime();

// A capture as soon as a child can make one after a backdrop change (the backdrop button holds
// taps for 0.8 s, 48 frames), every frame drawn: the stars still drift over everything, and where
// the still picture under the new backdrop is not made yet the capture comes from the last frame.
// The argument is the frames drawn between the backdrop's tap and the camera's.
void BM_PhotoCaptureSoonAfterBackdrop(benchmark::State& state) {
    gp::Harness h;
    photo_view_playarea* s = studio(h);
    for (int f = 0; f < 30; ++f) drawn_frame();
    CaptureFrames figures;
    for (auto _ : state) {
        h.tap(85, 550);
        for (int f = 0; f < state.range(0); ++f) drawn_frame();
        figures.add(state, s);
        engine::save_worker::finish();
        clear_popup(s);
        for (int f = 0; f < 60; ++f) drawn_frame();
    }
    figures.report(state);
}
BENCHMARK(BM_PhotoCaptureSoonAfterBackdrop)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

// The same frames in a studio whose frames were never drawn (no still picture, no last frame):
// the capture is drawn whole, and its frame is the scene's first drawn one too. Play does not
// get there (the camera shows only once a frame has), a run without a window does.
void BM_PhotoCaptureFrameWithoutStill(benchmark::State& state) {
    gp::Harness h;
    photo_view_playarea* s = studio(h);
    state.SetLabel("fallback: no frame drawn before it");
    CaptureFrames figures;
    for (auto _ : state) {
        figures.add(state, s);
        engine::save_worker::finish();
        clear_popup(s);
        engine::Director::get().renderer()->recorder()->invalidate();  // no still picture for the next one
    }
    figures.report(state);
}
BENCHMARK(BM_PhotoCaptureFrameWithoutStill)->Unit(benchmark::kMillisecond)->Iterations(12)->UseManualTime();

// The parts of the capture drawn whole (no still picture, no frame drawn): drawing the scene into
// the texture, and reading all of its pixels back at once as straight alpha (what save_png does;
// the capture's save reads them raw, a strip a frame, and leaves the conversion to the worker).
void BM_PhotoCaptureRender(benchmark::State& state) {
    gp::Harness h;
    studio(h);
    state.SetLabel(
        "fallback: the capture drawn whole, where neither the still picture nor the last frame holds");
    for (auto _ : state) {
        auto* rt = engine::RenderTexture::create(768, 1024);
        rt->capture_scene();
        finish_drawing();
        benchmark::DoNotOptimize(rt);
    }
}
BENCHMARK(BM_PhotoCaptureRender)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_PhotoCaptureReadBack(benchmark::State& state) {
    gp::Harness h;
    studio(h);
    auto* rt = engine::RenderTexture::create(768, 1024);
    h.scene()->add_child(rt);
    rt->capture_scene();
    // The studio's frames read a capture back a strip each (BM_PhotoCaptureFrame counts them).
    state.SetLabel("whole: the studio reads it back a strip a frame");
    for (auto _ : state) benchmark::DoNotOptimize(rt->read_pixels());
}
BENCHMARK(BM_PhotoCaptureReadBack)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// What the save worker does with one capture: encode the PNG and write it.
void BM_PhotoSaveEncodeAndWrite(benchmark::State& state) {
    gp::Harness h;
    studio(h);
    auto* rt = engine::RenderTexture::create(768, 1024);
    h.scene()->add_child(rt);
    rt->capture_scene();
    const std::vector<uint8_t> px = rt->read_pixels();
    const std::string path = h.data_dir() + "/Image_Save.png";
    state.SetLabel("worker: the save runs off the frame loop");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::RenderTexture::write_png(path, px.data(), 768, 1024));
}
BENCHMARK(BM_PhotoSaveEncodeAndWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// A frame of the studio with the popup open (phone frame, preview, dimming, buttons).
void BM_PhotoPopupFrame(benchmark::State& state) {
    gp::Harness h;
    photo_view_playarea* s = studio(h);
    s->complete_popup(0);
    h.advance(1.5);
    engine::save_worker::finish();
    for (auto _ : state) {
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        finish_drawing();
    }
}
BENCHMARK(BM_PhotoPopupFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// The popup bouncing open (0.6 s after a half-second wait): the dimming, the preview and the phone
// frame scale with it, so every frame is drawn whole. Time per frame of the bounce.
void BM_PhotoPopupOpening(benchmark::State& state) {
    gp::Harness h;
    photo_view_playarea* s = studio(h);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        s->complete_popup(0);
        for (int f = 0; f < 30; ++f) {  // the wait, drawn: the capture's frame and the still studio
            engine::Director::get().step(1.0 / 60);
            engine::Director::get().render();
        }
        finish_drawing();
        const auto t0 = Clock::now();
        constexpr int kFrames = 36;
        for (int f = 0; f < kFrames; ++f) {
            engine::Director::get().step(1.0 / 60);
            engine::Director::get().render();
            finish_drawing();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count() / kFrames);
        engine::save_worker::finish();
        clear_popup(s);
        h.frames(2);
    }
}
BENCHMARK(BM_PhotoPopupOpening)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

}  // namespace
