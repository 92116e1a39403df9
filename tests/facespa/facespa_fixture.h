#pragma once
// Scenario fixture for the face spa (scene_test.h: the harness, fresh globals per case), with
// helpers that drag a tool from the strip the way a child would.
#include <string>
#include <vector>

#include "activities/facespa/spa_screen_playarea.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "scene_test.h"

namespace facespatest {

class FaceSpaTest : public gp::SceneTest {
  protected:
    gp::Harness::Options options() const override { return logic_only(seed_); }

    // Starts the face spa and runs one frame.
    void start();
    spa_screen_playarea* spa() const { return running<spa_screen_playarea>(); }

    // Point that puts the step's marker on `target` when the tool is held there.
    static engine::Vec2 tool_for_marker(int step, engine::Vec2 target);

    // Touch down on the step's strip picture, one move per frame through `path`, then lift (and
    // one more frame). With lift false the finger stays down.
    void drag_from_strip(engine::Node* panel, const std::vector<engine::Vec2>& path, bool lift = true);
    // `n` moves, one a frame, that keep the marker of the step in play on `target` (alternating a
    // pixel either side so every move is a real move).
    static std::vector<engine::Vec2> wiggle(engine::Vec2 at, int n);

    // Plays steps 1 .. last (each by the drags a child would make) and lets the strip settle.
    void play_through(int last);
    // A fresh face spa (new harness, new scene) played up to the start of `step`.
    spa_screen_playarea* restart_at(int step);
    // The strip picture a child picks the tool of `step` from.
    engine::Node* strip_picture(int step) const;
    // Plays one step by its drags and waits until its tool can be picked up again or the next
    // one can (touches back on, strip settled, cucumber timers run).
    void play_step(int step);

    std::vector<bool> dispatch_switches() const;

    uint64_t seed_ = 1;
};

}  // namespace facespatest
