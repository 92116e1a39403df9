#pragma once
// The game's engine run in-process, headless, for scenario tests:
//
//     gp::Harness h;                       // temp data folder, the built asset pack
//     h.run_scene("HairSpa");              // or h.launch(&app_launch)
//     h.tap(384, 512);
//     h.advance(1.0);
//     EXPECT_EQ(h.count("sound"), 1);
//     EXPECT_NE(h.find_picture("Level-1.png"), nullptr);
//
// Every frame is exactly 1/60 s. Touches and keys take the same path as the script commands
// (design point -> window pixels -> scene coordinates -> dispatch). One Harness at a time; each
// starts from a fresh director, clock, trace, input and random seed, and ends by releasing
// every node it ran.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/runner.h"
#include "engine/scene.h"
#include "engine/trace.h"
#include "engine/types.h"

namespace gp {

// A captured frame; pixels are read at design points.
class Image {
  public:
    Image() = default;
    Image(int w, int h, std::vector<uint8_t> rgba) : w_(w), h_(h), rgba_(std::move(rgba)) {}
    bool empty() const { return rgba_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    // The pixel under a design point (origin bottom-left); transparent black outside.
    engine::Color4B at(float x, float y) const;
    // A pixel by window position (origin top-left).
    engine::Color4B pixel(int px, int py) const;

  private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> rgba_;
};

class Harness {
  public:
    struct Options {
        // A headless render view (needed for screenshots and pixels; cheap enough to keep on).
        bool view = true;
        // The asset folder; empty: the asset pack of the build.
        std::string assets;
        uint64_t seed = 1;
        // The window size; 0 keeps the design size.
        int width = 0, height = 0;
        // SDL's software renderer instead of GLES2 (the fallback's drawing, CPU erase included).
        bool software = false;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Work every Harness does at its start (game-wide resets such as shared globals).
    static void add_setup_hook(std::function<void()> hook);

    // ---- what runs ----
    // Calls the game's launch entry (once).
    void launch(const std::function<bool()>& launch);
    // Runs this scene now (replacing what runs, released at the end of the next frame).
    void run_scene(engine::Scene* scene);
    // A registered scene by class name; false when it is unknown.
    bool run_scene(std::string_view class_name);

    // ---- time ----
    void frames(int n = 1);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(double seconds);
    double time() const;
    uint64_t frame_count() const;

    // ---- input at design points ----
    // Down now, one frame, up (the up's effects show after the next frame).
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Down now, one move per frame along the line for `seconds`, up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void key_back();
    void key_other();
    // Runs script lines (times count from now) until the last of them has run. False with the
    // message in `error` for a bad script (nothing of it runs).
    bool script(std::string_view text, std::string* error = nullptr);

    // ---- trace ----
    const std::vector<engine::TraceEvent>& trace() const;
    std::vector<engine::TraceEvent> events(std::string_view ev) const;
    std::size_t count(std::string_view ev) const;
    // Events of that name whose text field `field` is `value` (sounds of one file, calls of one
    // host method).
    std::size_t count(std::string_view ev, std::string_view field, std::string_view value) const;
    // The last event of that name; an empty event (ev "") when there is none.
    engine::TraceEvent last(std::string_view ev) const;
    void clear_trace();

    // ---- nodes (depth-first through the running scene, in draw order) ----
    engine::Scene* scene() const;
    engine::Node* find_picture(std::string_view picture) const;
    engine::Node* find_tag(int tag) const;
    engine::Node* find_class(std::string_view class_name) const;
    engine::Node* find(const std::function<bool(engine::Node&)>& pred) const;
    std::vector<engine::Node*> find_all(const std::function<bool(engine::Node&)>& pred) const;
    std::vector<engine::Node*> find_all_pictures(std::string_view picture) const;
    static int64_t live_nodes();

    // ---- pixels ----
    // Draws the current frame and saves it; a relative path goes to the temp folder. True when
    // written.
    bool screenshot(const std::string& path);
    // Draws the current frame and returns its pixels.
    Image capture();
    engine::Color4B pixel(float x, float y) { return capture().at(x, y); }

    // ---- folders ----
    const std::string& temp_dir() const { return temp_; }
    const std::string& data_dir() const { return data_; }
    const std::string& asset_dir() const { return assets_; }
    engine::Runner& runner() { return *runner_; }

  private:
    void step_frames(int n);
    std::string temp_, data_, assets_;
    std::unique_ptr<engine::Runner> runner_;
    int capture_count_ = 0;
};

}  // namespace gp
