// Help for a child who cannot read, on the face spa's strip: the tool to take pulses after a while
// without progress (a hand shows the way once a step), and a tool in view that is not ready yet
// shakes with a soft sound when touched.
#include "facespa_fixture.h"

namespace facespatest {
namespace {

using engine::Vec2;
using Hints = activities::StepScene;

bool pulsing(const engine::Node* n) { return n->get_action_by_tag(Hints::kPulseTag) != nullptr; }

TEST_F(FaceSpaTest, IdleTimePulsesTheToolToTakeAndAHandShowsTheWayOnceAStep) {
    struct Case {
        int step;
        engine::Node* (*tool)(const spa_screen_playarea*);
    };
    const Case cases[] = {
        {1, [](const spa_screen_playarea* s) -> engine::Node* { return s->panel_applier; }},
        {6, [](const spa_screen_playarea* s) -> engine::Node* { return s->panel_dot_remover; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        spa_screen_playarea* s = restart_at(c.step);
        engine::Node* tool = c.tool(s);
        const Vec2 own_scale(tool->scale_x(), tool->scale_y());
        // The clock runs from the last progress (for step 6, the end of step 5).
        h_->advance(Hints::kHintAfter - s->idle_seconds() - 0.1);
        EXPECT_EQ(s->pulsing_tool(), nullptr);
        h_->advance(0.15);
        ASSERT_EQ(s->pulsing_tool(), tool);
        EXPECT_TRUE(pulsing(tool));
        engine::Node* hand = h_->find_picture("hint_hand.png");
        ASSERT_NE(hand, nullptr);
        EXPECT_LT(hand->position().distance(on_screen(tool)), 2.0f);
        h_->advance(3.0);
        EXPECT_EQ(h_->find_picture("hint_hand.png"), nullptr);

        // Taking the tool is progress; lifting it without doing anything brings the pulse back
        // after a while, with no second hand in the same step.
        drag_from_strip(strip_picture(c.step), {{700, 900}});
        EXPECT_FALSE(pulsing(tool));
        EXPECT_EQ(Vec2(tool->scale_x(), tool->scale_y()), own_scale);
        h_->advance(Hints::kHintAfter + 0.1);
        EXPECT_TRUE(pulsing(tool));
        EXPECT_EQ(h_->find_picture("hint_hand.png"), nullptr);
    }
}

TEST_F(FaceSpaTest, AToolInViewThatIsNotReadyShakesWithASoftSound) {
    start();
    spa_screen_playarea* s = spa();
    // The shower lies beside the applier on the first screen; it comes after it.
    const Vec2 shower = on_screen(s->panel_shower);
    h_->tap(shower.x, shower.y);
    h_->frames(1);
    EXPECT_NE(s->panel_shower->get_action_by_tag(Hints::kShakeTag), nullptr);
    EXPECT_EQ(sounds(Hints::kLockedSound), 1);
    EXPECT_EQ(sounds("click.mp3"), 0);
    EXPECT_NE(s->picked_tool, 1);
    h_->advance(0.5);
    EXPECT_FLOAT_EQ(s->panel_shower->rotation(), 0);
    // The tool of the step in play is taken as before, with no knock.
    h_->clear_trace();
    drag_from_strip(s->panel_applier, {{400, 600}});
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_EQ(sounds(Hints::kLockedSound), 0);
}

}  // namespace
}  // namespace facespatest
