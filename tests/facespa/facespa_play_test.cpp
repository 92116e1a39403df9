// The face spa played by drags from each strip picture to its target, and the counting cases that
// decide when a step ends.
#include "app/game_state.h"
#include "engine/director.h"
#include "engine/input.h"
#include "facespa_fixture.h"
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
    const After rows[] = {{1, 2, 0},     {2, 3, -768},  {3, 4, -768},  {4, 5, -1536},  {5, 6, -1536},
                          {6, 7, -2304}, {7, 8, -2304}, {8, 9, -2304}, {9, 10, -2304}, {10, 11, -3072}};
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
            case 7:
                EXPECT_EQ(s->cream_mask->opacity(), 255);
                break;
            case 8:
                EXPECT_EQ(s->cream_mask->opacity(), 0);
                for (auto* d : s->drops) EXPECT_EQ(d->scale_x(), 1);  // all five show, drying 2 s later
                break;
            case 9:
                EXPECT_TRUE(s->left_eye_cucumber->is_visible());
                break;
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
    for (const char* b :
         {"ballon_Red.plist", "ballon_Green.plist", "ballon_Purple.plist", "ballon_Blue.plist"})
        EXPECT_EQ(particles(b), 1) << b;
    ASSERT_NE(::Setting_Playarea, nullptr);
    EXPECT_TRUE(::Setting_Playarea->is_open());
}

}  // namespace
}  // namespace facespatest

namespace facespatest {
namespace {

// The move that ends a counting step: one move short leaves it open, the next one ends it.
TEST_F(FaceSpaTest, CountingStepsEndOnTheirLastMove) {
    struct Case {
        int step;
        int moves;       // moves over the target that end the step
        int short_left;  // the target's opacity one move earlier
    };
    const Case cases[] = {{1, 80, 237}, {2, 69, 51}, {8, 24, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        ASSERT_EQ(s->current_tool, c.step);
        engine::Node* panel = strip_picture(c.step);
        engine::Sprite* target = c.step == 8 ? s->cream_mask : s->face_mask;
        drag_from_strip(panel, wiggle(tool_for_marker(c.step, target->position()), c.moves - 1), false);
        EXPECT_EQ(s->current_tool, c.step);
        EXPECT_EQ(target->opacity(), c.short_left);
        h_->move(tool_for_marker(c.step, target->position()).x + 2,
                 tool_for_marker(c.step, target->position()).y);
        h_->frames(1);
        EXPECT_EQ(s->current_tool, c.step + 1);
        EXPECT_EQ(target->opacity(), c.step == 1 ? 255 : 0);
        EXPECT_EQ(s->picked_tool, spa_screen_playarea::kNoTool);
        h_->up(0, 0);
        h_->frames(1);
    }
}

// A drag lifted early and taken up again: the step goes on from where it was, with its loop.
TEST_F(FaceSpaTest, AMaskResumedAfterAnEarlyLiftGoesOnWithItsSound) {
    struct Case {
        int step;
        const char* loop;
    };
    for (const Case& c : {Case{1, "Cream_playing.mp3"}, Case{7, "Cream_playing.mp3"}}) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        engine::Node* panel = strip_picture(c.step);
        engine::Sprite* mask = c.step == 1 ? s->face_mask : s->cream_mask;
        h_->clear_trace();
        drag_from_strip(panel, wiggle(tool_for_marker(c.step, mask->position()), 30));
        EXPECT_EQ(mask->opacity(), 90);
        drag_from_strip(panel, wiggle(tool_for_marker(c.step, mask->position()), 30));
        EXPECT_EQ(mask->opacity(), 180);
        EXPECT_EQ(sounds(c.loop), 2);
        EXPECT_EQ(s->current_tool, c.step);
    }
}

TEST_F(FaceSpaTest, OneDarkCircleDoesNotFinishAndAReleaseLetsTheStepResume) {
    start();
    spa_screen_playarea* s = spa();
    play_through(2);
    ASSERT_EQ(s->current_tool, 3);
    // Half the left circle, then the finger lifts: the remover goes back onto the strip.
    drag_from_strip(s->panel_dark_remover, wiggle(tool_for_marker(3, s->left_dark->position()), 50));
    EXPECT_EQ(s->left_dark->opacity(), 155);
    EXPECT_EQ(s->picked_tool, spa_screen_playarea::kNoTool);
    EXPECT_EQ(s->panel_dark_remover->position(), Vec2(922, 192.549347f));
    // Picked again, the left circle goes; the right one alone keeps the step open.
    drag_from_strip(s->panel_dark_remover, wiggle(tool_for_marker(3, s->left_dark->position()), 60));
    EXPECT_EQ(s->left_dark->opacity(), 0);
    EXPECT_EQ(s->right_dark->opacity(), 255);
    EXPECT_EQ(s->current_tool, 3);
    drag_from_strip(s->panel_dark_remover, wiggle(tool_for_marker(3, s->right_dark->position()), 103));
    EXPECT_EQ(s->current_tool, 4);
}

TEST_F(FaceSpaTest, ATouchAwayFromTheToolPicksNothingButRunsTheRelease) {
    start();
    spa_screen_playarea* s = spa();
    play_through(1);
    ASSERT_EQ(s->current_tool, 2);
    // The shower is held over the mask with its loop playing, then lifted; a touch away from the
    // strip still stops every effect when it ends.
    drag_from_strip(s->panel_shower, wiggle(tool_for_marker(2, s->face_mask->position()), 3), true);
    h_->clear_trace();
    h_->tap(600, 800);
    h_->frames(1);
    EXPECT_EQ(sounds("click.mp3"), 0);
    EXPECT_EQ(h_->count("sound_stop_all"), 1u);
    EXPECT_EQ(s->picked_tool, spa_screen_playarea::kNoTool);
    EXPECT_EQ(s->panel_shower->position(), Vec2(550.53717f, 230.496857f));
    // Moves of a touch that picked nothing do not wash anything.
    const uint8_t before = s->face_mask->opacity();
    h_->down(600, 800);
    for (int i = 0; i < 5; ++i) {
        h_->frames(1);
        const Vec2 p = tool_for_marker(2, s->face_mask->position());
        h_->move(p.x + (i % 2), p.y);
    }
    h_->up(600, 800);
    h_->frames(1);
    EXPECT_EQ(s->face_mask->opacity(), before);
}

// A second finger while the first holds a tool: it picks nothing, and its lift runs the step's
// release row as any touch's end does. In the face mask step that puts the applier away, so the
// first finger's further moves mask nothing; in the steam step the steamer stays picked and
// follows the first finger on. Played through the script's fingers.
TEST_F(FaceSpaTest, ASecondFingersLiftRunsTheReleaseUnderTheFirst) {
    struct Case {
        int step;
        bool still_held;  // the first finger's moves still drag the tool after the second's lift
    };
    for (const Case& c : {Case{1, false}, Case{11, true}}) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        engine::Sprite* tool = c.step == 1 ? s->applier : s->steamer;
        const Vec2 from = on_screen(strip_picture(c.step));
        const Vec2 at = c.step == 1 ? tool_for_marker(1, s->face_mask->position()) : Vec2(384, 600);
        auto point = [](Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
        std::string script = "at 0 down 0 " + point(from) + "\n";
        for (int i = 1; i <= 10; ++i)
            script += "at " + std::to_string(i / 60.0) + " move 0 " + point(at + Vec2(i % 2, 0)) + "\n";
        script += "at 0.2 down 1 600 800\nat 0.3 up 1 600 800\n";
        h_->clear_trace();
        std::string error;
        ASSERT_TRUE(h_->script(script, &error)) << error;
        h_->frames(1);
        const uint8_t mask = s->face_mask->opacity();
        if (c.step == 1) {
            EXPECT_EQ(mask, 30) << "three a move over the mask";
        }
        EXPECT_GE(h_->count("sound_stop_all"), 1u) << "the release row ran";
        EXPECT_EQ(s->picked_tool, c.still_held ? c.step : spa_screen_playarea::kNoTool);
        EXPECT_EQ(s->current_tool, c.step);
        EXPECT_EQ(engine::Input::get().active_touches(), 1u) << "the first finger is still down";

        const Vec2 on = at + Vec2(0, 20);
        ASSERT_TRUE(h_->script("at 0 move 0 " + point(on) + "\n", &error)) << error;
        h_->frames(1);
        EXPECT_EQ(s->face_mask->opacity(), mask);
        if (c.still_held)
            EXPECT_EQ(tool->position(), on);
        else
            EXPECT_NE(tool->position(), on);
        ASSERT_TRUE(h_->script("at 0 up 0 " + point(on) + "\n", &error)) << error;
        h_->frames(1);
    }
}

TEST_F(FaceSpaTest, SteamEndsOnItsTimerAfterAnEarlyReleaseAndTheSteamerCanBeTakenAgain) {
    start();
    spa_screen_playarea* s = spa();
    play_through(10);
    ASSERT_EQ(s->current_tool, 11);
    h_->clear_trace();
    drag_from_strip(s->panel_steamer, {{384, 600}});
    EXPECT_TRUE(s->steam_started);
    EXPECT_EQ(s->picked_tool, 11);  // a release in the steam step keeps the tool
    h_->advance(1.0);
    // A touch anywhere drags the steamer again; its loop does not start a second time.
    h_->down(100, 900);
    h_->frames(1);
    h_->move(380, 620);
    h_->frames(1);
    EXPECT_EQ(s->steamer->position(), Vec2(380, 620));
    h_->up(380, 620);
    EXPECT_EQ(sounds("steam_playing.mp3"), 1);
    h_->advance(5.1);
    EXPECT_EQ(s->current_tool, 12);
    h_->advance(1.0);
    EXPECT_NE(s->overlay.black_menu, nullptr);
}

TEST_F(FaceSpaTest, BackKeyReturnsToTheActivitySelection) {
    start();
    h_->key_back();
    h_->frames(2);
    EXPECT_EQ(engine::Director::get().running_scene()->scene_class(), "level_screen");
}

// The back key and the move that ends a step in one frame: the step switches input off for its
// pause after the activity selection was built, and its timer goes with the face spa. The
// selection must still take touches.
TEST_F(FaceSpaTest, AStepEndingInTheFrameOfTheBackKeyLeavesTheSelectionTakingTouches) {
    spa_screen_playarea* s = restart_at(1);
    const engine::Vec2 on_mask = tool_for_marker(1, s->face_mask->position());
    drag_from_strip(strip_picture(1), wiggle(on_mask, 79), false);
    ASSERT_EQ(s->current_tool, 1);
    h_->key_back();
    h_->move(on_mask.x + 2, on_mask.y);  // the 80th move: the mask is on, input off for a moment
    h_->up(on_mask.x + 2, on_mask.y);
    h_->advance(2.0);
    ASSERT_EQ(engine::Director::get().running_scene()->scene_class(), "level_screen");
    EXPECT_TRUE(engine::Director::get().touch_dispatch());
    h_->tap(384, 512);  // the face spa's card
    h_->advance(1.5);
    EXPECT_EQ(engine::Director::get().running_scene()->scene_class(), "spa_screen_playarea");
}

}  // namespace
}  // namespace facespatest

namespace facespatest {
namespace {

// The child pops every pimple (or dabs every red spot) with quick drags that lift at once; the
// last one shrinks for a second after the finger has gone, and the step ends when it is gone,
// with no further move. Then the next tool can be taken up.
TEST_F(FaceSpaTest, ShrinkingStepsPlayedByDragsThatLiftAtOnceEndWhenTheLastSpotIsGone) {
    struct Case {
        int step;
        float strip_after;  // the red spots' end slides the strip to the next screen
    };
    for (const Case& c : {Case{5, -1536}, Case{6, -2304}}) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        ASSERT_EQ(s->current_tool, c.step);
        h_->clear_trace();
        const auto& targets = c.step == 5 ? s->pimples : s->red_spots;
        for (auto* t : targets)
            drag_from_strip(strip_picture(c.step), {tool_for_marker(c.step, t->position())});
        EXPECT_EQ(s->current_tool, c.step);  // the last one still shrinks
        h_->advance(1.1);
        for (auto* t : targets) EXPECT_EQ(t->scale_x(), 0);
        EXPECT_EQ(s->current_tool, c.step + 1);
        EXPECT_EQ(sounds("ohwow.mp3"), 1);
        EXPECT_EQ(particles("attrection_star.plist"), 1);
        h_->advance(1.2);  // touches back, strip settled
        EXPECT_FLOAT_EQ(s->tool_strip->position_x(), c.strip_after);
        EXPECT_TRUE(dispatch_switches().back());
        // The next tool comes when its picture is touched.
        h_->down(on_screen(strip_picture(c.step + 1)).x, on_screen(strip_picture(c.step + 1)).y);
        h_->frames(1);
        EXPECT_EQ(s->picked_tool, c.step + 1);
        h_->up(0, 0);
        h_->frames(1);
    }
}

TEST_F(FaceSpaTest, TheActivitySelectionOpensTheFaceSpa) {
    ASSERT_TRUE(h_->run_scene("level_screen"));
    h_->frames(1);
    h_->tap(384, 512);
    h_->advance(1.2);
    EXPECT_EQ(engine::Director::get().running_scene()->scene_class(), "spa_screen_playarea");
}

}  // namespace
}  // namespace facespatest

namespace facespatest {
namespace {

// A tool's loop would never hear the release that stops it once the scene is gone.
TEST_F(FaceSpaTest, LeavingWithAToolHeldStopsItsLoop) {
    struct Case {
        int step;
        const char* loop;
    };
    for (const Case& c :
         {Case{1, "Cream_playing.mp3"}, Case{2, "shower.mp3"}, Case{11, "steam_playing.mp3"}}) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        ASSERT_EQ(s->current_tool, c.step);
        engine::Node* panel = strip_picture(c.step);
        drag_from_strip(panel, wiggle(tool_for_marker(c.step, s->face_mask->position()), 3), false);
        int64_t loop_id = -1;
        for (const auto& e : h_->events("sound"))
            if (e["file"].as_string() == c.loop) loop_id = e["id"].as_int();
        ASSERT_GT(loop_id, 0);
        h_->clear_trace();
        h_->key_back();
        h_->frames(2);
        ASSERT_EQ(engine::Director::get().running_scene()->scene_class(), "level_screen");
        bool stopped = h_->count("sound_stop_all") > 0;
        for (const auto& e : h_->events("sound_stop")) stopped = stopped || e["id"].as_int() == loop_id;
        EXPECT_TRUE(stopped);
        h_->up(0, 0);
        h_->frames(1);
    }
}

}  // namespace
}  // namespace facespatest

namespace facespatest {
namespace {

// The finger rests on the eye until touches are back and then lifts: the plate stays empty, and
// the cucumber cannot land a second time and put the steam off.
TEST_F(FaceSpaTest, ALandedCucumberLeavesItsPlateEmptyAndLandsOnlyOnce) {
    start();
    spa_screen_playarea* s = spa();
    play_through(8);
    ASSERT_EQ(s->current_tool, 9);
    drag_from_strip(s->panel_left_cucumber, wiggle(s->left_eye_cucumber->position(), 2));
    ASSERT_TRUE(s->left_eye_cucumber->is_visible());
    h_->advance(1.2);
    ASSERT_EQ(s->current_tool, 10);

    const Vec2 plate = on_screen(s->panel_right_cucumber);
    const Vec2 eye = s->right_eye_cucumber->position();
    drag_from_strip(s->panel_right_cucumber, wiggle(eye, 2), false);
    ASSERT_TRUE(s->right_eye_cucumber->is_visible());
    const double landed = h_->time();
    h_->advance(1.1);
    h_->up(eye.x, eye.y);
    h_->frames(1);
    EXPECT_EQ(s->panel_right_cucumber->position(), Vec2(2000, 2000));
    h_->clear_trace();
    h_->down(plate.x, plate.y);
    h_->frames(1);
    h_->move(s->right_eye_cucumber->position().x, s->right_eye_cucumber->position().y);
    h_->frames(1);
    h_->up(s->right_eye_cucumber->position().x, s->right_eye_cucumber->position().y);
    h_->frames(1);
    EXPECT_EQ(sounds("click.mp3"), 0);
    EXPECT_TRUE(dispatch_switches().empty());
    h_->advance(landed + 2.05 - h_->time());
    EXPECT_EQ(s->current_tool, 11);
    h_->advance(1.0);
    EXPECT_FLOAT_EQ(s->tool_strip->position_x(), -3072);
}

}  // namespace
}  // namespace facespatest

namespace facespatest {
namespace {

// The finger lifts while touches are blocked after a step: the praise line plays out.
TEST_F(FaceSpaTest, ALiftInsideTheBlockingWindowLeavesThePraiseLinePlaying) {
    struct Case {
        int step;
        const char* praise;
    };
    for (const Case& c : {Case{1, "ohwow.mp3"}, Case{5, "ohwow.mp3"}, Case{7, "ohwow.mp3"}}) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        ASSERT_EQ(s->current_tool, c.step);
        h_->clear_trace();
        play_step(c.step);  // lifts a frame after the step ends, then waits until touches are back
        ASSERT_EQ(s->current_tool, c.step + 1);
        ASSERT_EQ(sounds(c.praise), 1);
        double praised = -1;
        for (const auto& e : h_->trace())
            if (e.ev == "sound" && e["file"].as_string() == c.praise) praised = e.t;
        for (const auto& e : h_->trace())
            if (e.ev == "sound_stop_all") {
                EXPECT_LE(e.t, praised + 1e-6);
            }
        EXPECT_TRUE(dispatch_switches().back());
    }
}

}  // namespace
}  // namespace facespatest
