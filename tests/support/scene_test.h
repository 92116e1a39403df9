#pragma once
// The one fixture of the game's scene tests, which each kind of scene derives from once: a
// headless game on the built asset pack (the hit tests use the real picture sizes), fresh globals
// and a fresh host registry per case, and what every scene's tests ask of it:
//
//     class MenusTest : public gp::SceneTest { ... };   // the kind's own helpers
//     TEST_F(MenusTest, ...) { h_->run_scene("HelloWorld"); h_->tap(384, 512); EXPECT_EQ(sounds("click.mp3"),
//     1); }
//
// The tool scenes share tool_scene_test.h, and with it the one way to press a tool.
// For the game's tests only (they link the game): the engine's tests use harness.h alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "harness.h"

namespace gp {

class SceneTest : public ::testing::Test {
  protected:
    // Pure logic: picture sizes come from the files, nothing is drawn.
    static Harness::Options logic_only(uint64_t seed = 1) {
        Harness::Options o;
        o.view = false;
        o.seed = seed;
        return o;
    }
    // What each case's harness is made with.
    virtual Harness::Options options() const { return logic_only(); }

    void SetUp() override {
        reset_game_state();
        h_ = std::make_unique<Harness>(options());
    }
    void TearDown() override {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
    }

    // The running scene's layer as T, or nullptr.
    template <class T>
    T* running() const {
        engine::Scene* s = engine::Director::get().running_scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }
    // Where a node stands on screen (scene coordinates of its position).
    static engine::Vec2 on_screen(const engine::Node* node) {
        return node->parent()->convert_to_world_space(node->position());
    }
    int sounds(const std::string& file) const { return static_cast<int>(h_->count("sound", "file", file)); }
    int particles(const std::string& file) const {
        return static_cast<int>(h_->count("particle", "file", file));
    }

    std::unique_ptr<Harness> h_;
};

}  // namespace gp
