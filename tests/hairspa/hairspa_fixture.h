#pragma once
// Scenario fixture for the hair spa, a tool scene (tool_scene_test.h: the harness, fresh globals
// per case, press), with helpers that move the finger so that the probe of the step in play lands
// where a test wants it.
#include <string>
#include <vector>

#include "activities/hairspa/HairSpa.h"
#include "engine/node.h"
#include "tool_scene_test.h"

namespace hairspatest {

class HairSpaTest : public gp::ToolSceneTest<HairSpa> {
  protected:
    // Starts the hair spa and runs one frame; with a squeeze other than 1 the host answers it
    // (`host scale`) and the scene is squeezed before this returns.
    void start(float squeeze = 1.0f);
    // The same on a harness that draws its frames (pixels, screenshots).
    void start_drawn();
    HairSpa* spa() const { return scene(); }

    // Positions after eased moves land within a rounding error of their target.
    static bool near(engine::Vec2 a, engine::Vec2 b) { return a.distance(b) < 0.01f; }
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

    int loops_started() const;
    int celebrations() const;
};

}  // namespace hairspatest
