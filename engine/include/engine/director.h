#pragma once
// The Director runs the game: the render view, the design resolution, the running scene, the
// frame step and drawing, and the global touch-dispatch switch.
//
// A frame is step(dt) then, when pixels are wanted, render(). Windowed runs render every frame;
// headless runs render only for screenshots, captures, render textures and benchmarks.
// step(dt): trace time, drain_main_queue(), frame hooks, timers, actions, fade progress, pending
// scene replacement, end-of-frame release (nodes nobody owns, the old scene; the pictures no node
// uses any more go a few a frame over the next frames).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/types.h"

namespace engine {

// Render-surface attributes, set before the render view exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisample_samples = 0;  // 0: no multisampling
};

struct ViewOptions {
    std::string title;  // empty: the program's name (paths::app_name)
    // Offscreen: SDL's offscreen video driver with the OpenGL ES 2 renderer through EGL, falling
    // back to the software renderer only when that fails.
    bool headless = false;
    // Skip GLES2 and use SDL's software renderer (tests of the fallback).
    bool force_software = false;
    // Window size in pixels; 0 picks one: headless 768 x 1024, windowed the largest 3:4 window
    // that fits the screen.
    int width = 0, height = 0;
    bool vsync = false;
};

class Director {
  public:
    static Director& get();

    // ---- render view ----
    void set_gl_context_attrs(const GLContextAttrs& attrs) { gl_attrs_ = attrs; }
    const GLContextAttrs& gl_context_attrs() const { return gl_attrs_; }
    // Opens the window (or offscreen surface) and its renderer. False (logged) when SDL cannot.
    bool create_view(const ViewOptions& options);
    bool has_view() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    Renderer* renderer() const { return renderer_.get(); }
    // Pixel size of the window (what the design picture is fitted into).
    Size frame_size() const;

    // ---- design space ----
    // Shown whole: the design picture is scaled evenly to fit the window, with black bars at the
    // sides or at the top and bottom when the window has another shape (engine::letterbox).
    void set_design_resolution(float width, float height);
    Size design_size() const { return design_; }
    // The size scenes see: the design size, whatever the window's shape.
    Size window_size() const { return design_; }
    // A window location in pixels (origin top-left, as SDL events give it) to scene coordinates
    // (design units, origin bottom-left); a point on a bar lies outside the design size.
    Vec2 convert_to_scene(Vec2 window_point) const;
    // The inverse: a point in scene coordinates to the window location it is drawn at.
    Vec2 convert_to_window(Vec2 scene_point) const;

    // ---- frame loop ----
    void set_animation_interval(double seconds) { interval_ = seconds; }
    double animation_interval() const { return interval_; }
    // A stopped loop does not advance timers, actions or scene changes; step() still keeps the
    // clock, the main-thread queue and the frame hooks going.
    void stop_animation();
    void start_animation();
    bool is_animating() const { return animating_; }
    void set_display_stats(bool on) { stats_ = on; }
    bool is_display_stats() const { return stats_; }

    // One frame of logic.
    void step(double dt);
    // Draws the running scene (and overlays) to the window and shows it.
    void render();
    // Draws the current frame and saves it as a PNG at `path` (a full path). False when there is
    // no view or the file cannot be written completely (an old file at `path` is then kept, see
    // engine/png_file.h). Emits no trace event (the caller does).
    bool screenshot(const std::string& path);
    // Seconds of frame time since launch and frames stepped.
    double time() const { return time_; }
    uint64_t frames() const { return frames_; }

    // ---- scenes ----
    // Runs the first scene (at once). Later calls act as replace_scene.
    void run_with_scene(Scene* scene);
    // Replaces the running scene at the end of the current frame (or the next frame when called
    // between frames). The old scene is released with every node, timer and action of it.
    void replace_scene(Scene* scene);
    // Replaces through black: the old scene fades to black over half the duration, then the new
    // one starts running and fades in from black. Touch dispatch is off during the fade and on
    // after it.
    void replace_scene_fade(Scene* scene, float duration, Color3B color = Color3B::black());
    Scene* running_scene() const { return running_; }
    bool in_transition() const { return fade_.active; }

    // ---- input switch ----
    // Turns all touch and key dispatch off and on; traces "touch_dispatch" {"on"} on change.
    void set_touch_dispatch(bool on);
    bool touch_dispatch() const { return touch_dispatch_; }

    // Gives the heap's free pages back to the system a couple of frames from now, as after a
    // scene change: for work that freed a lot at once without one (a saved picture's buffers).
    void trim_heap_soon() { trim_in_ = trim_in_ > 0 ? std::min(trim_in_, kTrimSoonFrames) : kTrimSoonFrames; }

    // ---- hooks for other modules ----
    // Runs each frame after the main-thread queue and before timers (input pumps, audio).
    int add_frame_hook(std::function<void(double dt)> fn);
    void remove_frame_hook(int id);
    bool has_frame_hook(int id) const;
    // Runs after the scene is drawn, before present (overlays drawn over the game).
    int add_post_render_hook(std::function<void(Renderer&)> fn);
    void remove_post_render_hook(int id);

    // Releases the running scene, every pending node, the textures, the renderer and the window,
    // clears the hooks, and returns to the state of a fresh process (tests call it between
    // cases).
    void shutdown();

  private:
    // Where the design picture sits in the window (engine::letterbox of the window's size).
    Letterbox window_letterbox() const;
    Director();
    ~Director();
    void set_running(Scene* scene);
    void finish_frame();
    void draw_frame();
    void draw_stats();

    GLContextAttrs gl_attrs_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool owns_video_ = false;
    Size design_{768, 1024};
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool stats_ = false;
    double time_ = 0;
    uint64_t frames_ = 0;
    double last_frame_ms_ = 0;
    // Frames until the heap's free pages go back to the system, after a scene change.
    static constexpr int kTrimAfterFrames = 30;
    static constexpr int kTrimSoonFrames = 2;
    int trim_in_ = 0;

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    struct Fade {
        bool active = false;
        Scene* incoming = nullptr;
        float duration = 0, elapsed = 0;
        bool switched = false;
        Color3B color;
    } fade_;

    bool touch_dispatch_ = true;
    int next_hook_ = 1;
    std::vector<std::pair<int, std::function<void(double)>>> frame_hooks_;
    std::vector<std::pair<int, std::function<void(Renderer&)>>> post_hooks_;
};

}  // namespace engine
