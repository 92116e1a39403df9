#pragma once
// Shared set-up for the engine core tests: a temporary asset folder with small pictures written
// by the test itself, and a clean director after every case.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/types.h"

namespace coretest {

constexpr double kFrame = 1.0 / 60.0;

// Writes a w x h PNG of one colour into the test asset folder.
void write_png(const std::string& name, int w, int h, engine::Color4B color);
// Advances n frames of 1/60 s.
void frames(int n);

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir_;
};

inline void expect_near(engine::Vec2 a, engine::Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void expect_rect(const engine::Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.min_x(), x, eps);
    EXPECT_NEAR(r.min_y(), y, eps);
    EXPECT_NEAR(r.size.width, w, eps);
    EXPECT_NEAR(r.size.height, h, eps);
}

}  // namespace coretest
