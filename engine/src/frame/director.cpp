#include "engine/director.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/png_file.h"
#include "engine/recorder.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"

namespace engine {

namespace {
// Milliseconds a frame spends uploading pictures decoded on the workers (at least one picture).
constexpr double kUploadBudgetMs = 2.0;

int find_render_driver(const char* name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == name) return i;
    }
    return -1;
}

// 3 x 5 digit font for the statistics display (bit 2 is the left column).
constexpr uint8_t kDigits[12][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 0, 0, 2},  // '.'
    {0, 0, 0, 0, 0},                                                                      // ' '
};

}  // namespace

Director& Director::get() {
    static auto* d = new Director();  // never destroyed: SDL may already be gone at exit
    return *d;
}

Director::Director() = default;
Director::~Director() = default;

bool Director::create_view(const ViewOptions& o) {
    if (renderer_) return true;
    // Headless means offscreen even when the environment names another video driver.
    if (o.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log_warn("cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        owns_video_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl_attrs_.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl_attrs_.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl_attrs_.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl_attrs_.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl_attrs_.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl_attrs_.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, gl_attrs_.multisample_samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, gl_attrs_.multisample_samples);

    int w = o.width, h = o.height;
    if (w <= 0 || h <= 0) {
        w = static_cast<int>(design_.width);
        h = static_cast<int>(design_.height);
        SDL_Rect usable{};
        if (!o.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // Leave room for the title bar; keep the 3:4 shape.
            const int max_h = std::max(320, usable.h - 64);
            if (h > max_h) {
                h = max_h;
                w = h * 3 / 4;
            }
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (o.headless) flags = SDL_WINDOW_HIDDEN;
    const bool try_gles = !o.force_software;
    if (try_gles && o.headless) flags |= SDL_WINDOW_OPENGL;
    const std::string& title = o.title.empty() ? paths::app_name() : o.title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log_warn("cannot open the window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    platform::driver_loaded();
    SDL_Renderer* r = nullptr;
    const Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (try_gles) {
        if (o.headless) {
            const int idx = find_render_driver("opengles2");
            if (idx >= 0) r = SDL_CreateRenderer(window_, idx, rflags | SDL_RENDERER_ACCELERATED);
            if (!r) log_warn("no OpenGL ES 2 renderer (%s); using the software renderer", SDL_GetError());
        } else {
            r = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
        }
    }
    if (!r) {
        const int idx = find_render_driver("software");
        r = SDL_CreateRenderer(window_, idx, rflags & ~SDL_RENDERER_PRESENTVSYNC);
    }
    if (!r) {
        log_warn("cannot create a renderer: %s", SDL_GetError());
        shutdown();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(r);
    platform::driver_loaded();
    TextureCache::get().set_renderer(r);
    log_info("render view %dx%d on the %s renderer%s%s", w, h, renderer_->backend().c_str(),
             renderer_->gl_renderer().empty() ? "" : ", ", renderer_->gl_renderer().c_str());
    return true;
}

Size Director::frame_size() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    else if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    else
        return design_;
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Director::set_design_resolution(float width, float height) {
    if (width > 0 && height > 0) design_ = Size(width, height);
}

Letterbox Director::window_letterbox() const {
    float w = design_.width, h = design_.height;
    if (window_) {
        int iw = 0, ih = 0;
        SDL_GetWindowSize(window_, &iw, &ih);
        if (iw > 0 && ih > 0) {
            w = static_cast<float>(iw);
            h = static_cast<float>(ih);
        }
    }
    // As the picture is drawn: a touch on a bar lands outside the design space.
    return letterbox(design_, w, h);
}

Vec2 Director::convert_to_scene(Vec2 p) const {
    const Letterbox lb = window_letterbox();
    return {(p.x - lb.x) / lb.scale, design_.height - (p.y - lb.y) / lb.scale};
}

Vec2 Director::convert_to_window(Vec2 d) const {
    const Letterbox lb = window_letterbox();
    return {lb.x + d.x * lb.scale, lb.y + (design_.height - d.y) * lb.scale};
}

void Director::stop_animation() { animating_ = false; }
void Director::start_animation() { animating_ = true; }

void Director::set_touch_dispatch(bool on) {
    if (on == touch_dispatch_) return;
    touch_dispatch_ = on;
    trace("touch_dispatch", {{"on", on}});
}

int Director::add_frame_hook(std::function<void(double)> fn) {
    const int id = next_hook_++;
    frame_hooks_.emplace_back(id, std::move(fn));
    return id;
}

void Director::remove_frame_hook(int id) {
    for (auto& h : frame_hooks_)
        if (h.first == id) h.second = nullptr;  // erased after the hooks run (may be removing itself)
}

bool Director::has_frame_hook(int id) const {
    return std::any_of(frame_hooks_.begin(), frame_hooks_.end(),
                       [id](const auto& h) { return h.first == id && h.second; });
}

int Director::add_post_render_hook(std::function<void(Renderer&)> fn) {
    const int id = next_hook_++;
    post_hooks_.emplace_back(id, std::move(fn));
    return id;
}

void Director::remove_post_render_hook(int id) {
    for (auto& h : post_hooks_)
        if (h.first == id) h.second = nullptr;
}

// ---- scenes ----

void Director::set_running(Scene* scene) {
    Scene* old = running_;
    running_ = scene;
    if (old) {
        if (old->is_running()) old->on_exit();
        old->autorelease();  // deleted with the rest of the frame's garbage
    }
    if (scene) {
        scene->on_enter();
        trace("scene", {{"class", scene->scene_class()}});
    }
}

void Director::run_with_scene(Scene* scene) {
    if (!scene) {
        log_warn("run_with_scene: no scene");
        return;
    }
    if (running_) {
        replace_scene(scene);
        return;
    }
    scene->retain();
    set_running(scene);
}

void Director::replace_scene(Scene* scene) {
    if (!scene) {
        log_warn("replace_scene: no scene");
        return;
    }
    if (!running_ && !fade_.active) {
        run_with_scene(scene);
        return;
    }
    scene->retain();
    if (next_) next_->autorelease();
    next_ = scene;
}

void Director::replace_scene_fade(Scene* scene, float duration, Color3B color) {
    if (!scene) {
        log_warn("replace_scene_fade: no scene");
        return;
    }
    if (duration <= 0 || !running_) {
        replace_scene(scene);
        return;
    }
    if (fade_.active) {
        // A second fade cuts the first one short.
        if (!fade_.switched) set_running(fade_.incoming);
        fade_ = Fade{};
    }
    if (next_) {
        next_->autorelease();
        next_ = nullptr;
    }
    scene->retain();
    fade_.active = true;
    fade_.incoming = scene;
    fade_.duration = duration;
    fade_.elapsed = 0;
    fade_.switched = false;
    fade_.color = color;
    // The old scene stops where it is and only draws while it fades out.
    if (running_->is_running()) running_->on_exit();
    set_touch_dispatch(false);
}

// ---- frame ----

void Director::step(double dt) {
    const uint64_t t0 = SDL_GetPerformanceCounter();
    time_ += dt;
    ++frames_;
    Trace::get().set_time(time_);
    drain_main_queue();
    for (size_t i = 0; i < frame_hooks_.size(); ++i) {
        auto fn = frame_hooks_[i].second;  // a copy: the hook may add or remove hooks
        if (fn) fn(dt);
    }
    std::erase_if(frame_hooks_, [](const auto& h) { return !h.second; });
    if (!animating_) {
        finish_frame();
        return;
    }
    Scheduler::get().update(static_cast<float>(dt));

    bool changed = false;
    if (fade_.active) {
        fade_.elapsed += static_cast<float>(dt);
        if (!fade_.switched && fade_.elapsed + 1e-6f >= fade_.duration * 0.5f) {
            fade_.switched = true;
            Scene* in = fade_.incoming;
            fade_.incoming = nullptr;
            set_running(in);
            changed = true;
        }
        if (fade_.elapsed + 1e-6f >= fade_.duration) {
            fade_ = Fade{};
            set_touch_dispatch(true);
        }
    }
    if (next_) {
        Scene* s = next_;
        next_ = nullptr;
        if (fade_.active) {
            // An immediate replacement ends a fade in progress.
            if (fade_.incoming) fade_.incoming->autorelease();
            fade_ = Fade{};
            set_touch_dispatch(true);
        }
        set_running(s);
        changed = true;
    }
    finish_frame();
    if (changed) {
        // The last scene's pictures go a few a frame: freeing them all here would cost this frame
        // most of its budget (BM_ActivityOpensFromTheSelection).
        TextureCache::get().retire_unused();
        trim_in_ = kTrimAfterFrames;
        if (Recorder* rec = renderer_ ? renderer_->recorder() : nullptr) rec->scene_changed();
    } else if (trim_in_ > 0 && --trim_in_ == 0) {
        // The last scene's pictures, nodes and the driver's buffers for them were freed in the
        // middle of the heap, where the allocator keeps their pages: once the new scene has
        // settled and the last scene's pictures have gone, give those pages back, so that scene
        // after scene does not add up.
        if (TextureCache::get().retiring_count() > 0) {
            trim_in_ = 1;
        } else {
            platform::trim_memory();
        }
    }
    // Choices whose pictures were uploaded in an earlier frame (or, on the fixed step, were due
    // in one) show them; then the pictures the workers decoded go to the GPU a few a frame,
    // before they are first drawn, and those due now whatever it costs.
    Sprite::show_coming_pictures();
    TextureCache::get().pump(kUploadBudgetMs);
    last_frame_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                     static_cast<double>(SDL_GetPerformanceFrequency());
}

void Director::finish_frame() { Node::drain_pool(); }

void Director::draw_frame() {
    Renderer& r = *renderer_;
    r.begin_frame(design_);
    r.clear(Color4B(0, 0, 0, 255));
    if (running_) r.draw_node(*running_);
    if (fade_.active && fade_.duration > 0) {
        const float half = fade_.duration * 0.5f;
        float a = fade_.switched ? 1.0f - (fade_.elapsed - half) / half : fade_.elapsed / half;
        a = std::clamp(a, 0.0f, 1.0f);
        r.fill_rect(Rect(0, 0, design_.width, design_.height), Transform::identity(),
                    Color4B(fade_.color, static_cast<uint8_t>(a * 255.0f + 0.5f)));
    }
    for (size_t i = 0; i < post_hooks_.size(); ++i) {
        auto fn = post_hooks_[i].second;
        if (fn) fn(r);
    }
    std::erase_if(post_hooks_, [](const auto& h) { return !h.second; });
    if (stats_) draw_stats();
    r.end_frame();
}

void Director::draw_stats() {
    Renderer& r = *renderer_;
    char lines[3][32];
    std::snprintf(lines[0], sizeof lines[0], "%.1f", last_frame_ms_);
    std::snprintf(lines[1], sizeof lines[1], "%lld", static_cast<long long>(Node::live_count()));
    std::snprintf(lines[2], sizeof lines[2], "%llu",
                  static_cast<unsigned long long>(TextureCache::get().texture_bytes() / 1024));
    const int px = std::max(2, r.target_height() / 256);
    const int line_h = 7 * px;
    const int top = r.target_height() - 3 * line_h - px;
    r.fill_pixel_rect(0, top - px, 14 * 4 * px + 2 * px, 3 * line_h + 2 * px, Color4B(0, 0, 0, 160));
    for (int l = 0; l < 3; ++l) {
        int x = px;
        for (const char* c = lines[l]; *c && x < 14 * 4 * px; ++c, x += 4 * px) {
            const int g = *c == '.' ? 10 : (*c >= '0' && *c <= '9' ? *c - '0' : 11);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigits[g][row] & (4 >> col))
                        r.fill_pixel_rect(x + col * px, top + l * line_h + row * px, px, px,
                                          Color4B(255, 255, 255, 255));
        }
    }
}

void Director::render() {
    if (!renderer_) return;
    draw_frame();
    renderer_->present();
}

bool Director::screenshot(const std::string& path) {
    if (!renderer_) {
        log_warn("screenshot: no render view");
        return false;
    }
    if (Recorder* rec = renderer_->recorder()) rec->draw_next_now();
    draw_frame();
    const int w = renderer_->target_width(), h = renderer_->target_height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = s != nullptr;
    if (ok &&
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) != 0) {
        log_warn("screenshot: cannot read pixels: %s", SDL_GetError());
        ok = false;
    }
    std::string error;
    if (ok && !write_png_file(s, path, &error)) {
        log_warn("screenshot: %s", error.c_str());
        ok = false;
    }
    if (s) SDL_FreeSurface(s);
    renderer_->present();
    return ok;
}

void Director::shutdown() {
    if (fade_.incoming) fade_.incoming->release();
    fade_ = Fade{};
    if (next_) next_->release();
    next_ = nullptr;
    if (running_) {
        Scene* s = running_;
        running_ = nullptr;
        if (s->is_running()) s->on_exit();
        s->release();
    }
    Node::drain_pool();
    clear_main_queue();
    frame_hooks_.clear();
    post_hooks_.clear();
    TextureCache::get().clear();
    const bool video_alive = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (video_alive) {
        TextureCache::get().set_renderer(nullptr);
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    } else {
        // SDL was shut down under us and took its objects with it.
        TextureCache::get().set_renderer(nullptr);
        if (renderer_) (void)renderer_.release();
    }
    window_ = nullptr;
    if (owns_video_ && video_alive) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    owns_video_ = false;
    Scheduler::get().reset_clock();
    time_ = 0;
    frames_ = 0;
    animating_ = true;
    stats_ = false;
    interval_ = 1.0 / 60;
    design_ = Size(768, 1024);
    touch_dispatch_ = true;
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
namespace {
// Sanitizer builds run the leak checker without reading threads' own storage (scripts/test.sh
// says why). What SDL keeps for the main thread there (its error text) is then freed before the
// check, at exit; SDL frees it for the threads it makes when they end.
const bool g_sdl_thread_data_freed_at_exit = [] {
    std::atexit([] { SDL_TLSCleanup(); });
    return true;
}();
}  // namespace
#endif
