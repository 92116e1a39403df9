#pragma once
// Scenario fixture for the hair spa: a headless game on the built asset pack (the hit tests use
// the real picture sizes), fresh globals per case, and helpers that press the shelf's buttons and
// move the finger so that the probe of the step in play lands where a test wants it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/hairspa/HairSpa.h"
#include "engine/node.h"
#include "harness.h"

namespace hairspatest {

class HairSpaTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the hair spa and runs one frame; with a squeeze other than 1 the host answers it
    // (`host scale`) and the scene is squeezed before this returns.
    void start(float squeeze = 1.0f);
    // The same on a harness that draws its frames (pixels, screenshots).
    void start_drawn();
    HairSpa* spa() const;

    // Where a node stands on screen (scene coordinates of its position).
    static engine::Vec2 on_screen(const engine::Node* node);
    // Positions after eased moves land within a rounding error of their target.
    static bool near(engine::Vec2 a, engine::Vec2 b) { return a.distance(b) < 0.01f; }
    // Taps button `tag` where it stands on screen, after swiping the shelf to its end when the
    // button is out of view (as a child would), and waits for the tool to slide in.
    void press(int tag);
    // The finger point that puts the probe of `step` on `target` (design point).
    static engine::Vec2 finger_for(int step, engine::Vec2 target);

    // Finger down away from every target, then one move per frame to each point; no lift.
    void touch_path(const std::vector<engine::Vec2>& points);
    // More moves of the finger that is down, one per frame.
    void moves(const std::vector<engine::Vec2>& points);
    void lift();
    // The spots (bubble positions) of the given indices, as finger points for `step`.
    std::vector<engine::Vec2> spots(int step, const std::vector<int>& indices) const;
    static std::vector<int> all_spots();
    // `n` moves around `at`, a pixel either side, so every one is a real move.
    static std::vector<engine::Vec2> wiggle(engine::Vec2 at, int n);

    // Presses the step's button and plays it the way a child would (then lifts and waits 1.1 s).
    void play_step(int step);
    void play_through(int last);

    int sounds(const std::string& file) const;
    int loops_started() const;
    int celebrations() const;

    std::unique_ptr<gp::Harness> h_;
};

}  // namespace hairspatest
