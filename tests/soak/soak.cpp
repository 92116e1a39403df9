#include "soak.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "app/AppDelegate.h"
#include "app/game_state.h"
#include "app/scene_registry.h"
#include "bridge/native_entry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/save_worker.h"
#include "engine/script.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"
#include "harness.h"
#include "host/desktop/host_desktop.h"
#include "loopback_server.h"
#include "menus/adload.h"
#include "menus/level_screen.h"

// Under the sanitizers a report ends the process through the sanitizer's own death path, not a
// signal we can catch: its death callback prints the context first.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_HAS_SANITIZER_API 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_HAS_SANITIZER_API 1
#endif
#endif
#ifdef SOAK_HAS_SANITIZER_API
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kW = 768, kH = 1024;
constexpr int kFingers = 5;         // touch ids 0 (the mouse's) to 4
constexpr int kRenderEvery = 240;   // frames between two drawn frames (uploads textures)
constexpr size_t kLogKeep = 20000;  // events kept since the last baseline

// ---- the failure context, shared with the watchdog and the crash handlers ----

struct Context {
    std::mutex mu;
    uint64_t seed = 0, session = 0;
    std::string start;
    std::deque<std::string> since_baseline;
    uint64_t dropped = 0;  // events since the baseline that no longer fit
    std::atomic<uint64_t> event{0};
    std::atomic<int64_t> busy_since_ns{0};  // 0 while no step runs
    std::atomic<bool> stop{false};
    double watchdog_seconds = 30;
};
Context* g_ctx = nullptr;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string replay_line(const Context& c) {
    return "replay: gp_soak --seed " + std::to_string(c.seed) + " --first-session " +
           std::to_string(c.session) + " --sessions 1 --start " + c.start;
}

// Everything a failure report says after its first line. The caller holds c.mu (or gave up on it).
std::string context_text(const Context& c) {
    std::string s = "seed " + std::to_string(c.seed) + ", session " + std::to_string(c.session) + " (start " +
                    c.start + "), event " + std::to_string(c.event.load()) + "\n" + replay_line(c) + "\n";
    s += "events since the last baseline";
    if (c.dropped) s += " (the first " + std::to_string(c.dropped) + " not kept)";
    s += ":\n";
    for (const auto& line : c.since_baseline) s += "  " + line + "\n";
    return s;
}

void write_all(const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
        const ssize_t n = ::write(2, s.data() + off, s.size() - off);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
    }
}

// Best effort: the process is dying anyway, the context is what makes it replayable.
void report_death(const char* what) {
    static std::atomic<bool> once{false};
    if (!g_ctx || once.exchange(true)) return;
    write_all(std::string("\nsoak: FAILED: ") + what + "\n" + context_text(*g_ctx));
}

void on_signal(int sig) {
    report_death(sig == SIGSEGV   ? "crash (SIGSEGV)"
                 : sig == SIGABRT ? "abort (SIGABRT: an assertion or a sanitizer report)"
                 : sig == SIGFPE  ? "crash (SIGFPE)"
                 : sig == SIGBUS  ? "crash (SIGBUS)"
                                  : "crash (SIGILL)");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef SOAK_HAS_SANITIZER_API
void on_sanitizer_death() { report_death("sanitizer report (above)"); }
#endif

void watchdog_loop(Context* c) {
    while (!c->stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int64_t since = c->busy_since_ns.load();
        if (since == 0) continue;
        const double took = static_cast<double>(now_ns() - since) / 1e9;
        if (took <= c->watchdog_seconds) continue;
        // The main thread is stuck inside a step, so the context is not changing; still, wait a
        // little for the lock in case it is stuck while appending.
        std::unique_lock<std::mutex> lock(c->mu, std::defer_lock);
        for (int i = 0; i < 20 && !lock.try_lock(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        char head[160];
        std::snprintf(head, sizeof head, "\nsoak: FAILED: hang: one step has taken %.1f s (limit %.1f s)\n",
                      took, c->watchdog_seconds);
        write_all(head + context_text(*c));
        // Where it is stuck: every thread's stack, when gdb is there to say it.
        const std::string gdb = "command -v gdb >/dev/null 2>&1 && timeout 60 gdb -p " +
                                std::to_string(getpid()) +
                                " -batch -nx -ex 'thread apply all bt' </dev/null 1>&2 2>/dev/null";
        if (std::system(gdb.c_str()) != 0) write_all("(no stacks: gdb is not there or could not attach)\n");
        std::_Exit(3);
    }
}

// ---- helpers on the running game ----

std::string layer_class(engine::Scene* scene) {
    if (!scene) return "";
    for (engine::Node* n : scene->children())
        if (!n->class_name().empty()) return n->class_name();
    return "";
}

std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
    return b;
}

// The activities' demo segments (scripts/demo/NN_name.txt after the launch one), each starting on
// the activity selection just shown and playing its activity to the end: a guide through the steps
// that random play alone would rarely finish. Screenshots and dumps are left out.
struct Segment {
    std::string name;
    std::string text;
};

const std::vector<Segment>& segments() {
    static const std::vector<Segment> all = [] {
        std::vector<Segment> v;
        std::error_code ec;
        std::vector<std::filesystem::path> paths;
        for (const auto& e : std::filesystem::directory_iterator(GP_SOAK_DEMO_DIR, ec)) {
            const std::string f = e.path().filename().string();
            if (f.size() > 7 && std::isdigit(static_cast<unsigned char>(f[0])) && f.rfind("00_", 0) != 0 &&
                e.path().extension() == ".txt")
                paths.push_back(e.path());
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& p : paths) {
            std::ifstream in(p);
            std::string line, text;
            while (std::getline(in, line))
                if (line.find(" screenshot ") == std::string::npos && line.find(" dump") == std::string::npos)
                    text += line + "\n";
            v.push_back({p.stem().string(), text});
        }
        return v;
    }();
    return all;
}

// The scale answers a host may give: the usual squeezes, "nothing yet" (1.0), and odd ones.
const float kScales[] = {1.0f, 0.95f, 0.9f, 0.8f, 0.75f, 0.6f, 0.5f, 0.25f, 2.0f, 1.0f, 0.9f, 0.8f};
const float kOddScales[] = {0.0f,
                            -0.5f,
                            1e30f,
                            1e-30f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};

// One 64-bit seed per session, mixed from the soak's seed and the session number (splitmix64).
uint64_t session_seed(uint64_t seed, uint64_t session) {
    uint64_t z = seed * 0x9e3779b97f4a7c15ull + session + 0x5eedull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

class Player {
  public:
    Player(const Options& o, Context& ctx, Result& r, uint64_t session, const std::string& start)
        : o_(o), ctx_(ctx), r_(r), session_(session), start_(start), rng_(session_seed(o.seed, session)) {}

    // Plays one session; false when a check failed (r_.failure says why).
    bool play(uint64_t budget) {
        reset_game_state();
        const int64_t nodes_before = engine::Node::live_count();
        gp::Harness::Options ho;
        ho.seed = rng_() | 1;
        // Screens of other sizes now and then: touches go through the window-to-scene mapping and
        // frames are drawn at that size.
        static const int kWindows[][2] = {{600, 800}, {1080, 1440}, {720, 1280}, {1536, 2048}, {480, 854}};
        if (chance(0.25)) {
            const auto& w = one_of(kWindows);
            ho.width = w[0];
            ho.height = w[1];
        }
        h_ = std::make_unique<gp::Harness>(ho);
        if (ho.width) note("window " + std::to_string(ho.width) + " x " + std::to_string(ho.height));
        set_up_host();
        if (start_ == kLaunch) {
            engine::ViewOptions view;
            view.headless = true;
            note("launch");
            h_->launch([&view] { return app::AppDelegate::applicationDidFinishLaunching(view); });
        } else {
            note("start scene " + start_);
            if (!h_->run_scene(start_)) return fail("the scene " + start_ + " cannot be created");
            r_.scenes.insert(start_);
        }
        frame();
        for (uint64_t n = 0; n < budget && alive() && !out_of_time(); ++n) {
            ctx_.event.fetch_add(1);
            ++r_.events;
            one_event();
        }
        const bool played_ok = ok_;
        // Fingers still down and the host's screens go with the game.
        h_.reset();
        desktop_host::uninstall();
        reset_game_state();
        if (played_ok && engine::Node::live_count() != nodes_before)
            return fail("after the session ended " + std::to_string(engine::Node::live_count()) +
                        " nodes were still alive (" + std::to_string(nodes_before) + " before it started)");
        return played_ok;
    }

  private:
    // ---- randomness ----
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <class T, size_t N>
    const T& one_of(const T (&arr)[N]) {
        return arr[static_cast<size_t>(pick(0, static_cast<int>(N) - 1))];
    }

    bool out_of_time() const {
        return o_.max_seconds > 0 &&
               std::chrono::duration<double>(Clock::now() - started_).count() + r_.seconds > o_.max_seconds;
    }

    // ---- the log ----
    void note(const std::string& what) {
        char head[96];
        std::snprintf(head, sizeof head, "#%llu t=%.2f [%s] ",
                      static_cast<unsigned long long>(ctx_.event.load()), engine::Director::get().time(),
                      scene_class_.c_str());
        std::string line = head + what;
        if (o_.log) o_.log(line);
        std::lock_guard<std::mutex> lock(ctx_.mu);
        ctx_.since_baseline.push_back(std::move(line));
        if (ctx_.since_baseline.size() > kLogKeep) {
            ctx_.since_baseline.pop_front();
            ++ctx_.dropped;
        }
    }

    bool fail(const std::string& what) {
        ok_ = false;
        std::lock_guard<std::mutex> lock(ctx_.mu);
        r_.ok = false;
        r_.failure = what + "\n" + context_text(ctx_);
        return false;
    }

    // ---- the host ----
    void set_up_host() {
        overlays_ = chance(0.35);
        if (overlays_) {
            desktop_host::Options ho;
            ho.overlays = true;
            ho.seed = static_cast<unsigned>(rng_()) | 1u;
            desktop_host::install(ho);
        }
        note(std::string("host ") + (overlays_ ? "with its screens" : "headless"));
        if (chance(0.3))
            for (int i = pick(1, 3); i > 0; --i) lack_one();
    }

    void lack_one() {
        const auto& m = desktop_host::methods();
        if (m.empty()) return;
        const std::string name = m[static_cast<size_t>(pick(0, static_cast<int>(m.size()) - 1))].name;
        note("host lacks " + name);
        desktop_host::lack(name);
    }

    // ---- time ----
    // The game runs and no check has failed. A game that closed (the exit dialog's yes) ends the
    // session as it ends the app.
    bool alive() const { return ok_ && !closed_; }

    void frame() {
        if (!alive()) return;
        ctx_.busy_since_ns.store(now_ns());
        h_->frames(1);
        ctx_.busy_since_ns.store(0);
        if (h_->runner().quit_requested()) {
            closed_ = true;
            note("the game closed");
            return;
        }
        ++r_.frames;
        if (++since_render_ >= kRenderEvery) {
            since_render_ = 0;
            draw();
        }
        after_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n && alive(); ++i) frame();
    }
    void draw() {
        ctx_.busy_since_ns.store(now_ns());
        engine::Director::get().render();
        ctx_.busy_since_ns.store(0);
    }

    void after_frame() {
        for (const auto& e : h_->trace()) {
            if (e.ev == "sound") {
                const std::string file = e["file"].is_string() ? e["file"].as_string() : "";
                // The completion overlay cheers: how often play got to an activity's end.
                if (file == "cheering.mp3") ++r_.completions;
                if (e["loop"].is_bool() && e["loop"].as_bool()) loops_[e["id"].as_int()] = file;
            } else if (e.ev == "sound_stop") {
                loops_.erase(e["id"].as_int());
            } else if (e.ev == "sound_stop_all") {
                loops_.clear();
            } else if (e.ev == "touch_dispatch") {
                note(std::string("(touch dispatch ") + (e["on"].as_bool() ? "on)" : "off)"));
            } else if (e.ev == "scene") {
                const std::string cls = e["class"].is_string() ? e["class"].as_string() : "?";
                if (cls != "Scene") r_.scenes.insert(cls);  // "Scene": a panel started as a scene
                note("(scene " + cls + ")");
            }
        }
        h_->clear_trace();

        engine::Director& d = engine::Director::get();
        engine::Scene* scene = d.running_scene();
        scene_class_ = layer_class(scene);
        if (!scene_class_.empty()) r_.scenes.insert(scene_class_);

        // Touch dispatch may be off for a moment (a fade, a step's pause), never for good. A stopped
        // frame loop (background) freezes the timer that would switch it on, so only running time
        // counts.
        if (!d.touch_dispatch() && d.is_animating()) {
            if (++dispatch_off_frames_ > static_cast<int>(o_.stuck_seconds * 60)) {
                char what[96];
                std::snprintf(what, sizeof what, "touch dispatch has been off for %g s of play in ",
                              o_.stuck_seconds);
                fail(what + scene_class_);
                return;
            }
        } else {
            dispatch_off_frames_ = 0;
        }

        if (scene && scene_class_ == "level_screen" && !d.in_transition()) {
            auto life = scene->life().lock();
            if (life && life != checked_.lock()) {
                checked_ = life;
                check_baseline();
            }
        }
    }

    void check_baseline() {
        // The last scene's pictures go a few a frame after the change, as fast as the frames
        // allow, and a picture being saved is read back a strip a frame, holding its texture
        // meanwhile: both done now, so that the figures and the run do not depend on the
        // machine's speed or on how soon after a photo the child left.
        engine::save_worker::gather_all();
        engine::TextureCache::get().finish_retiring();
        draw();  // every picture the activity selection shows gets uploaded
        const int64_t nodes = engine::Node::live_count();
        const uint64_t bytes = engine::TextureCache::get().texture_bytes();
        ++r_.baselines;
        if (!loops_.empty()) {
            // A tool's looped sound belongs to its scene; none goes on over the selection.
            fail("back on the activity selection the looped sound " + loops_.begin()->second +
                 " still plays (started in the scene before)");
            return;
        }
        if (!have_baseline_) {
            have_baseline_ = true;
            base_nodes_ = nodes;
            base_bytes_ = bytes;
        } else if (nodes != base_nodes_ || bytes != base_bytes_) {
            fail("back on the activity selection: " + std::to_string(nodes) + " live nodes (baseline " +
                 std::to_string(base_nodes_) + "), " + std::to_string(bytes) + " texture bytes (baseline " +
                 std::to_string(base_bytes_) + ")");
            return;
        }
        note("baseline: " + std::to_string(nodes) + " nodes, " + std::to_string(bytes) + " texture bytes");
        fresh_selection_ = true;
        std::lock_guard<std::mutex> lock(ctx_.mu);
        ctx_.since_baseline.clear();
        ctx_.dropped = 0;
    }

    // ---- where to touch ----
    // A point on something the scene shows (a child taps what it sees), or anywhere.
    engine::Vec2 target() {
        if (chance(0.55)) {
            std::vector<engine::Rect> boxes;
            if (engine::Scene* s = engine::Director::get().running_scene()) {
                s->visit_draw_order(
                    [&](engine::Node& n, int) {
                        const engine::Size cs = n.content_size();
                        if (cs.width <= 0 || cs.height <= 0 || &n == s) return;
                        const engine::Rect r =
                            n.node_to_world_transform().apply(engine::Rect(0, 0, cs.width, cs.height));
                        const float area = r.size.width * r.size.height;
                        if (!(area > 16 && area < kW * kH * 0.6f)) return;
                        if (!r.intersects(engine::Rect(0, 0, kW, kH))) return;
                        boxes.push_back(r);
                    },
                    true);
            }
            if (!boxes.empty()) {
                const engine::Rect& r =
                    boxes[static_cast<size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
                const float x = std::clamp(static_cast<float>(uniform(r.min_x(), r.max_x())), 0.f, kW);
                const float y = std::clamp(static_cast<float>(uniform(r.min_y(), r.max_y())), 0.f, kH);
                return {std::round(x), std::round(y)};
            }
        }
        return {std::round(static_cast<float>(uniform(-20, kW + 20))),
                std::round(static_cast<float>(uniform(-20, kH + 20)))};
    }

    int free_finger() {
        for (int id = 0; id < kFingers; ++id)
            if (!held_[id]) return id;
        return -1;
    }

    void down(int id, engine::Vec2 p) {
        engine::Input& in = engine::Input::get();
        in.touch_down(id, in.design_to_view(p));
    }
    void move(int id, engine::Vec2 p) {
        engine::Input& in = engine::Input::get();
        in.touch_move(id, in.design_to_view(p));
    }
    void up(int id, engine::Vec2 p) {
        engine::Input& in = engine::Input::get();
        in.touch_up(id, in.design_to_view(p));
    }

    std::string pt(engine::Vec2 p) { return fmt(p.x) + " " + fmt(p.y); }

    // ---- events ----
    void one_event() {
        const bool fresh = fresh_selection_;
        fresh_selection_ = false;
        if (fresh && !segments().empty() && chance(0.35)) return play_segment();
        const bool on_selection = scene_class_ == "level_screen";
        const bool screen_up = overlays_ && !desktop_host::current_screen().empty();
        struct Choice {
            int weight;
            void (Player::*fn)();
        };
        const Choice choices[] = {
            {30, &Player::tap},
            {18, &Player::drag},
            {5, &Player::hold},
            {3, &Player::move_held},
            {4, &Player::lift_held},
            {1, &Player::cancel_all},
            {6, &Player::back_key},
            {2, &Player::other_key},
            {12, &Player::wait_short},
            {3, &Player::wait_long},
            {5, &Player::host_callback},
            {2, &Player::host_callback_from_thread},
            {3, &Player::host_scale},
            {1, &Player::host_lacks},
            {1, &Player::background},
            {on_selection ? 15 : 0, &Player::pick_activity},
            {screen_up ? 20 : 0, &Player::press_host_button},
        };
        int total = 0;
        for (const auto& c : choices) total += c.weight;
        int roll = pick(0, total - 1);
        for (const auto& c : choices) {
            if (roll < c.weight) {
                (this->*c.fn)();
                return;
            }
            roll -= c.weight;
        }
    }

    // Something that may arrive in the middle of a gesture.
    void interruption() {
        switch (pick(0, 5)) {
            case 0:
                back_key();
                break;
            case 1:
                host_callback();
                break;
            case 2:
                host_callback_from_thread();
                break;
            case 3:
                host_scale();
                break;
            case 4:
                hold();
                break;
            default:
                other_key();
                break;
        }
    }

    void tap() {
        const int id = free_finger();
        if (id < 0) return lift_held();
        const engine::Vec2 p = target();
        note("tap " + pt(p) + (id ? " finger " + std::to_string(id) : ""));
        down(id, p);
        frame();
        up(id, p);
        frame();
    }

    void drag() {
        const int id = free_finger();
        if (id < 0) return lift_held();
        const engine::Vec2 a = target(), b = target();
        const int n = pick(3, 100);
        const bool wobble = chance(0.4);
        note("drag " + pt(a) + " -> " + pt(b) + " in " + std::to_string(n) + " frames" +
             (wobble ? " wobbling" : "") + (id ? " finger " + std::to_string(id) : ""));
        down(id, a);
        held_[id] = true;
        for (int i = 1; i <= n && alive(); ++i) {
            frame();
            if (!held_[id]) return;  // an interruption lifted it
            engine::Vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
            if (wobble && i < n)
                p = p +
                    engine::Vec2(static_cast<float>(uniform(-40, 40)), static_cast<float>(uniform(-40, 40)));
            move(id, p);
            if (chance(0.01)) interruption();
        }
        up(id, b);
        held_[id] = false;
        frame();
    }

    // A finger put down and left there (a second hand, a palm).
    void hold() {
        int id = -1;
        for (int k = 1; k < kFingers; ++k)
            if (!held_[k]) {
                id = k;
                break;
            }
        if (id < 0) return;
        const engine::Vec2 p = target();
        note("finger " + std::to_string(id) + " down " + pt(p));
        down(id, p);
        held_[id] = true;
        held_at_[id] = p;
        frame();
    }

    void move_held() {
        for (int id = 1; id < kFingers; ++id)
            if (held_[id]) {
                const engine::Vec2 p = target();
                note("finger " + std::to_string(id) + " moves to " + pt(p));
                move(id, p);
                held_at_[id] = p;
                frame();
                return;
            }
    }

    void lift_held() {
        for (int id = 1; id < kFingers; ++id)
            if (held_[id]) {
                note("finger " + std::to_string(id) + " up");
                up(id, held_at_[id]);
                held_[id] = false;
                frame();
                return;
            }
    }

    void cancel_all() {
        note("every touch cancelled");
        engine::Input::get().cancel_all();
        for (bool& h : held_) h = false;
        frame();
    }

    void back_key() {
        note("key back");
        engine::Input::get().key_press(engine::KeyCode::Back);
        frame();
    }

    void other_key() {
        static const engine::KeyCode keys[] = {engine::KeyCode::Menu, engine::KeyCode::Enter,
                                               engine::KeyCode::Space, engine::KeyCode::Left,
                                               engine::KeyCode::Other};
        note("key other");
        engine::Input::get().key_press(one_of(keys));
        frame();
    }

    void wait_short() {
        const int n = pick(1, 60);
        note("wait " + std::to_string(n) + " frames");
        frames(n);
    }

    void wait_long() {
        const int n = pick(60, 720);
        note("wait " + std::to_string(n) + " frames");
        frames(n);
    }

    std::string entry_name() {
        // The back-key confirmation and the reward come more often than the rest.
        static const char* const names[] = {"KeybackCalled",     "KeybackCalled",  "callCppMethod",
                                            "callCppMethod",     "AppRated",       "TimerStart",
                                            "LevelScreenCalled", "NextLevelCalled"};
        return one_of(names);
    }

    void host_callback() {
        const std::string name = entry_name();
        note("call " + name);
        call_native_entry(name);
        frame();
    }

    void host_callback_from_thread() {
        const std::string name = entry_name();
        note("call " + name + " from another thread");
        std::thread t([name] { call_native_entry(name); });
        t.join();
        frame();
    }

    void host_scale() {
        const float v = chance(0.2) ? one_of(kOddScales) : one_of(kScales);
        char b[32];
        std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
        note(std::string("host scale ") + b);
        desktop_host::set_scale(v);
        frame();
    }

    void host_lacks() {
        lack_one();
        frame();
    }

    void background() {
        const int n = pick(1, 120);
        note("background for " + std::to_string(n) + " frames");
        app::AppDelegate::applicationDidEnterBackground();
        for (int i = 0; i < n && alive(); ++i) {
            frame();
            if (chance(0.02)) host_callback();
        }
        note("foreground");
        app::AppDelegate::applicationWillEnterForeground();
        frame();
    }

    // An activity played through by its demo segment, with the rest of the world going on: now and
    // then a tap, a key or a host call lands in the middle, which may well throw the guide off.
    void play_segment() {
        const auto& all = segments();
        const Segment& seg = all[static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1))];
        const double rate = chance(0.5) ? 0.0 : uniform(0.001, 0.01);
        char what[64];
        std::snprintf(what, sizeof what, " (interruptions %.3f a frame)", rate);
        note("guided: " + seg.name + what);
        // Both hands free first: a scene takes one touch at a time, and a finger left down would
        // keep the guide's touches from it.
        for (int id = 0; id < kFingers; ++id)
            if (held_[id]) {
                up(id, held_at_[id]);
                held_[id] = false;
            }
        engine::Script script;
        std::string error;
        if (!engine::Script::parse(seg.text, script, error, seg.name)) {
            fail("the demo segment " + seg.name + " does not parse: " + error);
            return;
        }
        engine::ScriptPlayer& p = h_->runner().script();
        double at = static_cast<double>(h_->frame_count()) * h_->runner().frame_seconds();
        // Back from an activity the selection shows that activity's card; a guide starts from the
        // first one, so page back there first (Previous, a slide each).
        engine::Scene* running = engine::Director::get().running_scene();
        const auto* sel = running && !running->children().empty()
                              ? dynamic_cast<const level_screen*>(running->children().front())
                              : nullptr;
        if (sel && sel->page > 0) {
            std::string rewind;
            for (int i = 0; i < sel->page; ++i) rewind += "at " + std::to_string(0.7 * i) + " tap 70 220\n";
            engine::Script back;
            if (engine::Script::parse(rewind, back, error, "rewind")) {
                p.append(std::move(back), at);
                at += 0.7 * sel->page;
            }
        }
        p.append(std::move(script), at);
        while (alive() && !p.done()) {
            frame();
            if (rate > 0 && chance(rate)) interruption();
        }
        note("guided: " + seg.name + " ends");
    }

    // What a child does on the activity selection: pages on with Next, taps the card in view.
    void pick_activity() {
        const int pages = pick(0, 6);
        note("pick activity: Next " + std::to_string(pages) + " times, then the card");
        for (int i = 0; i < pages && alive() && scene_class_ == "level_screen"; ++i) {
            down(0, {700, 220});
            frame();
            up(0, {700, 220});
            frames(36);
        }
        if (!alive() || scene_class_ != "level_screen") return;
        down(0, {384, 512});
        frame();
        up(0, {384, 512});
        frames(pick(1, 90));
    }

    // The host's screen buttons; now and then a grown-up answers the parental gate.
    void press_host_button() {
        if (desktop_host::current_screen() == "gate" && chance(0.3)) {
            const std::string answer = std::to_string(desktop_host::gate_answer());
            note("grown-up answers the gate: " + answer);
            for (char c : answer) {
                desktop_host::press(std::string(1, c));
                frame();
            }
            return;
        }
        const auto labels = desktop_host::current_buttons();
        if (labels.empty()) return wait_short();
        const std::string label = labels[static_cast<size_t>(pick(0, static_cast<int>(labels.size()) - 1))];
        note("host screen " + desktop_host::current_screen() + ": press '" + label + "'");
        desktop_host::press(label);
        frame();
    }

    const Options& o_;
    Context& ctx_;
    Result& r_;
    uint64_t session_;
    std::string start_;
    std::mt19937_64 rng_;
    std::unique_ptr<gp::Harness> h_;
    Clock::time_point started_ = Clock::now();
    bool ok_ = true;
    bool closed_ = false;
    bool fresh_selection_ = false;  // the selection was just shown: page 0, nothing touched
    bool overlays_ = false;
    bool held_[kFingers] = {};
    engine::Vec2 held_at_[kFingers];
    std::string scene_class_;
    int since_render_ = 0;
    int dispatch_off_frames_ = 0;
    std::weak_ptr<void> checked_;
    std::map<int64_t, std::string> loops_;  // looped effects playing, by id
    bool have_baseline_ = false;
    int64_t base_nodes_ = 0;
    uint64_t base_bytes_ = 0;
};

}  // namespace

std::vector<std::string> default_starts() {
    std::vector<std::string> v{kLaunch};
    for (const auto& n : app::scene_names()) v.push_back(n);
    return v;
}

Result run(const Options& o) {
    Result r;
    // The connectivity splash probes a server on this machine, never the web: one that answers
    // and one that fails, a session each.
    LoopbackServer answers(200), fails(503);
    const std::string probe_before = adload::probe_address();
    const std::vector<std::string> starts = o.starts.empty() ? default_starts() : o.starts;
    Context ctx;
    ctx.seed = o.seed;
    ctx.watchdog_seconds = o.watchdog_seconds;
    g_ctx = &ctx;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, on_signal);
#ifdef SOAK_HAS_SANITIZER_API
    __sanitizer_set_death_callback(on_sanitizer_death);
#endif
    std::thread watchdog(watchdog_loop, &ctx);

    const auto t0 = Clock::now();
    for (uint64_t k = o.first_session; r.ok && r.events < o.events; ++k) {
        if (o.sessions && r.sessions >= o.sessions) break;
        if (o.max_seconds > 0 && r.seconds >= o.max_seconds) break;
        const std::string& start = starts[k % starts.size()];
        {
            std::lock_guard<std::mutex> lock(ctx.mu);
            ctx.session = k;
            ctx.start = start;
            ctx.since_baseline.clear();
            ctx.dropped = 0;
            ctx.event.store(0);
        }
        adload::set_probe_address((k % 2 ? fails : answers).url());
        Player p(o, ctx, r, k, start);
        ++r.sessions;
        p.play(std::min(o.session_events, o.events - r.events));
        r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();

    ctx.stop.store(true);
    watchdog.join();
#ifdef SOAK_HAS_SANITIZER_API
    __sanitizer_set_death_callback(nullptr);
#endif
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, SIG_DFL);
    g_ctx = nullptr;
    adload::set_probe_address(probe_before);
    return r;
}

}  // namespace soak
