/*
 * Turns a command line into RunOptions and drives a run with them. start checks the options and
 * brings the engine up, frame does one pass of events, script, step and drawing, and finish tears
 * everything down and settles the exit code; run calls them in that order under the stop-signal
 * handlers. Extra options and hooks collect in process-wide lists, so they have to be added before
 * parse_args and start read them. The signal handler, the watchdog thread and the frame loop share
 * one flag that holds the first stop signal.
 */
#include "engine/runner.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>

#include "engine/audio.h"
#include "engine/background.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/recorder.h"
#include "engine/renderer.h"
#include "engine/save_worker.h"
#include "engine/scene_registry.h"
#include "engine/trace.h"
#include "frame_report.h"

namespace engine {

namespace {

// One command-line option, built in or added. An empty handler is what sends parse_args on to its
// own chain of names.
struct OptionSpec {
    std::string name;  // without the leading "--"
    bool takes_value;
    std::string help;
    Runner::OptionHandler handler;  // extra options only
};

// Built on first use, so options can be added from static initialisers in any order, and never
// deleted, so the list stays usable while statics are destroyed. The two hook lists below work the
// same way.
std::vector<OptionSpec>& extra_options() {
    static auto* v = new std::vector<OptionSpec>();
    return *v;
}
std::vector<Runner::Hook>& start_hooks() {
    static auto* v = new std::vector<Runner::Hook>();
    return *v;
}
std::vector<Runner::Hook>& exit_hooks() {
    static auto* v = new std::vector<Runner::Hook>();
    return *v;
}

// Set by start and cleared by finish, so it is null outside a run.
Runner* g_current = nullptr;

// The redraw machinery while it is on.
Recorder* recorder() {
    // Null without a renderer as well as with the redraw machinery off, so callers test the result
    // each time.
    Renderer* r = Director::get().renderer();
    return r ? r->recorder() : nullptr;
}

// The names must match the comparisons in parse_args: an entry added here without a branch there
// would be accepted and then do nothing.
const std::vector<OptionSpec>& builtin_options() {
    static const std::vector<OptionSpec> v = {
        {"headless", false, "run offscreen, every frame 1/60 s, as fast as possible", {}},
        {"script", true, "FILE: timed commands to drive the run", {}},
        {"trace", true, "FILE: write the run trace there (- for standard output)", {}},
        {"data-dir", true, "DIR: the writable folder (store, saved pictures)", {}},
        {"assets", true, "DIR: the asset folder", {}},
        {"seed", true, "N: seed of every random draw", {}},
        {"scene", true, "CLASS: start this scene right after launch", {}},
        {"frames", true, "N: stop after N frames", {}},
        {"screenshot-dir", true, "DIR: where relative screenshot names go (default: here)", {}},
        {"size", true, "WxH: window size in pixels", {}},
        {"frame-times", false, "draw and time every frame; report the worst frames and the memory", {}},
        {"frame-log",
         true,
         "FILE: with --frame-times, one line per frame there (times, draws, pixels drawn again)",
         {}},
        {"redraw",
         true,
         "on|off|auto: draw only what changed, every frame whole, or on only on a software rasteriser "
         "(default auto)",
         {}},
        {"whole-frames", false, "the same as --redraw off", {}},
        {"gl-batcher",
         true,
         "on|off: with the redraw off, draw the window's frames with our own GL batcher (default on)",
         {}},
        {"whole-pictures",
         false,
         "draw every picture as one rectangle, clear blocks and all (for comparison)",
         {}},
        {"check-redraws",
         true,
         "N: draw every frame and check every Nth against a whole redraw (exit 3 if one differs)",
         {}},
        {"help", false, "show this help", {}},
    };
    return v;
}

// ---- stop signals (SIGINT, SIGTERM) ----
// The handler only notes the signal: the frame loop sees it and ends the run as its window's close
// button would. A run that is stuck (a worker that never returns from a read, a frame waiting for
// it) is ended by the watchdog thread a moment later, so a stop signal always ends the process.
// A second one ends it at once.
volatile sig_atomic_t g_stop_signal = 0;
// Wakes the watchdog. It has to be initialised before the handler is installed, because the
// handler posts to it.
sem_t g_stop_posted;

void on_stop_signal(int sig) {
    // The first signal wins, so the log line and the watchdog both name the one that began the
    // stop.
    if (g_stop_signal) return;
    g_stop_signal = sig;
    sem_post(&g_stop_posted);  // safe in a signal handler, unlike anything that locks
}

// How long a stopped run has to end by itself before the watchdog ends the process.
constexpr long kStopGraceNs = 750'000'000;

const char* stop_name(int sig) { return sig == SIGINT ? "SIGINT" : "SIGTERM"; }

// Body of the watchdog thread. It does not ask whether the run has ended: only the process exiting
// within the grace time keeps it from reaching the kill below.
void watch_for_stop() {
    // A signal handler running on this thread can interrupt the wait, so it is taken up again on
    // EINTR.
    while (sem_wait(&g_stop_posted) != 0 && errno == EINTR) {
    }
    const int sig = g_stop_signal;
    timespec left{0, kStopGraceNs};
    // nanosleep writes the time still to go back into left, so an interrupted sleep carries on and
    // the total stays at 0.75 s instead of starting over.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    std::fprintf(stderr, "glimmer_parlour: the run did not end after %s; ending it now\n", stop_name(sig));
    std::fflush(stderr);
    // With the default action back, the process dies of the signal itself and its parent can see
    // which one it was. _exit covers the case where kill does not end it, with the shell's
    // numbering: 130 for SIGINT (2), 143 for SIGTERM (15).
    signal(sig, SIG_DFL);
    kill(getpid(), sig);
    _exit(128 + sig);
}

// The stop handlers for the length of a run (a signal the process was started ignoring, as a
// shell starts background jobs, stays ignored); the dispositions before are put back after.
class StopSignals {
  public:
    StopSignals() {
        static std::once_flag watchdog;
        // The semaphore and the thread are made once per process and outlive this object, so a
        // later run shares them. They come before the sigaction calls because a signal may arrive
        // as soon as a handler is in.
        std::call_once(watchdog, [] {
            sem_init(&g_stop_posted, 0, 0);
            std::thread(watch_for_stop).detach();
        });
        // SDL would otherwise turn them into a quit event, which a stuck frame never reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        struct sigaction stop {};
        stop.sa_handler = on_stop_signal;
        sigemptyset(&stop.sa_mask);
        // SA_RESTART lets interrupted system calls that support it resume instead of failing with
        // EINTR. SA_RESETHAND restores the default action on the first delivery, which is how a
        // repeat of the same signal ends the process at once.
        stop.sa_flags = SA_RESTART | SA_RESETHAND;
        for (int i = 0; i < 2; ++i) {
            struct sigaction& old = old_[i];
            // The old disposition is read before anything is changed. set_ is true only where our
            // handler really went in, so the destructor leaves an ignored signal alone.
            set_[i] = sigaction(kSignals[i], nullptr, &old) == 0 && old.sa_handler != SIG_IGN &&
                      sigaction(kSignals[i], &stop, nullptr) == 0;
        }
    }
    ~StopSignals() {
        for (int i = 0; i < 2; ++i)
            if (set_[i]) sigaction(kSignals[i], &old_[i], nullptr);
    }
    // A copy would put the old dispositions back a second time, possibly in the middle of a run.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction old_[2]{};
    bool set_[2] = {false, false};
};

// The whole string has to be a number: a sign, a space, "12x", an empty string or a value beyond
// 64 bits fails. For "12x" out has already become 12, so it means something only when the result
// is true.
bool parse_u64(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// "1280x720" is split at its first x. "1280x720x2" fails because "720x2" is not a number, and each
// side must lie from 16 to 16384. w and h are written only on success.
bool parse_size(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!parse_u64(s.substr(0, x), a) || !parse_u64(s.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

void Runner::add_option(std::string name, bool takes_value, std::string help, OptionHandler handler) {
    // "--foo" and "foo" both register as "foo", the form parse_args compares with.
    if (name.rfind("--", 0) == 0) name = name.substr(2);
    extra_options().push_back(OptionSpec{std::move(name), takes_value, std::move(help), std::move(handler)});
}

void Runner::add_start_hook(Hook hook) { start_hooks().push_back(std::move(hook)); }
void Runner::add_exit_hook(Hook hook) { exit_hooks().push_back(std::move(hook)); }

std::string Runner::usage() {
    std::string u = "usage: " + paths::app_name() + " [options]\n";
    auto line = [&u](const OptionSpec& o) {
        std::string left = "  --" + o.name + (o.takes_value ? " VALUE" : "");
        // Short names are padded to 24 characters to line up the help texts; a longer one pushes
        // its own help to the right.
        if (left.size() < 24) left.resize(24, ' ');
        u += left + " " + o.help + "\n";
    };
    for (const auto& o : builtin_options()) line(o);
    for (const auto& o : extra_options()) line(o);
    return u;
}

bool Runner::parse_args(const std::vector<std::string>& args, RunOptions& out, std::string& error,
                        bool* help) {
    // Options are gathered in a fresh object and moved to out at the very end, so an error leaves
    // out as it was. Only app_name is carried over: other fields the caller set beforehand go back
    // to their defaults. Handlers of extra options run during the loop, so their effects remain
    // even if a later argument fails.
    RunOptions o;
    o.app_name = out.app_name;
    if (help) *help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2), value;
        bool has_inline = false;
        // Only the first '=' splits, so a value may hold more of them: "--trace=a=b" gives the
        // value "a=b".
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            has_inline = true;
        }
        const OptionSpec* spec = nullptr;
        // Neither loop stops at a match and the extra options come second, so an added option
        // replaces a built-in of the same name.
        for (const auto& s : builtin_options())
            if (s.name == name) spec = &s;
        for (const auto& s : extra_options())
            if (s.name == name) spec = &s;
        if (!spec) {
            error = "unknown option --" + name;
            return false;
        }
        if (spec->takes_value && !has_inline) {
            if (i + 1 >= args.size()) {
                error = "--" + name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which lets "--trace -" through;
            // one that begins with "--" is used as the value too.
            value = args[++i];
        } else if (!spec->takes_value && has_inline) {
            error = "--" + name + " takes no value";
            return false;
        }
        // An option with a handler is finished here. The empty-value check at the end of the loop
        // does not apply to it, so the handler judges an empty value itself.
        if (spec->handler) {
            std::string why;
            if (!spec->handler(value, why)) {
                error = "--" + name + ": " + (why.empty() ? "bad value '" + value + "'" : why);
                return false;
            }
            continue;
        }
        if (name == "help") {
            if (help) *help = true;
        } else if (name == "headless") {
            o.headless = true;
        } else if (name == "frame-times") {
            o.frame_times = true;
        } else if (name == "frame-log") {
            o.frame_log = value;
            // The frame log is written by the frame report, so asking for it turns the report on.
            o.frame_times = true;
        } else if (name == "whole-frames") {
            o.redraw = RunOptions::Redraw::Off;
        } else if (name == "gl-batcher") {
            if (value != "on" && value != "off") {
                error = "--gl-batcher needs on or off, not '" + value + "'";
                return false;
            }
            o.gl_batcher = value == "on";
        } else if (name == "redraw") {
            if (value == "on") {
                o.redraw = RunOptions::Redraw::On;
            } else if (value == "off") {
                o.redraw = RunOptions::Redraw::Off;
            } else if (value == "auto") {
                o.redraw = RunOptions::Redraw::Auto;
            } else {
                error = "--redraw needs on, off or auto, not '" + value + "'";
                return false;
            }
        } else if (name == "whole-pictures") {
            o.whole_pictures = true;
        } else if (name == "script") {
            o.script_file = value;
        } else if (name == "trace") {
            o.trace_file = value;
        } else if (name == "data-dir") {
            o.data_dir = value;
        } else if (name == "assets") {
            o.asset_dir = value;
        } else if (name == "scene") {
            o.scene = value;
        } else if (name == "screenshot-dir") {
            o.screenshot_dir = value;
        } else if (name == "check-redraws") {
            if (!parse_u64(value, o.check_redraws) || o.check_redraws == 0 || o.check_redraws > 1000000) {
                error = "--check-redraws needs a whole number from 1, not '" + value + "'";
                return false;
            }
        } else if (name == "seed" || name == "frames") {
            uint64_t n = 0;
            if (!parse_u64(value, n) || n > static_cast<uint64_t>(INT64_MAX)) {
                error = "--" + name + " needs a whole number >= 0, not '" + value + "'";
                return false;
            }
            (name == "seed" ? o.seed : o.frames) = n;
        } else if (name == "size") {
            if (!parse_size(value, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not '" + value + "'";
                return false;
            }
        }
        // Catches "--trace=" and an empty argument for the options that take any text; the number,
        // size and on/off options have refused it by now.
        if (spec->takes_value && value.empty()) {
            error = "--" + name + " needs a value";
            return false;
        }
    }
    out = std::move(o);
    return true;
}

// Gives the exit code if the process should end now: 2 after a bad command line, 0 after the help.
// nullopt means go on to the run.
std::optional<int> Runner::parse_args(int argc, char** argv, RunOptions& out) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::string error;
    bool help = false;
    // Set before parsing because the error line and the usage text both print the name.
    paths::set_app_name(out.app_name);
    if (!parse_args(args, out, error, &help)) {
        std::fprintf(stderr, "%s: %s\n%s", paths::app_name().c_str(), error.c_str(), usage().c_str());
        return 2;
    }
    if (help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

Runner* Runner::current() { return g_current; }

Runner::Runner(RunOptions options) : options_(std::move(options)) {}

// Does nothing after run, which has already finished; it matters to a caller that uses start and
// frame directly.
Runner::~Runner() { finish(); }

// The length of one step in seconds. A headless run takes 1/60 whatever the Director's interval
// says, so its steps do not depend on that setting; a windowed one falls back to 1/60 when the
// interval is not positive.
double Runner::frame_seconds() const {
    if (options_.headless) return 1.0 / 60;
    const double i = Director::get().animation_interval();
    return i > 0 ? i : 1.0 / 60;
}

// Returns false with error and exit_code_ set: 2 for something wrong with the options, 1 when the
// view or the launch fails. A failure after started_ is set leaves parts of the engine up, and
// finish has to take them down. Calling it again once started changes nothing and returns true.
bool Runner::start(std::string& error) {
    if (started_) return true;
    platform::set_up();
    auto fail = [&](int code, std::string why) {
        exit_code_ = code;
        error = std::move(why);
        return false;
    };
    paths::set_app_name(options_.app_name);
    // Everything that can be wrong with the command line is found before anything runs.
    Script script;
    if (!options_.script_file.empty() && !Script::load(options_.script_file, script, error))
        return fail(2, error);
    if (!options_.scene.empty() && !SceneRegistry::get().has(options_.scene)) {
        std::string known;
        for (const auto& n : SceneRegistry::get().names()) known += (known.empty() ? "" : ", ") + n;
        return fail(
            2, "no scene called '" + options_.scene + "' (known: " + (known.empty() ? "none" : known) + ")");
    }
    if (!options_.trace_file.empty() && !Trace::get().open(options_.trace_file))
        return fail(2, "cannot write the trace to " + options_.trace_file);
    if (!options_.asset_dir.empty()) paths::set_asset_dir(options_.asset_dir);
    if (!options_.data_dir.empty()) {
        paths::make_dirs(options_.data_dir);
        paths::set_data_dir(options_.data_dir);
    }

    // Without --seed the seed comes from random_device. It goes into the trace either way, so such
    // a run can be repeated by passing the traced number to --seed.
    const uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    seed_random(seed);
    // The particles take a 32-bit seed, so the two halves are folded together: 0x100000002 becomes
    // 2 ^ 1 = 3.
    ParticleSystem::set_random_seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
    trace("seed", {{"value", seed}});
    // A trace that cannot be written says so now rather than losing the run's lines unseen.
    if (std::string why; !options_.trace_file.empty() && !Trace::get().flush(&why))
        return fail(2, "cannot write the trace to " + options_.trace_file + " (" + why + ")");

    g_current = this;
    // Set ahead of the steps below that can fail, because finish does nothing for a run that has
    // not started.
    started_ = true;
    // Headless frames come on the fixed step: background results land in their due frames.
    background::set_fixed_step(options_.headless);
    if (options_.frame_times) {
        report_ = std::make_unique<FrameReport>();
        report_->start();
        if (!options_.frame_log.empty() && !report_->open_log(options_.frame_log))
            return fail(
                2, "cannot write the frame log to " + options_.frame_log + " (" + std::strerror(errno) + ")");
    }
    // Headless runs play through SDL's dummy audio driver whatever the environment names, so a
    // machine without a sound card runs the same mixer code as one with.
    if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Runs before the view is created, the last chance to set what the window or its context
    // depends on.
    if (context_hook_) context_hook_();
    ViewOptions view;
    view.headless = options_.headless;
    view.width = options_.width;
    view.height = options_.height;
    view.force_software = options_.force_software;
    if (options_.view && !Director::get().create_view(view)) return fail(1, "cannot open the render view");
    if (Renderer* r = Director::get().renderer()) {
        // A redraw check checks the machinery: on unless asked off.
        const bool on = options_.redraw == RunOptions::Redraw::On ||
                        (options_.redraw == RunOptions::Redraw::Auto && options_.check_redraws);
        // With auto and no redraw check neither call is made, and the renderer keeps the mode it
        // chose itself.
        if (on) r->set_redraw(Renderer::Redraw::Changes);
        if (options_.redraw == RunOptions::Redraw::Off) r->set_redraw(Renderer::Redraw::Whole);
        r->set_gl_batcher(options_.gl_batcher);
        log_info("drawing %s", r->recorder()      ? "again only what changed"
                               : r->gl_batching() ? "every frame whole, through our GL batcher"
                                                  : "every frame whole, through SDL's renderer");
    }
    if (options_.whole_pictures && Director::get().renderer()) Director::get().renderer()->set_shapes(false);

    player_ = ScriptPlayer(std::move(script), frame_seconds());
    player_.set_screenshot_dir(options_.screenshot_dir);

    // In the order they were added, with the view open but before the launch has run.
    for (const Hook& h : start_hooks())
        if (h) h();

    SceneRegistry::get().set_start_scene(options_.scene);
    if (launch_ && !launch_()) return fail(1, "the launch failed");
    // A launch that started its own first scene: the requested one takes its place.
    run_first_scene({});
    // Pacing counts from here, so time spent loading is not treated as frames running late.
    next_frame_at_ = SDL_GetPerformanceCounter();
    return true;
}

void Runner::handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Only noted: frame still drains the rest of the queue before it looks at the flag.
            quit_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            go_background();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            go_foreground();
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Pictures drawn into textures (and the window's own) are gone: draw the next frame whole.
            if (Recorder* rec = recorder()) rec->invalidate();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                if (Recorder* rec = recorder()) rec->invalidate();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) go_background();
            // A minimised window can come back maximised, so that counts as a return as well. For
            // a window that was never minimised go_foreground does nothing.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                go_foreground();
            return;
        default:
            Input::get().handle_event(e);
    }
}

void Runner::go_background() {
    // The app event and the window event can both report the same change; the flag lets only the
    // first one act.
    if (minimised_) return;
    minimised_ = true;
    Input::get().cancel_all();
    // A callback takes the place of stopping the animation, so one that wants it stopped has to do
    // that itself. go_foreground is the same in reverse.
    if (background_)
        background_();
    else
        Director::get().stop_animation();
}

void Runner::go_foreground() {
    if (!minimised_) return;
    minimised_ = false;
    if (foreground_)
        foreground_();
    else
        Director::get().start_animation();
}

// One pass of the loop, false once the run is over. Events and input come first, then the script,
// then the step and the drawing, so what arrived before a frame can act on that same frame. The
// caller still has to call finish.
bool Runner::frame() {
    // The quit_ test keeps the log line to one, however many more times frame is called.
    if (g_stop_signal && !quit_) {
        quit_ = true;
        log_info("stopped by %s", stop_name(g_stop_signal));
    }
    if (!started_ || finished_ || quit_) return false;
    SDL_Event e;
    // Polling is skipped while SDL's event subsystem is not up.
    if (SDL_WasInit(SDL_INIT_EVENTS))
        while (SDL_PollEvent(&e)) handle_event(e);
    if (quit_) return false;
    Input::get().update();
    // Commands due at 0 run before the first step, because the count goes up only after a step.
    player_.run_due(frames_done_);
    if (player_.quit_requested()) quit_ = true;
    if (quit_) return false;
    // Tested after the script, so commands due at frame N still run: with --frames 3 the script is
    // called for 0, 1, 2 and 3, but only three steps are made. --frames 0 makes none.
    if (options_.frames && frames_done_ >= *options_.frames) return false;

    if (report_) report_->frame_begin();
    // The step is the nominal frame length, not the time measured, so a slow frame slows the game
    // down instead of making it jump.
    Director::get().step(frame_seconds());
    ++frames_done_;
    // At most one render call per frame: with a report always, in a window always, headless
    // without a report only for redraw checks. A plain headless run steps without drawing here.
    if (report_) {
        report_->frame_stepped();
        Director::get().render();  // every frame, headless too, as a window draws
        const Scene* s = Director::get().running_scene();
        report_->frame_end(s ? s->scene_class() : "");
    } else if (options_.check_redraws && options_.headless) {
        Director::get().render();
    }
    if (!options_.headless && !report_) Director::get().render();
    // Right after the frame was drawn, while everything it drew is still there.
    if (options_.check_redraws && frames_done_ % options_.check_redraws == 0) {
        // A frame not shown (a new scene's first picture in the making) has nothing to check.
        if (Recorder* rec = recorder(); rec && !rec->deferred()) {
            int x = -1, y = -1;
            ++redraws_checked_;
            if (!rec->check_last_frame(&x, &y)) {
                // Only the first difference is logged with its place; the later ones are just
                // counted, and finish prints the total.
                if (redraws_wrong_++ == 0) {
                    const Scene* s = Director::get().running_scene();
                    log_warn(
                        "frame %llu (%s) drawn from its changes differs from the whole frame at pixel (%d, "
                        "%d)",
                        static_cast<unsigned long long>(frames_done_), s ? s->scene_class().c_str() : "", x,
                        y);
                }
            }
        }
    }

    if (!options_.headless) {
        // Pace to the frame interval; a long stall does not make the loop rush to catch up.
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const auto interval = static_cast<uint64_t>(frame_seconds() * static_cast<double>(freq));
        // The deadline moves on from the last deadline, not from now, so small errors do not add
        // up.
        next_frame_at_ += interval;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now < next_frame_at_) {
            // Rounded down to whole milliseconds. At 60 frames a second, a frame that took 5 ms
            // leaves about 11.67 ms and sleeps 11; the next deadline is unaffected by the part cut
            // off.
            const uint64_t ms = (next_frame_at_ - now) * 1000 / freq;
            if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
        } else if (now - next_frame_at_ > freq / 4) {
            // More than a quarter of a second behind, the debt is dropped. A smaller delay is made
            // up by the next frames not sleeping.
            next_frame_at_ = now;
        }
    }
    return true;
}

// Ends the run once; later calls, and calls before start got far enough, do nothing. The report
// and the exit hooks come first, while the Director and the audio are still up.
void Runner::finish() {
    if (finished_ || !started_) return;
    finished_ = true;
    if (report_) report_->print();
    if (options_.check_redraws) {
        std::fprintf(stderr, "redraw check: %llu frames checked against a whole redraw, %llu differed\n",
                     static_cast<unsigned long long>(redraws_checked_),
                     static_cast<unsigned long long>(redraws_wrong_));
        // A redraw difference changes only a clean exit code, so an earlier 1 or 2 is kept.
        if (redraws_wrong_ && exit_code_ == 0) exit_code_ = 3;
    }
    for (const Hook& h : exit_hooks())
        if (h) h();
    Input::get().reset();
    // A capture still being written is finished, so the run never ends on half a picture.
    save_worker::shutdown();
    Director::get().shutdown();
    // The HTTP worker and the mixer go while SDL and the main-thread queue still exist.
    http::shutdown();
    Audio::get().shutdown();
    SceneRegistry::get().set_start_scene("");
    background::set_fixed_step(true);
    // Closed after the shutdowns above, so they can still write to the trace.
    Trace::get().close();
    // If another Runner has started since, it stays the current one.
    if (g_current == this) g_current = nullptr;
}

int Runner::run() {
    // Lives until the function returns, so a stop signal during start or finish is covered as
    // well, not only one during the frames.
    const StopSignals stop_signals;
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "%s: %s\n", paths::app_name().c_str(), error.c_str());
        // Takes down whatever start had brought up; after an early failure there is nothing to do.
        finish();
        return exit_code_;
    }
    if (options_.headless && !options_.frames && options_.script_file.empty())
        log_info("headless run without --frames or a script: it runs until it is stopped");
    while (frame()) {
    }
    finish();
    // Read after finish, which may have turned 0 into 3.
    return exit_code_;
}

}  // namespace engine
