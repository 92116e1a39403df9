#pragma once
// Scenario fixture for the underarm care: a headless game on the built asset pack (hit tests use
// the real picture sizes), fresh globals per case, and helpers that press the tool buttons and
// drag the tools the way a child would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/underarm/UnderArms.h"
#include "harness.h"

namespace underarmtest {

using engine::Vec2;

class UnderArmsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the scene (a new harness) and runs one frame; with a squeeze other than 1 the host
    // answers it (`host scale`) and the scene is squeezed before this returns.
    void start(gp::Harness::Options options = logic_only(), float squeeze = 1.0f);
    static gp::Harness::Options logic_only();
    UnderArms* ua() const;

    // Scrolls the tool panel until button n is in view and taps it; then waits for the tool.
    void press(int n);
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

    static Vec2 on_screen(const engine::Node* node);
    // Where a finger reaches the node with a tool: touches are not converted into the squeezed
    // scene's space, so this is the node's point in the scene's own (unsqueezed) units.
    Vec2 in_layout(const engine::Node* node) const;
    int sounds(const std::string& file) const;
    int particles(const std::string& file) const;

    std::unique_ptr<gp::Harness> h_;
};

}  // namespace underarmtest
