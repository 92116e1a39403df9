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
    // Starts the scene (a new harness) and runs one frame.
    void start(gp::Harness::Options options = logic_only());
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
    void play_through(int last);

};

}  // namespace underarmtest
