// Help for a child who cannot read, played on the hair spa's shelf: the next tool pulses after a
// while without progress (a hand shows the way once), a locked button shakes with a soft sound,
// and every step's end brings the next button whole into view.
#include "app/game_state.h"
#include "engine/list_view.h"
#include "hairspa_fixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;
using Hints = activities::StepScene;

// Both lower corners of the node's box lie in the list's visible area.
bool shows_whole(const engine::ListView* list, const engine::Node* item) {
    const engine::Rect box = item->bounding_box();
    const Vec2 left = item->parent()->convert_to_world_space(Vec2(box.min_x(), box.min_y() + 1));
    const Vec2 right = item->parent()->convert_to_world_space(Vec2(box.max_x(), box.min_y() + 1));
    return list->contains(left) && list->contains(right);
}

bool pulsing(const engine::Node* n) { return n->get_action_by_tag(Hints::kPulseTag) != nullptr; }

TEST_F(HairSpaTest, IdleTimeShowsTheNextToolPulsingAndAHandOnceAndProgressStopsThem) {
    start();
    HairSpa* s = spa();
    engine::Button* first = s->buttons[1];
    const float own_scale = first->scale_x();
    h_->advance(Hints::kHintAfter - 0.5);
    EXPECT_EQ(s->pulsing_tool(), nullptr);
    EXPECT_EQ(h_->find_picture("hint_hand.png"), nullptr);

    // A few seconds with nothing done: button 1 pulses and the hand lays its finger on it.
    h_->advance(0.6);
    ASSERT_EQ(s->pulsing_tool(), first);
    EXPECT_TRUE(pulsing(first));
    engine::Node* hand = h_->find_picture("hint_hand.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_LT(hand->position().distance(on_screen(first)), 2.0f);
    // It takes the way to the hair and goes; the pulse goes on.
    h_->advance(3.0);
    EXPECT_EQ(h_->find_picture("hint_hand.png"), nullptr);
    EXPECT_TRUE(pulsing(first));

    // Pressing the button is progress: the pulse stops and the button is its own size again.
    press(1);
    EXPECT_FALSE(pulsing(first));
    EXPECT_FLOAT_EQ(first->scale_x(), s->average_scale() * own_scale);
    // The tool waits in the middle: after a while it pulses in its turn, with no second hand.
    h_->advance(Hints::kHintAfter + 0.1);
    EXPECT_EQ(s->pulsing_tool(), s->hand);
    EXPECT_EQ(h_->find_picture("hint_hand.png"), nullptr);
    touch_path({{380, 800}});
    EXPECT_EQ(s->pulsing_tool(), nullptr);
    EXPECT_FLOAT_EQ(s->hand->scale_x(), s->scaleX);
    lift();
    EXPECT_FALSE(::Is_Effect_Sound_Playing);
}

TEST_F(HairSpaTest, ALockedButtonAnswersATouchWithAShakeAndASoftSound) {
    start();
    HairSpa* s = spa();
    engine::Button* locked = s->buttons[2];
    const Vec2 at = on_screen(locked);
    h_->tap(at.x, at.y);
    h_->frames(1);
    EXPECT_NE(locked->get_action_by_tag(Hints::kShakeTag), nullptr);
    EXPECT_EQ(sounds(Hints::kLockedSound), 1);
    EXPECT_EQ(sounds("click.mp3"), 0);
    EXPECT_EQ(s->selected_tool, 0);
    h_->tap(at.x, at.y);  // a second touch while it shakes adds nothing
    h_->advance(0.5);
    EXPECT_EQ(sounds(Hints::kLockedSound), 1);
    EXPECT_FLOAT_EQ(locked->rotation(), 0);
    // The button of the step in play answers as before.
    press(1);
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_EQ(sounds(Hints::kLockedSound), 1);
}

TEST_F(HairSpaTest, EveryStepsEndBringsTheNextButtonWholeIntoView) {
    start();
    HairSpa* s = spa();
    EXPECT_TRUE(shows_whole(s->tool_list, s->buttons[1]));
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        play_step(step);
        ASSERT_TRUE(s->buttons[step + 1]->is_enabled());
        EXPECT_TRUE(shows_whole(s->tool_list, s->buttons[step + 1]));
    }
}

}  // namespace
}  // namespace hairspatest
