#pragma once
// The program around the game: command-line options, the render view, the launch, and the frame
// loop (events -> script commands due -> Director::step -> render).
//
//     int main(int argc, char** argv) {
//         engine::RunOptions options;
//         options.app_name = "my_game";
//         if (auto code = engine::Runner::parse_args(argc, argv, options)) return *code;
//         engine::Runner runner(options);
//         runner.set_launch(&app_launch);
//         return runner.run();
//     }
//
// Options: --headless, --script FILE, --trace FILE (- for standard output), --data-dir DIR,
// --assets DIR, --seed N, --scene CLASS, --frames N, --screenshot-dir DIR, --size WxH,
// --frame-times (every frame drawn, even headless, and timed; the worst, 99th-percentile and median
// frame, when each scene was first drawn and where the memory went, on standard error), and the
// options hosts register with add_option() (e.g. --host-scale V).
//
// Windowed (the default): a resizable window with the design space stretched onto it, the mouse
// as touch, frames paced to the animation interval; minimising calls the background hook
// (default: stop the frame loop), restoring the foreground hook (default: start it). Headless:
// the offscreen driver, every frame exactly 1/60 s as fast as the machine goes, drawing only when
// pixels are asked for. The run ends on window close, the script's `quit`, after --frames, or on
// SIGINT or SIGTERM during run() (a run that does not end by itself a moment after one, a worker
// or frame stuck, is ended by the signal anyway). A --trace or --frame-log file that cannot be
// written fails start() with exit code 2.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script.h"

namespace engine {
class FrameReport;
}

namespace engine {

struct RunOptions {
    // The program's name (paths::set_app_name): set it before parse_args, which keeps it.
    std::string app_name = "engine";
    bool headless = false;
    std::string script_file;
    std::string trace_file;
    std::string data_dir;
    std::string asset_dir;
    std::string scene;
    std::string screenshot_dir;
    std::optional<uint64_t> seed;
    std::optional<uint64_t> frames;
    int width = 0, height = 0;    // window size; 0 picks one
    bool view = true;             // false: no render view at all (pure logic runs)
    bool force_software = false;  // SDL's software renderer instead of GLES2 (tests of the fallback)
    std::string frame_log;        // --frame-log: a line per frame there (implies frame_times)
    bool frame_times = false;     // draw every frame and report frame times and memory at the end
    // --redraw: draw only what changed since the last frame (On), every frame whole (Off), or
    // the renderer's choice (Auto: only what changed on a software rasteriser). --whole-frames is Off.
    enum class Redraw { Auto, On, Off };
    Redraw redraw = Redraw::Auto;
    bool gl_batcher = true;       // --gl-batcher off: SDL's renderer draws every frame (comparison)
    bool whole_pictures = false;  // draw each picture as one rectangle, not as its shape's parts
    uint64_t check_redraws = 0;   // N > 0: draw every frame; every Nth one is checked against a whole redraw
};

class Runner {
  public:
    using Hook = std::function<void()>;
    // An option handler gets the value ("" for a flag); false with `error` set rejects it.
    using OptionHandler = std::function<bool(const std::string& value, std::string& error)>;

    // Extra options, registered by hosts before parsing (static initialisers work).
    static void add_option(std::string name, bool takes_value, std::string help, OptionHandler handler);
    // Hooks every run calls: after the view exists and before the launch (host set-up), and when
    // the run ends (before the engine shuts down).
    static void add_start_hook(Hook hook);
    static void add_exit_hook(Hook hook);

    // Parses the command line into `out`. Nothing when the run should go on; otherwise the exit
    // code to end with (0 after --help, 2 for bad options), the message already printed.
    static std::optional<int> parse_args(int argc, char** argv, RunOptions& out);
    // The same without printing: false with `error` set; `help` set when --help was asked.
    static bool parse_args(const std::vector<std::string>& args, RunOptions& out, std::string& error,
                           bool* help = nullptr);
    static std::string usage();

    explicit Runner(RunOptions options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // The game's launch entry, called once after the view exists.
    void set_launch(std::function<bool()> launch) { launch_ = std::move(launch); }
    // Called before the render view is created (render-surface attributes).
    void set_context_attrs_hook(Hook hook) { context_hook_ = std::move(hook); }
    void set_background_hook(Hook hook) { background_ = std::move(hook); }
    void set_foreground_hook(Hook hook) { foreground_ = std::move(hook); }

    // The whole run: start, frames until the end, finish. Returns the exit code (2 for a bad
    // script or option, 1 when the view cannot be created).
    int run();

    // The pieces of run(), for the in-process harness.
    // Paths, trace, seed, script, view, host hooks, launch, start scene. False with `error` set
    // (and exit_code() set) when the run cannot start.
    bool start(std::string& error);
    // One frame: events, due script commands, step, render. False once the run should end.
    bool frame();
    // Ends the run: exit hooks, the engine shut down, the trace closed. Safe to call twice.
    void finish();

    // Feeds one SDL event (window, mouse, keys) as the loop would.
    void handle_event(const SDL_Event& e);
    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    const RunOptions& options() const { return options_; }
    ScriptPlayer& script() { return player_; }
    uint64_t frames_done() const { return frames_done_; }
    double frame_seconds() const;
    int exit_code() const { return exit_code_; }
    bool started() const { return started_; }

    // The runner of the current run, nullptr outside one (host hooks use it).
    static Runner* current();

  private:
    void go_background();
    void go_foreground();

    RunOptions options_;
    std::function<bool()> launch_;
    Hook context_hook_, background_, foreground_;
    ScriptPlayer player_;
    uint64_t frames_done_ = 0;
    bool quit_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool minimised_ = false;
    int exit_code_ = 0;
    uint64_t next_frame_at_ = 0;                        // performance counter of the next windowed frame
    std::unique_ptr<FrameReport> report_;               // --frame-times
    uint64_t redraws_checked_ = 0, redraws_wrong_ = 0;  // --check-redraws
};

}  // namespace engine
