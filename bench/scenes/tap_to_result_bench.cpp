// How late the results of background work land in a window: a chosen dress shows (from the tap
// to the end of the first frame drawn with it), and a photo is in its file (from the camera's tap
// to the save's result on the main thread). The frames are drawn and paced as a window paces
// them, on the window's clock: a result lands as soon as it is ready, and from its due frame on
// the frame waits for it. The argument is how many busy processes spin beside it on the same
// cores (they take this program's CPU affinity). The time is the mean; worst_ms the worst.
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 build/bin/scenes_bench
//         --benchmark_filter=TapTo  (one command line)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "activities/dressup/Dressup_playarea.h"
#include "app/game_state.h"
#include "engine/background.h"
#include "engine/director.h"
#include "engine/save_worker.h"
#include "engine/texture_cache.h"
#include "harness.h"
#include "photo/photo_view_playarea.h"
#include "scene_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processes that spin until this goes, on the cores this program may use.
class Busy {
  public:
    explicit Busy(int n) {
        for (int i = 0; i < n; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned spin = 0;
                for (;;) {
                    spin = spin + 1;
                }
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~Busy() {
        for (pid_t p : pids_) kill(p, SIGKILL);
        for (pid_t p : pids_) waitpid(p, nullptr, 0);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    std::vector<pid_t> pids_;
};

// Frames as a window runs them: stepped, drawn and shown every 1/60 s.
class WindowFrames {
  public:
    WindowFrames() { engine::background::set_fixed_step(false); }
    ~WindowFrames() { engine::background::set_fixed_step(true); }
    // One frame; the moment its drawing finished.
    Clock::time_point frame() {
        engine::Director::get().step(1.0 / 60);
        engine::Director::get().render();
        scenebench::finish_drawing();
        const Clock::time_point drawn = Clock::now();
        next_ += std::chrono::microseconds(16667);
        if (drawn > next_ + std::chrono::milliseconds(250)) next_ = drawn;  // no rush to catch up
        std::this_thread::sleep_until(next_);
        return drawn;
    }

  private:
    Clock::time_point next_ = Clock::now();
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Not a frame of the budget (bench/budgets.py lists it apart): how late work off the frame loop
// lands.
void report(benchmark::State& state, double frames, double worst) {
    state.SetLabel("worker: from the tap, not a frame");
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = worst;
}

// A dress not shown before chosen in the girl dress-up (as its thumbnail's tap chooses it).
void BM_TapToShown(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("Dressup_playarea");
    h.advance(1.0);
    auto* s = dynamic_cast<Dressup_playarea*>(h.scene()->children().front());
    engine::Sprite* worn = s->worn[Dressup_playarea::Dress];
    Busy busy(static_cast<int>(state.range(0)));
    WindowFrames window;
    for (int f = 0; f < 30; ++f) window.frame();
    double frames = 0, worst = 0;
    int item = 1;
    for (auto _ : state) {
        item = item % 10 + 1;
        if (item == 1) item = 2;
        const std::string picture = "Dress " + std::to_string(item) + "_Use.png";
        const Clock::time_point tap = Clock::now();
        worn->set_texture_soon(picture);
        Clock::time_point shown = tap;
        int n = 0;
        while (n < 600) {
            shown = window.frame();
            ++n;
            if (worn->texture() && worn->texture()->name() == picture) break;
        }
        const double t = ms(shown - tap);
        state.SetIterationTime(t / 1e3);
        frames += n;
        worst = std::max(worst, t);
        // Back to the first dress, and the chosen one let go: the next choice is a picture not
        // shown before.
        worn->set_texture("Dress 1_Use.png");
        window.frame();
        engine::TextureCache::get().release_unused();
        for (int f = 0; f < 20; ++f) window.frame();
    }
    report(state, frames, worst);
}
BENCHMARK(BM_TapToShown)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

// The camera in the photo studio: the capture, read back a strip a frame, encoded and written on
// the save worker, its result back on the main thread.
void BM_TapToSaved(benchmark::State& state) {
    reset_game_state();
    gp::Harness h;
    h.run_scene("photo_view_playarea");
    h.advance(1.6);  // its capture texture is made 1.5 s in
    auto* s = dynamic_cast<photo_view_playarea*>(h.scene()->children().front());
    Busy busy(static_cast<int>(state.range(0)));
    WindowFrames window;
    for (int f = 0; f < 30; ++f) window.frame();
    double frames = 0, worst = 0;
    for (auto _ : state) {
        const size_t saved = h.count("saved");
        const Clock::time_point tap = Clock::now();
        // In the frame's timers, as the camera's tap has it.
        s->schedule_once([s](float dt) { s->complete_popup(dt); }, 0.0f, "complete_popup");
        Clock::time_point written = tap;
        int n = 0;
        while (h.count("saved") == saved && n < 600) {
            written = window.frame();
            ++n;
        }
        const double t = ms(written - tap);
        state.SetIterationTime(t / 1e3);
        frames += n;
        worst = std::max(worst, t);
        // The popup taken down again, so that every capture starts from the closed studio.
        s->Cancle_popup(nullptr);
        s->popup->stop_all_actions();
        s->popup->remove_all_children();
        s->popup->set_scale(0);
        s->dimming = nullptr;
        for (int f = 0; f < 20; ++f) window.frame();
    }
    report(state, frames, worst);
}
BENCHMARK(BM_TapToSaved)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(12)->UseManualTime();

}  // namespace
