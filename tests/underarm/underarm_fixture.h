#pragma once
// Scenario fixture for the underarm care, a tool scene (tool_scene_test.h: the harness, fresh
// globals per case, press), with helpers that drag the tools the way a child would.
#include <string>
#include <vector>

#include "activities/underarm/UnderArms.h"
#include "tool_scene_test.h"

namespace underarmtest {

using engine::Vec2;

class UnderArmsTest : public gp::ToolSceneTest<UnderArms> {
  protected:
    // Starts the scene (a new harness) and runs one frame; with a squeeze other than 1 the host
    // answers it (`host scale`) and the scene is squeezed before this returns.
    void start(gp::Harness::Options options = logic_only(), float squeeze = 1.0f);
    UnderArms* ua() const { return scene(); }

    // Down at the first point, moves at most `step` units apart through the rest (one a frame),
    // then up unless `lift` is false.
    void stroke(const std::vector<Vec2>& path, bool lift = true, float step = 8);
    // Finger points that put the probe of `step` on each of `targets` (design points).
    std::vector<Vec2> path_for(int step, const std::vector<Vec2>& targets) const;
    // The finger path a child takes to finish `step`.
    std::vector<Vec2> step_path(int step) const;
    // Presses the step's button, strokes its path and waits for the celebration.
    void play_step(int step);
    // Strokes the path of the step in play (its button pressed).
    void finish_step(int step);
    void play_through(int last);

    // Where a finger reaches the node with a tool: touches are not converted into the squeezed
    // scene's space, so this is the node's point in the scene's own (unsqueezed) units.
    Vec2 in_layout(const engine::Node* node) const;
};

}  // namespace underarmtest
