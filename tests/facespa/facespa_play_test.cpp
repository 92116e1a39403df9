// The face spa played by drags from each strip picture to its target, and the counting cases that
// decide when a step ends.
#include "facespa_fixture.h"

#include "app/game_state.h"
#include "engine/director.h"
#include "menus/Setting_Playarea.h"

namespace facespatest {
namespace {

using engine::Vec2;

float strip_x(const spa_screen_playarea* s) { return s->tool_strip->position_x(); }

TEST_F(FaceSpaTest, StartsOnStepOneWithOnlyTheFirstScreenOfToolsInView) {
    start();
    spa_screen_playarea* s = spa();
    EXPECT_EQ(s->current_tool, 1);
    EXPECT_EQ(s->face_mask->opacity(), 0);
    EXPECT_EQ(s->cream_mask->opacity(), 0);
    for (auto* d : s->drops) EXPECT_EQ(d->scale_x(), 0);
    ASSERT_NE(::Setting_Playarea, nullptr);
    EXPECT_EQ(reinterpret_cast<engine::Node*>(::Setting_Playarea)->local_z_order(), 50000);
    // Only the applier and the shower lie on screen; every other strip picture is to the right.
    for (engine::Node* n : s->tool_strip->children()) {
        const Vec2 p = on_screen(n);
        const bool first_screen = n == s->panel_applier || n == s->panel_shower;
        EXPECT_EQ(p.x < 768, first_screen) << p.x;
    }
}

TEST_F(FaceSpaTest, WholeActivityByDragsEndsInTheOverlay) {
    start();
    spa_screen_playarea* s = spa();
    struct After {
        int step;
        int tool;
        float strip;  // strip x once it has settled
    };
    const After rows[] = {{1, 2, 0},      {2, 3, -768},   {3, 4, -768},   {4, 5, -1536},
                          {5, 6, -1536},  {6, 7, -2304},  {7, 8, -2304},  {8, 9, -2304},
                          {9, 10, -2304}, {10, 11, -3072}};
    for (const After& r : rows) {
        h_->clear_trace();
        play_step(r.step);
        SCOPED_TRACE(r.step);
        ASSERT_EQ(s->current_tool, r.tool);
        EXPECT_FLOAT_EQ(strip_x(s), r.strip);
        EXPECT_NE(s->picked_tool, r.step);
        // Every step blocked touches and gave them back.
        const std::vector<bool> sw = dispatch_switches();
        ASSERT_GE(sw.size(), 2u);
        EXPECT_FALSE(sw.front());
        EXPECT_TRUE(sw.back());
        EXPECT_GE(sounds("click.mp3"), 1);
        switch (r.step) {
            case 1:
                EXPECT_EQ(s->face_mask->opacity(), 255);
                EXPECT_EQ(sounds("Cream_playing.mp3"), 1);
                EXPECT_EQ(sounds("ohwow.mp3"), 1);
                EXPECT_EQ(particles("attrection_star.plist"), 1);
                break;
            case 2:
                EXPECT_EQ(s->face_mask->opacity(), 0);
                EXPECT_FALSE(s->dirty_mask->is_visible());
                EXPECT_EQ(sounds("shower.mp3"), 1);
                EXPECT_EQ(sounds("cool.mp3"), 1);
                break;
            case 3:
                EXPECT_EQ(s->left_dark->opacity(), 0);
                EXPECT_EQ(s->right_dark->opacity(), 0);
                break;
            case 4:
                for (auto* hair : s->hairs) EXPECT_EQ(hair->scale_x(), 0);
                EXPECT_GE(particles("eyebrow.plist"), 6);
                EXPECT_EQ(particles("attrection_star.plist"), 0);
                break;
            case 5:
                for (auto* p : s->pimples) EXPECT_EQ(p->scale_x(), 0);
                break;
            case 6:
                for (auto* p : s->red_spots) EXPECT_EQ(p->scale_x(), 0);
                break;
            case 7: EXPECT_EQ(s->cream_mask->opacity(), 255); break;
            case 8:
                EXPECT_EQ(s->cream_mask->opacity(), 0);
                for (auto* d : s->drops) EXPECT_EQ(d->scale_x(), 1);  // all five show, drying 2 s later
                break;
            case 9: EXPECT_TRUE(s->left_eye_cucumber->is_visible()); break;
            case 10:
                // The cucumbers come off the eyes when the steam is next.
                EXPECT_FALSE(s->left_eye_cucumber->is_visible());
                EXPECT_FALSE(s->right_eye_cucumber->is_visible());
                EXPECT_EQ(sounds("cool.mp3"), 1);
                break;
        }
    }

    // The steam: six seconds from the first move, then a second until the overlay.
    h_->clear_trace();
    play_step(11);
    EXPECT_EQ(sounds("steam_playing.mp3"), 1);
    EXPECT_TRUE(s->steam_started);
    h_->advance(5.8);
    EXPECT_EQ(s->current_tool, 11);
    h_->advance(0.3);
    EXPECT_EQ(s->current_tool, 12);
    EXPECT_EQ(sounds("ohwow.mp3"), 1);
    EXPECT_EQ(s->overlay.black_menu, nullptr);
    h_->advance(1.1);
    ASSERT_NE(s->overlay.black_menu, nullptr);
    EXPECT_EQ(sounds("cheering.mp3"), 1);
    for (const char* b : {"ballon_Red.plist", "ballon_Green.plist", "ballon_Purple.plist", "ballon_Blue.plist"})
        EXPECT_EQ(particles(b), 1) << b;
    ASSERT_NE(::Setting_Playarea, nullptr);
    EXPECT_TRUE(::Setting_Playarea->is_open());
}

}  // namespace
}  // namespace facespatest
