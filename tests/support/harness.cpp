/*
 * Runs the game headless inside a test process, one frame at a time, and lets the test send input,
 * search the scene tree, read the trace and take pictures. The constructor creates a private
 * folder, configures a runner, runs the registered setup hooks and starts the run; the destructor
 * finishes it and deletes the folder. Touch and key calls only hand over input, so the caller
 * steps frames to see the effect. The director, the trace and SDL's event queue are shared by the
 * whole process, so harnesses are meant to live one after another, not side by side.
 */
#include "harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_registry.h"
#include "engine/script.h"
#include "engine/sprite.h"

#ifndef GP_HARNESS_ASSET_DIR
#define GP_HARNESS_ASSET_DIR ""
#endif

namespace gp {

namespace {

// A function-local static is built on first use, so a hook registered from another file's static
// initializer finds a working list whatever the initialization order.
std::vector<std::function<void()>>& setup_hooks() {
    static std::vector<std::function<void()>> v;
    return v;
}

// SDL's video subsystem is started once per process and left running: starting and stopping it
// for every test is slow and, with EGL, not always clean. Each Harness still gets its own window.
void ensure_video() {
    // Set even when the start fails, so the warning appears once and later harnesses do not try
    // again. The driver hint must precede the init call, which is where SDL reads it.
    static bool started = false;
    if (started) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) engine::log_warn("harness: no SDL video: %s", SDL_GetError());
    started = true;
}

// Visits a node before its children, and children in list order. stop is one flag shared by all
// levels of the recursion, so a hit deep in the tree unwinds every loop. fn must not add or remove
// children, because the lists are being iterated.
void preorder(engine::Node& n, const std::function<bool(engine::Node&)>& fn, bool& stop) {
    if (stop) return;
    if (fn(n)) {
        stop = true;
        return;
    }
    for (engine::Node* c : n.children()) {
        preorder(*c, fn, stop);
        if (stop) return;
    }
}

}  // namespace

// ---- Image ----

engine::Color4B Image::pixel(int px, int py) const {
    // Outside the image the answer is transparent black, which also covers an empty Image.
    if (px < 0 || py < 0 || px >= w_ || py >= h_) return engine::Color4B(0, 0, 0, 0);
    // Rows are packed without padding, four bytes per pixel: in an image 10 wide, pixel (3, 2)
    // starts at (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w_) + static_cast<size_t>(px)) * 4;
    return engine::Color4B(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]);
}

// Takes design coordinates, whose y grows upwards, while image rows run from the top, hence
// d.height - y. With a 480x320 design and a 960x640 image, (120, 80) reads pixel (240, 480). At y
// = 0 the row works out as 640, one past the end, and is clamped to 639.
engine::Color4B Image::at(float x, float y) const {
    const engine::Size d = engine::Director::get().design_size();
    const int px = static_cast<int>(std::floor(x * static_cast<float>(w_) / d.width));
    const int py = static_cast<int>(std::floor((d.height - y) * static_cast<float>(h_) / d.height));
    return pixel(std::min(px, w_ - 1), std::min(std::max(py, 0), h_ - 1));
}

// ---- Harness ----

void Harness::add_setup_hook(std::function<void()> hook) { setup_hooks().push_back(std::move(hook)); }

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) {
    static std::atomic<int> serial{0};
    engine::set_log_quiet(true);
    // The process id separates test processes running at the same time, and the serial separates
    // harnesses within one process.
    temp_ = (std::filesystem::temp_directory_path() /
             ("gp_harness_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
                .string();
    data_ = temp_ + "/data";
    std::filesystem::create_directories(data_);
    assets_ = o.assets.empty() ? std::string(GP_HARNESS_ASSET_DIR) : o.assets;

    // Drops what an earlier harness recorded before capture is switched on for this one.
    engine::Trace::get().clear();
    engine::Trace::get().set_capture(true);

    engine::RunOptions ro;
    ro.headless = true;
    ro.data_dir = data_;
    ro.asset_dir = assets_;
    ro.seed = o.seed;
    ro.screenshot_dir = temp_;
    ro.width = o.width;
    ro.height = o.height;
    ro.view = o.view;
    ro.force_software = o.software;
    runner_ = std::make_unique<engine::Runner>(ro);
    if (o.view) ensure_video();
    // SDL's event queue outlives a run: a quit the host's exit dialog pushed in an earlier run
    // would end this one at its first frame.
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Hooks run once the runner exists but before it starts, so what they add to the director is
    // in place from the first frame.
    for (const auto& hook : setup_hooks())
        if (hook) hook();
    std::string error;
    if (!runner_->start(error)) engine::log_warn("harness: %s", error.c_str());
    engine::Trace::get().clear();  // the seed line of the start is noise for tests
}

// The run is finished before the pool is drained, so nodes released on the way out are freed here
// and do not show up in the next harness's live count. The error_code form of remove_all reports a
// failed delete without throwing out of the destructor.
Harness::~Harness() {
    runner_->finish();
    engine::Node::drain_pool();
    engine::Trace::get().set_capture(false);
    engine::Trace::get().clear();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
}

void Harness::launch(const std::function<bool()>& launch) {
    if (launch) launch();
}

// The first scene has nothing to replace, so it goes through run_with_scene. A null scene leaves
// the current one running.
void Harness::run_scene(engine::Scene* scene) {
    if (!scene) return;
    engine::Director& d = engine::Director::get();
    if (d.running_scene())
        d.replace_scene(scene);
    else
        d.run_with_scene(scene);
}

bool Harness::run_scene(std::string_view class_name) {
    engine::Scene* s = engine::SceneRegistry::get().create(class_name);
    if (!s) return false;
    run_scene(s);
    return true;
}

void Harness::step_frames(int n) {
    for (int i = 0; i < n; ++i) runner_->frame();
}

void Harness::frames(int n) { step_frames(n); }

void Harness::advance(double seconds) {
    // Rounds to the nearest whole frame: with frames of 1/60 s, 0.5 s is 30 frames, 0.01 s is one,
    // and 0.005 s is none.
    step_frames(static_cast<int>(std::lround(seconds / runner_->frame_seconds())));
}

double Harness::time() const { return engine::Director::get().time(); }
uint64_t Harness::frame_count() const { return runner_->frames_done(); }

// Touches go through the script player's functions, the same ones a script's touches can use, and
// no frame is run here.
void Harness::down(float x, float y) { engine::ScriptPlayer::touch_down(engine::Vec2(x, y)); }
void Harness::move(float x, float y) { engine::ScriptPlayer::touch_move(engine::Vec2(x, y)); }
void Harness::up(float x, float y) { engine::ScriptPlayer::touch_up(engine::Vec2(x, y)); }

// The frame in between lets the game see the finger down before it lifts. No frame follows the
// release, so the caller must step to let its effects play out.
void Harness::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
}

void Harness::drag(float x1, float y1, float x2, float y2, double seconds) {
    // One move per frame and at least one in all, so a drag of zero seconds still moves: 0.5 s at
    // 1/60 s per frame gives 30 moves.
    const int n = std::max(1, static_cast<int>(std::lround(seconds / runner_->frame_seconds())));
    const engine::Vec2 a(x1, y1), b(x2, y2);
    down(x1, y1);
    for (int i = 1; i <= n; ++i) {
        frames(1);
        // The last step uses b itself instead of the interpolated value, so rounding cannot leave
        // the final move off the release point. From x = 0 to 100 in four steps the moves are 25,
        // 50, 75 and 100.
        const engine::Vec2 p = i == n ? b : a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
        move(p.x, p.y);
    }
    up(x2, y2);
}

void Harness::key_back() { engine::Input::get().key_press(engine::KeyCode::Back); }
void Harness::key_other() { engine::Input::get().key_press(engine::KeyCode::Other); }

bool Harness::script(std::string_view text, std::string* error) {
    engine::Script s;
    std::string why;
    // A parse error returns before any frame has run, and the reason is passed on only if the
    // caller gave a place for it.
    if (!engine::Script::parse(text, s, why, "script")) {
        if (error) *error = why;
        return false;
    }
    engine::ScriptPlayer& p = runner_->script();
    // The time already played is passed along so that the script's times count from now: after 120
    // frames of 1/60 s, a command at 1 s is due at 3 s of the run.
    p.append(std::move(s), static_cast<double>(runner_->frames_done()) * runner_->frame_seconds());
    // Commands due now run before the next frame, as in a run; stop once the last one has run.
    while (!p.done() && !p.quit_requested()) {
        // The run may end itself before the script is done. The result is still true, since it
        // reports only that the text parsed.
        if (!runner_->frame()) break;
    }
    return true;
}

// Returns the live list, so later frames and clear_trace() change what the caller sees; events()
// hands back a separate vector.
const std::vector<engine::TraceEvent>& Harness::trace() const { return engine::Trace::get().events(); }

std::vector<engine::TraceEvent> Harness::events(std::string_view ev) const {
    return engine::Trace::get().events(ev);
}

std::size_t Harness::count(std::string_view ev) const {
    std::size_t n = 0;
    for (const auto& e : engine::Trace::get().events())
        if (e.ev == ev) ++n;
    return n;
}

std::size_t Harness::count(std::string_view ev, std::string_view field, std::string_view value) const {
    std::size_t n = 0;
    // The type is checked before the value is read, so a field holding a number does not match,
    // even if its digits equal value.
    for (const auto& e : engine::Trace::get().events())
        if (e.ev == ev && e[field].is_string() && e[field].as_string() == value) ++n;
    return n;
}

// Searches from the newest event backwards and returns a copy, or a default-constructed event when
// none matches.
engine::TraceEvent Harness::last(std::string_view ev) const {
    const auto& all = engine::Trace::get().events();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->ev == ev) return *it;
    return {};
}

void Harness::clear_trace() { engine::Trace::get().clear(); }

engine::Scene* Harness::scene() const { return engine::Director::get().running_scene(); }

// The scene itself is tested first, then its tree in preorder, so a parent wins over its
// descendants. The pointer carries no reference of its own; use it only while the node is alive.
engine::Node* Harness::find(const std::function<bool(engine::Node&)>& pred) const {
    engine::Scene* s = scene();
    if (!s) return nullptr;
    engine::Node* found = nullptr;
    bool stop = false;
    preorder(
        *s,
        [&](engine::Node& n) {
            if (!pred(n)) return false;
            found = &n;
            return true;
        },
        stop);
    return found;
}

std::vector<engine::Node*> Harness::find_all(const std::function<bool(engine::Node&)>& pred) const {
    std::vector<engine::Node*> out;
    engine::Scene* s = scene();
    if (!s) return out;
    bool stop = false;
    preorder(
        *s,
        [&](engine::Node& n) {
            // Returning false even on a match keeps the walk going through the whole tree.
            if (pred(n)) out.push_back(&n);
            return false;
        },
        stop);
    return out;
}

engine::Node* Harness::find_picture(std::string_view picture) const {
    return find([picture](engine::Node& n) {
        // Nodes that are not sprites give a null cast and are passed over.
        auto* s = dynamic_cast<engine::Sprite*>(&n);
        return s && s->picture() == picture;
    });
}

std::vector<engine::Node*> Harness::find_all_pictures(std::string_view picture) const {
    return find_all([picture](engine::Node& n) {
        auto* s = dynamic_cast<engine::Sprite*>(&n);
        return s && s->picture() == picture;
    });
}

engine::Node* Harness::find_tag(int tag) const {
    return find([tag](engine::Node& n) { return n.tag() == tag; });
}

engine::Node* Harness::find_class(std::string_view class_name) const {
    return find([class_name](engine::Node& n) { return n.class_name() == class_name; });
}

int64_t Harness::live_nodes() { return engine::Node::live_count(); }

bool Harness::screenshot(const std::string& path) { return runner_->script().screenshot(path); }

// Takes the picture by way of a PNG in the private folder, which is read back and deleted. A
// failure at any stage gives an empty Image, and the file is removed even if it could not be
// loaded.
Image Harness::capture() {
    const std::string path = temp_ + "/capture_" + std::to_string(capture_count_++) + ".png";
    if (!engine::Director::get().screenshot(path)) return {};
    SDL_Surface* raw = IMG_Load(path.c_str());
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!raw) return {};
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
    // the layout pixel() indexes.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    std::vector<uint8_t> px(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface row may be padded: the source advances by pitch, the
    // target by exactly w * 4 bytes, so a picture 3 wide takes 12 bytes from each row.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    Image img(s->w, s->h, std::move(px));
    SDL_FreeSurface(s);
    return img;
}

}  // namespace gp
