#pragma once
// Shared set-up for the input, widget and script tests: a temporary asset folder with plain
// pictures, a harness on it, and a scene with one layer that the tests fill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "harness.h"

namespace inputtest {

// Writes a w x h PNG of one colour.
void write_png(const std::string& path, int w, int h, engine::Color4B color);

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh scene with one layer, running after one frame.
    engine::Layer* start_scene();
    // A listener that logs "<name>:began" and the like into log_, claiming and swallowing as asked.
    void listen(engine::Node* node, const std::string& name, bool claim = true, bool swallow = false);

    std::string assets_;
    std::unique_ptr<gp::Harness> h_;
    std::vector<std::string> log_;
};

}  // namespace inputtest
