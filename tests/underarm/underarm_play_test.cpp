// The underarm care played by button taps and drags, and the counting cases that decide when a
// step ends.
#include <cmath>
#include <string>

#include "app/game_state.h"
#include "engine/list_view.h"
#include "menus/Setting_Playarea.h"
#include "underarm_fixture.h"

namespace underarmtest {
namespace {

// Both lower corners of the button's box lie in the shelf's visible area.
bool shows_whole(const engine::ListView* list, const engine::Node* item) {
    const engine::Rect box = item->bounding_box();
    const Vec2 left = item->parent()->convert_to_world_space(Vec2(box.min_x(), box.min_y() + 1));
    const Vec2 right = item->parent()->convert_to_world_space(Vec2(box.max_x(), box.min_y() + 1));
    return list->contains(left) && list->contains(right);
}

bool enabled_only(const UnderArms* s, int n) {
    for (int b = 1; b <= UnderArms::kTools; ++b)
        if (s->buttons[b]->is_enabled() != (b == n)) return false;
    return true;
}

// Played as it stands and under the host's view squeeze (on a phone the usual case): the
// squeezed scene still counts a touch where its nodes stand in the unsqueezed layout.
class UnderArmsSqueezed : public UnderArmsTest, public ::testing::WithParamInterface<float> {};

TEST_P(UnderArmsSqueezed, WholeActivityByTapsAndDragsEndsInTheOverlay) {
    start(logic_only(), GetParam());
    UnderArms* s = ua();
    ASSERT_TRUE(enabled_only(s, 1));
    // A locked button does nothing.
    press(2);
    EXPECT_EQ(s->selected_tool, 0);
    EXPECT_EQ(sounds("click.mp3"), 0);

    for (int step = 1; step <= UnderArms::kTools; ++step) {
        SCOPED_TRACE(step);
        h_->clear_trace();
        if (step == 8) h_->advance(0);  // the paste is fully shown once step 7 is over
        play_step(step);
        EXPECT_EQ(s->selected_tool, UnderArms::kStepDone);
        EXPECT_TRUE(enabled_only(s, step < 8 ? step + 1 : 0));
        // The shelf has brought the next button whole into view.
        if (step < 8) EXPECT_TRUE(shows_whole(s->tool_list, s->buttons[step + 1]));
        EXPECT_FALSE(::Is_Effect_Sound_Playing);
        EXPECT_EQ(h_->count("particle") > 0, true);
        switch (step) {
            case 1:
                EXPECT_EQ(s->sprayed_count, 2);
                EXPECT_EQ(sounds("Spray_particle.mp3"), 2);
                EXPECT_EQ(s->left_smell->opacity(), 0);
                EXPECT_EQ(s->right_smell->opacity(), 0);
                break;
            case 2:
                EXPECT_EQ(s->trimmed_count, 2);
                EXPECT_EQ(particles("eyebrow.plist"), 2);
                EXPECT_EQ(s->left_tuft->opacity(), 0);
                break;
            case 3:
                EXPECT_EQ(s->touched_count, 14);
                for (auto* b : s->bubbles) EXPECT_EQ(b->opacity(), 255);
                break;
            case 4:
                EXPECT_EQ(s->touched_count, 0);
                EXPECT_EQ(s->probe->scale(), 1);
                for (int i = 0; i < UnderArms::kBubbles; ++i) {
                    EXPECT_EQ(s->bubbles[i]->opacity(), 0);
                    EXPECT_EQ(s->drops[i]->opacity(), i % 2 ? 255 : 0) << i;
                }
                break;
            case 5:
                EXPECT_EQ(s->touched_count, 14);
                EXPECT_EQ(s->dirt->opacity(), 0);
                for (auto* d : s->drops) EXPECT_EQ(d->opacity(), 0);
                break;
            case 6:
                EXPECT_EQ(s->picked_count, 5);
                EXPECT_EQ(particles("like.plist") >= 5, true);
                for (auto* p : s->pimples) EXPECT_FALSE(p->is_visible());
                break;
            case 7:
                EXPECT_EQ(s->painted_count, 183);
                EXPECT_TRUE(s->paste->is_visible());
                EXPECT_EQ(sounds("Cream_playing.mp3"), 2);  // a loop for each arm's stroke
                break;
            case 8:
                EXPECT_EQ(s->paste->opacity(), 0);
                break;
        }
        // The tool has left the stage.
        EXPECT_GE(on_screen(s->tools[step]).x, 1100);
    }
    ASSERT_NE(s->overlay.black_menu, nullptr);
    ASSERT_NE(::Setting_UnderArms, nullptr);
    EXPECT_TRUE(::Setting_UnderArms->is_open());
}

INSTANTIATE_TEST_SUITE_P(HostSqueeze, UnderArmsSqueezed, ::testing::Values(1.0f, 0.9f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return i.param == 1.0f ? std::string("Unsqueezed") : std::string("Squeezed");
                         });

// After the last step the overlay comes 1.0 s later and the celebration 1.0 s after that.
TEST_F(UnderArmsTest, TheLastCelebrationFollowsTheOverlay) {
    start();
    play_through(7);
    UnderArms* s = ua();
    press(8);
    h_->down(384, 650);
    h_->frames(1);
    for (int i = 0; i < 60 && s->selected_tool == 8; ++i) {
        h_->move(i % 2 ? 380.0f : 388.0f, 650);
        h_->frames(1);
    }
    ASSERT_EQ(s->selected_tool, UnderArms::kStepDone);
    h_->up(384, 650);
    h_->clear_trace();
    h_->advance(0.95);
    EXPECT_EQ(s->overlay.black_menu, nullptr);
    h_->advance(0.1);
    ASSERT_NE(s->overlay.black_menu, nullptr);
    const size_t overlay_particles = h_->count("particle");  // the balloons
    h_->advance(0.85);
    EXPECT_EQ(h_->count("particle"), overlay_particles);
    h_->advance(0.1);
    EXPECT_EQ(h_->count("particle"), overlay_particles + 1);
}

TEST_F(UnderArmsTest, TrimmerSoundStartsWithTheFirstMoveAndStopsAtTheLift) {
    start();
    play_through(1);
    press(2);
    h_->clear_trace();
    // Far from both tufts.
    h_->down(384, 800);
    h_->frames(1);
    h_->move(390, 800);
    h_->frames(1);
    EXPECT_EQ(sounds("trimmer sound.mp3"), 1);
    EXPECT_TRUE(::Is_Effect_Sound_Playing);
    h_->move(396, 800);
    h_->frames(1);
    EXPECT_EQ(sounds("trimmer sound.mp3"), 1);  // one loop for the drag
    h_->up(396, 800);
    h_->frames(1);
    EXPECT_FALSE(::Is_Effect_Sound_Playing);
    EXPECT_EQ(h_->count("sound_stop"), 1u);
    EXPECT_EQ(ua()->trimmed_count, 0);
}

// The towel counts all fourteen drop spots although only the seven odd ones ever showed; and a
// second press of its button halfway keeps what is dried, so the step can still end.
TEST_F(UnderArmsTest, TowelNeedsAllFourteenDropSpotsAndAPressAgainKeepsTheCount) {
    start();
    play_through(4);
    UnderArms* s = ua();
    press(5);
    EXPECT_EQ(s->touched_count, 0);
    EXPECT_EQ(s->probe->scale(), 3);
    // Each visible drop on its own, with a lift between.
    for (int i = 1; i < UnderArms::kBubbles; i += 2) {
        const Vec2 d = on_screen(s->drops[i]);
        stroke({d, d + Vec2(1, 0)});
    }
    h_->advance(0.6);
    int waiting = 0;
    for (int i = 0; i < UnderArms::kBubbles; ++i) {
        if (i % 2) {
            EXPECT_EQ(s->drops[i]->opacity(), 0) << i;  // nothing left to see
        }
        if (s->drops[i]->tag() == 1) ++waiting;
    }
    EXPECT_EQ(s->dirt->opacity(), 0);
    ASSERT_GT(waiting, 0);
    EXPECT_EQ(s->touched_count, UnderArms::kBubbles - waiting);
    EXPECT_EQ(s->selected_tool, 5);

    press(5);
    EXPECT_EQ(s->touched_count, UnderArms::kBubbles - waiting);
    EXPECT_EQ(s->probe->scale(), 3);
    stroke(step_path(5));
    EXPECT_EQ(s->touched_count, 14);
    EXPECT_EQ(s->selected_tool, UnderArms::kStepDone);
    EXPECT_EQ(s->probe->scale(), 1);
    EXPECT_TRUE(enabled_only(s, 6));
}

// Pressing button 7 snapshots and disables every button, so it cannot be pressed twice.
TEST_F(UnderArmsTest, PasteButtonLocksThePanelAndTheSideDecidesTheOffsets) {
    start();
    play_through(6);
    UnderArms* s = ua();
    press(7);
    EXPECT_TRUE(enabled_only(s, 0));
    EXPECT_TRUE(s->paste->is_visible());
    EXPECT_EQ(s->selected_tool, 7);

    struct Case {
        float x;
        bool left;
    };
    const Case cases[] = {{200, true}, {383, true}, {384, true}, {385, false}, {600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Vec2 p(c.x, 910);  // the probe passes above every sample
        stroke({p, p + Vec2(0, 10)}, false);
        const Vec2 at = p + Vec2(0, 10);
        const float side = c.left ? -1.0f : 1.0f;
        EXPECT_EQ(s->tools[7]->is_flipped_x(), !c.left);
        EXPECT_FLOAT_EQ(s->tools[7]->position_x(), at.x + side * 40);
        EXPECT_FLOAT_EQ(s->tools[7]->position_y(), at.y + 40);
        EXPECT_FLOAT_EQ(s->probe->position_x(), at.x + side * 80);
        EXPECT_FLOAT_EQ(s->probe->position_y(), at.y + 80);
        EXPECT_FLOAT_EQ(s->probe->scale(), 4 * s->average_scale());
        EXPECT_FLOAT_EQ(s->brush->position_x(), at.x + side * 80);
        EXPECT_EQ(s->last_stamps, 5);  // the 10 units come as two moves of 5
        h_->up(at.x, at.y);
        h_->frames(1);
    }
    EXPECT_EQ(s->painted_count, 0);
}

// A move stamps once per unit of its length; a move that stays put stamps nothing but still
// counts the samples under the probe.
TEST_F(UnderArmsTest, StampsFollowTheMoveLengthAndAStillMoveStillCounts) {
    start();
    play_through(6);
    UnderArms* s = ua();
    press(7);
    struct Case {
        float dx, dy;
        int stamps;
    };
    const Case cases[] = {{0, 0, 0}, {0.5f, 0, 1}, {3, 4, 5}, {-12.5f, 0, 13}};
    const Vec2 start_at(500, 930);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamps);
        h_->down(start_at.x, start_at.y);
        h_->frames(1);
        h_->move(start_at.x + c.dx, start_at.y + c.dy);
        h_->frames(1);
        EXPECT_EQ(s->last_stamps, c.stamps);
        h_->up(start_at.x, start_at.y);
        h_->frames(1);
    }

    // Right over the first sample, without moving.
    const Vec2 sample = on_screen(s->paint_points[0]);
    const Vec2 finger = sample + Vec2(80, -80);
    h_->down(finger.x, finger.y);
    h_->frames(1);
    h_->move(finger.x, finger.y);
    h_->frames(1);
    EXPECT_EQ(s->last_stamps, 0);
    EXPECT_GT(s->painted_count, 0);
    EXPECT_EQ(s->paint_points[0]->tag(), 2);
}

// A touch far off the screen (a mouse dragged out of the window, a stray event) strokes only the
// part of its line whose brush reaches the canvas; nothing at all when none does. However many
// moves come in one frame, their stamps are bounded.
TEST_F(UnderArmsTest, FarOffStrokesStampOnlyWhatTheCanvasCanShow) {
    start();
    play_through(6);
    UnderArms* s = ua();
    press(7);
    // A line across the screen and the brush's reach either side of it, at most.
    const float across = std::hypot(768.0f, 1024.0f) + 80;
    struct Case {
        const char* name;
        Vec2 from, to;
        bool stamps;
    };
    const Case cases[] = {
        {"down to a far-off touch", {300, 700}, {300, -3.4e38f}, true},
        {"a long way down", {300, 700}, {300, -1e7f}, true},
        {"in from far off", {-1e7f, 700}, {600, 700}, true},
        {"across from far to far", {-1e30f, -1e30f}, {1e30f, 1e30f}, true},
        {"wholly off the screen", {-1e7f, 700}, {-2e7f, 700}, false},
        {"to a point that is not a number", {300, 700}, {300, std::nanf("")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h_->down(c.from.x, c.from.y);
        h_->frames(1);
        h_->move(c.to.x, c.to.y);
        h_->frames(1);
        EXPECT_LE(s->last_stamps, across);
        EXPECT_EQ(s->last_stamps > 0, c.stamps);
        h_->up(c.to.x, c.to.y);
        h_->frames(1);
    }
    // Many long moves in one frame.
    h_->down(20, 650);
    h_->frames(1);
    for (int i = 0; i < 6; ++i) h_->move(i % 2 ? 20.0f : 740.0f, 650);
    h_->frames(1);
    EXPECT_GT(s->frame_stamps, 700);
    EXPECT_LE(s->frame_stamps, underarm::kMaxStampsPerFrame);
    h_->up(20, 650);
    h_->frames(1);
    // The paste still paints as before.
    h_->down(500, 930);
    h_->frames(1);
    h_->move(503, 934);
    h_->frames(1);
    EXPECT_EQ(s->last_stamps, 5);
}

TEST_F(UnderArmsTest, WipingThePasteTakesFiftyTwoHittingMoves) {
    start();
    play_through(7);
    UnderArms* s = ua();
    press(8);
    ASSERT_EQ(s->paste->opacity(), 255);
    h_->down(384, 650);
    h_->frames(1);
    // Moves off the paste count for nothing.
    for (int i = 0; i < 5; ++i) {
        h_->move(384 + i, 100);
        h_->frames(1);
    }
    EXPECT_EQ(s->paste->opacity(), 255);
    for (int i = 0; i < 51; ++i) {
        h_->move(i % 2 ? 380.0f : 388.0f, 650);
        h_->frames(1);
    }
    EXPECT_EQ(s->paste->opacity(), 0);
    EXPECT_EQ(s->selected_tool, 8);
    h_->move(384, 650);
    h_->frames(1);
    EXPECT_EQ(s->selected_tool, UnderArms::kStepDone);
}

TEST_F(UnderArmsTest, BackKeyAsksTheHostAndLeavesOnlyOnceItConfirms) {
    start();
    h_->key_back();
    h_->key_back();
    h_->advance(0.5);
    EXPECT_NE(ua(), nullptr);
    ::Is_keyBackClicked = true;
    h_->advance(1.0);
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
}

}  // namespace
}  // namespace underarmtest
