#pragma once
// Scenario fixture for the item-choice scenes (makeup table, girl dress-up; scene_test.h: the
// harness, fresh globals per case), with helpers that tap what stands on screen the way a child
// would. The window is the design size, so a node's position is its design point.
#include <string>

#include "activities/dressup/Dressup_playarea.h"
#include "activities/makeup/Makeup_screen_playarea.h"
#include "engine/scene.h"
#include "scene_test.h"

// A node's position against a design point.
#define EXPECT_AT(node, X, Y)                                   \
    do {                                                        \
        EXPECT_NEAR((node)->position().x, (X), 0.01f) << #node; \
        EXPECT_NEAR((node)->position().y, (Y), 0.01f) << #node; \
    } while (0)

namespace itemtest {

class ItemSceneTest : public gp::SceneTest {
  protected:
    gp::Harness::Options options() const override { return logic_only(7); }

    Makeup_screen_playarea* makeup() const { return running<Makeup_screen_playarea>(); }
    Dressup_playarea* dressup() const { return running<Dressup_playarea>(); }

    // Starts a scene and lets its first second pass (the dress-up buttons have slid in).
    void start(const char* scene) {
        ASSERT_TRUE(h_->run_scene(scene));
        h_->advance(1.0);
    }

    // A tap on a node where it stands, then `settle` seconds.
    void tap(const engine::Node* n, double settle) { tap(n->position(), settle); }
    void tap(engine::Vec2 p, double settle) {
        h_->tap(p.x, p.y);
        h_->advance(settle);
    }

    // Makeup: brings the tool page showing category c, opens c and waits for its items.
    void open_makeup(int c) {
        Makeup_screen_playarea* m = makeup();
        static constexpr int kPageOf[] = {1, 2, 1, 2, 2, 3, 3, 3};  // by category
        while (m->tool_page < kPageOf[c]) tap(m->tool_next, 0.05);
        while (m->tool_page > kPageOf[c]) tap(m->tool_back, 0.05);
        tap(m->tools[static_cast<size_t>(c)], 1.0);
    }
    // The item panel of the running scene.
    activities::ItemPanel& panel() const { return makeup() ? makeup()->items : dressup()->items; }
    // Chooses item i of the open category, turning the item page first when needed.
    void choose_item(int c, int i, double settle) {
        activities::ItemPanel& p = panel();
        if (i > 5 && p.item_page == 0) tap(p.next_button, 0.9);
        if (i <= 5 && p.item_page == 1) tap(p.back_button, 0.9);
        tap(p.items(c)[static_cast<size_t>(i)], settle);
    }
    // Dress-up: opens category c by its button.
    void open_dressup(int c) { tap(dressup()->buttons[static_cast<size_t>(c)], 1.1); }

    int host_calls(const std::string& method) const {
        return static_cast<int>(h_->count("host", "method", method));
    }
    // Whether the completion overlay's dimming is up.
    bool overlay_up() const { return h_->find_picture("black_bg.png") != nullptr; }
};

}  // namespace itemtest
