// The hair spa's tools one by one: where each one's probe reaches, how progress is counted per
// move, and the looped tool sound.
#include <algorithm>
#include <cstdlib>

#include "app/game_state.h"
#include "hairspa_fixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

class HairSpaTools : public HairSpaTest {
  protected:
    // A fresh hair spa played up to `step`, with the step's button pressed.
    HairSpa* restart_at(int step) {
        TearDown();
        SetUp();
        start();
        play_through(step - 1);
        press(step);
        return spa();
    }
    // The counter of a step that counts spots.
    static int counter(const HairSpa* s, int step) { return step == 5 ? s->dried_count : s->touched_count; }
};

TEST_F(HairSpaTools, OneMoveTreatsSeveralSpotsAndTheStepEndsOnce) {
    struct Case {
        int step;
        int done_at;              // the counter's value that ends the step
        std::vector<int> spared;  // spots left for the last move (near spots 14 and 15)
    };
    const Case cases[] = {
        {1, 28, {13, 14, 15}},
        {2, 0, {13, 14, 15}},
        {4, 28, {13, 14, 15}},
        {5, 28, {12, 13, 14, 15, 16, 19}},  // the dryer's wide patch reaches further
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        HairSpa* s = restart_at(c.step);
        std::vector<int> rest;
        for (int i : all_spots())
            if (std::find(c.spared.begin(), c.spared.end(), i) == c.spared.end()) rest.push_back(i);
        touch_path(spots(c.step, rest));
        const int before = counter(s, c.step);
        ASSERT_NE(before, c.done_at);
        ASSERT_EQ(s->selected_tool, c.step);
        const int celebrated = celebrations();
        const size_t stops = h_->count("sound_stop");

        // One move onto the shared point of spots 14 and 15 treats the rest at once.
        moves(spots(c.step, {14}));
        EXPECT_GE(std::abs(counter(s, c.step) - before), 2);
        EXPECT_EQ(counter(s, c.step), c.done_at);
        EXPECT_EQ(s->selected_tool, HairSpa::kStepDone);
        EXPECT_EQ(h_->count("sound_stop"), stops + 1);  // the step ended once, in the middle of the move
        lift();
        h_->advance(1.1);
        EXPECT_EQ(celebrations(), celebrated + 1);
        // Exactly the next button, not a step further.
        EXPECT_TRUE(s->buttons[c.step + 1]->is_enabled());
        EXPECT_FALSE(s->buttons[c.step]->is_enabled());
    }
}

TEST_F(HairSpaTools, ProbeReachFollowsTheTool) {
    struct Case {
        int step;
        Vec2 from_finger;  // where the probe stands relative to the finger
        float scale;
    };
    const Case cases[] = {
        {1, {0, 0}, 1}, {2, {0, 150}, 1}, {3, {0, 0}, 1}, {4, {0, 150}, 1}, {5, {-150, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        HairSpa* s = restart_at(c.step);
        touch_path({{400, 600}});
        EXPECT_EQ(s->probe->position(), Vec2(400, 600) + c.from_finger);
        EXPECT_FLOAT_EQ(s->probe->scale_x(), c.scale);
        EXPECT_EQ(s->tool_picture(c.step)->position(), Vec2(400, 600));
        lift();
    }
}

TEST_F(HairSpaTools, ShowerOnTheSpotItselfMissesIt) {
    HairSpa* s = restart_at(2);
    touch_path({s->bubbles[0]->position()});  // the rain falls 150 higher, above her head
    EXPECT_EQ(s->bubbles[0]->tag(), activities::kTreated);
    EXPECT_EQ(s->touched_count, 28);
    moves(spots(2, {0}));
    EXPECT_EQ(s->bubbles[0]->tag(), activities::kWaiting);
    EXPECT_EQ(s->touched_count, 27);
}

TEST_F(HairSpaTools, DryerGoesNoFurtherLeftThanItsLimit) {
    HairSpa* s = restart_at(5);
    touch_path({{100, 650}});
    EXPECT_EQ(s->dryer->position(), Vec2(250, 650));
    EXPECT_EQ(s->probe->position(), Vec2(100, 650));
    // At the limit the air still reaches the leftmost drops.
    moves({{60, s->drops[6]->position().y}});
    EXPECT_EQ(s->drops[6]->tag(), activities::kTreated);
}

TEST_F(HairSpaTools, DropDriedWhileStillFadingInStaysDry) {
    HairSpa* s = restart_at(4);
    touch_path(spots(4, all_spots()));  // spot 27 last: its drop has just started to fade in
    lift();
    h_->advance(0.6);  // the shelf brings button 5 into view
    const engine::Vec2 button = on_screen(s->buttons[5]);
    h_->tap(button.x, button.y);
    touch_path(spots(5, {27}));  // a quick child dries it at once
    ASSERT_EQ(s->drops[27]->tag(), activities::kTreated);
    lift();
    h_->advance(1.5);
    EXPECT_EQ(s->drops[27]->opacity(), 0);
}

TEST_F(HairSpaTools, MaskCountsMovesNotDistance) {
    struct Case {
        const char* stroke;
        Vec2 a, b;  // the finger goes back and forth between these, over the mask
    };
    const Case cases[] = {{"fast", {150, 600}, {650, 850}}, {"slow", {384, 690}, {385, 690}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stroke);
        HairSpa* s = restart_at(3);
        std::vector<Vec2> path;
        for (int i = 0; i < 48; ++i) path.push_back(i % 2 ? c.b : c.a);
        path.push_back({384, 150});  // off the mask: not counted
        touch_path(path);
        EXPECT_EQ(s->hair_mask->opacity(), 240);
        EXPECT_EQ(s->selected_tool, 3);
        moves({c.a});
        EXPECT_EQ(s->hair_mask->opacity(), 255);
        EXPECT_EQ(s->selected_tool, HairSpa::kStepDone);
        lift();
    }
}

TEST_F(HairSpaTools, LoopStopsAtTheLiftAndStartsAgainAtTheNextHit) {
    start();
    press(1);
    touch_path(spots(1, {0, 1}));
    moves({{384, 150}});  // away from every spot: the loop plays on
    EXPECT_EQ(sounds("Bubble_playing.mp3"), 1);
    const int64_t first = h_->last("sound")["id"].as_int();
    EXPECT_EQ(h_->count("sound_stop"), 0);
    lift();
    ASSERT_EQ(h_->count("sound_stop"), 1);
    EXPECT_EQ(h_->last("sound_stop")["id"].as_int(), first);
    EXPECT_FALSE(Is_Effect_Sound_Playing);

    touch_path({{384, 150}});  // a new touch: no loop until it lathers
    EXPECT_EQ(sounds("Bubble_playing.mp3"), 1);
    moves(spots(1, {9}));
    EXPECT_EQ(sounds("Bubble_playing.mp3"), 2);
    EXPECT_EQ(Effect_sound, static_cast<unsigned>(h_->last("sound")["id"].as_int()));
}

TEST_F(HairSpaTools, StaleLoopFlagHoldsTheLoopBackUntilALift) {
    Is_Effect_Sound_Playing = true;  // left behind by another scene
    start();
    press(1);
    touch_path(spots(1, {0, 9, 17}));
    EXPECT_GT(spa()->touched_count, 0);  // the lather works
    EXPECT_EQ(loops_started(), 0);       // but silently
    lift();
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    touch_path(spots(1, {20}));
    EXPECT_EQ(sounds("Bubble_playing.mp3"), 1);
}

TEST_F(HairSpaTools, AQuickNextStepKeepsTheLastCelebration) {
    HairSpa* s = restart_at(5);
    touch_path(spots(5, all_spots()));
    lift();
    const int before = celebrations();
    press(6);  // within the second before the dryer's celebration
    touch_path({s->dust_mask->position()});
    lift();
    h_->advance(1.5);
    EXPECT_EQ(celebrations(), before + 2);
}

TEST_F(HairSpaTools, TowelWrapsOnItsFirstTouchOfTheHead) {
    HairSpa* s = restart_at(6);
    EXPECT_FLOAT_EQ(s->probe->scale_x(), 5);  // still the dryer's patch
    touch_path({{700, 150}});                 // beside the head
    EXPECT_EQ(s->selected_tool, 6);
    moves({{560, 880}});  // the edge of her hair
    EXPECT_EQ(s->selected_tool, HairSpa::kStepDone);
    EXPECT_EQ(sounds("Particle_sound.mp3"), 1);
    EXPECT_EQ(loops_started(), 5);  // the towel has none of its own
}

}  // namespace
}  // namespace hairspatest
