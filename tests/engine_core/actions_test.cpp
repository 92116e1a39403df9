/*
 * Runs actions on a node, steps frames of 1/60 s and compares the node's state after exact frame
 * counts. Each test starts with a new running scene holding one plain node. Giving a node an
 * action changes nothing until a frame is stepped, so what is expected stands after a call of
 * frames(n), where n is the seconds wanted times 60. Several actions on one node advance side by
 * side, and finished or stopped ones drop out of its running count.
 */
#include "engine/actions.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "support.h"

using namespace engine;
using coretest::expect_near;
using coretest::frames;

namespace {
class Actions : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = Scene::create();
        Director::get().run_with_scene(scene_);
        node_ = Node::create();
        scene_->add_child(node_);
    }
    // Plain pointers that keep nothing alive: the scene holds the node, so node_ must not be used
    // once it has been removed from its parent.
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};
}  // namespace

TEST_F(Actions, MoveByValuesAtFramesAndConcurrentSlidesAddUp) {
    // 0.5 s is 30 frames, so 15 frames cover half of -768.
    node_->run_action(MoveBy::create(0.5f, Vec2(-768, 0)));
    frames(15);
    expect_near(node_->position(), Vec2(-384, 0), 0.01f);
    node_->run_action(MoveBy::create(0.5f, Vec2(-768, 0)));  // starts half way through the first
    frames(15);
    // The first slide is complete (-768) and the second half done (-384). Were each to set a
    // position worked out from its own start, one would overwrite the other's share.
    expect_near(node_->position(), Vec2(-768 - 384, 0), 0.01f);
    // The first slide leaves the count in the very frame that completes it.
    EXPECT_EQ(node_->number_of_running_actions(), 1);
    frames(15);
    expect_near(node_->position(), Vec2(-1536, 0), 0.01f);
    EXPECT_EQ(node_->number_of_running_actions(), 0);

    // A move-to and a move-by at once also add up (the move-to covers its distance from the start).
    node_->set_position(0, 0);
    node_->run_action(MoveTo::create(1.0f, Vec2(100, 0)));
    node_->run_action(MoveBy::create(1.0f, Vec2(0, 50)));
    frames(60);
    expect_near(node_->position(), Vec2(100, 50), 0.01f);
}

TEST_F(Actions, ScaleRotateAndFadeValues) {
    node_->run_action(ScaleTo::create(1.0f, 2.0f));
    node_->run_action(RotateBy::create(1.0f, 90));
    node_->set_opacity(0);
    node_->run_action(FadeIn::create(1.0f));
    frames(30);
    EXPECT_NEAR(node_->scale_x(), 1.5f, 1e-3f);
    EXPECT_NEAR(node_->scale_y(), 1.5f, 1e-3f);
    EXPECT_NEAR(node_->rotation(), 45, 1e-3f);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node_->opacity(), 128, 1);
    frames(30);
    EXPECT_FLOAT_EQ(node_->scale_x(), 2.0f);
    EXPECT_NEAR(node_->rotation(), 90, 1e-3f);
    EXPECT_EQ(node_->opacity(), 255);

    // The form with two factors scales x and y apart, here from the 2.0 that the first scaling
    // left on both.
    node_->run_action(ScaleTo::create(0.5f, 1.0f, 0.5f));
    node_->run_action(FadeTo::create(0.5f, 100));
    frames(30);
    EXPECT_FLOAT_EQ(node_->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(node_->scale_y(), 0.5f);
    EXPECT_EQ(node_->opacity(), 100);
    node_->run_action(FadeOut::create(0.25f));
    frames(15);
    EXPECT_EQ(node_->opacity(), 0);

    // Rotate-to takes the short way round.
    node_->set_rotation(350);
    // From 350 to 10 is +20 the short way, not -340: half way is 350 + 10 = 360, and the end is
    // 370.
    node_->run_action(RotateTo::create(1.0f, 10));
    frames(30);
    EXPECT_NEAR(node_->rotation(), 360, 1e-3f);
    frames(30);
    // The angle is not wrapped while it turns, as the 360 above shows, so the end is compared
    // modulo a full turn.
    EXPECT_NEAR(std::fmod(node_->rotation(), 360.0f), 10, 1e-3f);
}

TEST_F(Actions, ImmediateActionsApplyOnTheNextFrame) {
    node_->run_action(ScaleTo::create(0, 1.0f, 0.9f));
    node_->run_action(Hide::create());
    // Checked before any frame is stepped: even an action of zero length waits for the next frame.
    EXPECT_FLOAT_EQ(node_->scale_y(), 1.0f);
    EXPECT_TRUE(node_->is_visible());
    frames(1);
    EXPECT_FLOAT_EQ(node_->scale_y(), 0.9f);
    EXPECT_FALSE(node_->is_visible());
    node_->run_action(Show::create());
    frames(1);
    EXPECT_TRUE(node_->is_visible());
}

TEST_F(Actions, SequencesHandOnLeftoverTime) {
    std::vector<uint64_t> calls;
    // Notes the number of the frame in which each callback runs, so that a step one frame late
    // shows.
    auto mark = [&] { calls.push_back(Director::get().frames()); };
    // The first callback takes no time, so the delay counts from frame 1 and ends in frame 60; the
    // two moves of 30 frames each then end in frame 120. If a step dropped the time it did not
    // use, the later marks would slip.
    node_->run_action(Sequence::create({CallFunc::create(mark), DelayTime::create(1.0f),
                                        CallFunc::create(mark), MoveBy::create(0.5f, Vec2(10, 0)),
                                        MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create(mark)}));
    // Stopping one frame short shows that the second mark comes neither early nor late.
    frames(59);
    EXPECT_EQ(calls, (std::vector<uint64_t>{1}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 60}));
    frames(60);
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 60, 120}));
    expect_near(node_->position(), Vec2(20, 0), 1e-3f);
    EXPECT_EQ(node_->number_of_running_actions(), 0);
}

TEST_F(Actions, RepeatForeverLoopsWithoutDrift) {
    node_->run_action(
        RepeatForever::create(Sequence::create({RotateTo::create(0.5f, -3), RotateTo::create(0.5f, 3)})));
    frames(30);
    EXPECT_NEAR(node_->rotation(), -3, 1e-3f);
    frames(30);
    EXPECT_NEAR(node_->rotation(), 3, 1e-3f);
    // A round lasts 60 frames, so this is a hundred rounds and a half, back at -3. The node turns
    // 6 degrees in 30 frames, 0.2 a frame, so being a single frame off would already fail the
    // tolerance of 0.01.
    frames(60 * 100 + 30);  // a hundred seconds later
    EXPECT_NEAR(node_->rotation(), -3, 1e-2f);
    EXPECT_EQ(node_->number_of_running_actions(), 1);

    // A loop of zero length runs once per frame instead of hanging.
    int n = 0;
    // The callback holds n by reference and the loop is never stopped, so no frame may be stepped
    // after n goes out of scope.
    node_->run_action(RepeatForever::create(CallFunc::create([&] { ++n; })));
    frames(5);
    EXPECT_EQ(n, 5);
}

TEST_F(Actions, EasingCurves) {
    // These two are never run on a node; the delay only gives them something to wrap while ease()
    // is called directly.
    EaseBackOut out(DelayTime::create(1));
    EaseBackInOut inout(DelayTime::create(1));
    EXPECT_FLOAT_EQ(out.ease(0), 0);
    EXPECT_FLOAT_EQ(out.ease(1), 1);
    EXPECT_FLOAT_EQ(inout.ease(0), 0);
    EXPECT_FLOAT_EQ(inout.ease(1), 1);
    EXPECT_NEAR(inout.ease(0.5f), 0.5f, 1e-5f);
    // The minimum starts at 0, the curve's own start, so it goes negative only if the curve really
    // dips below it.
    float out_max = 0, inout_min = 0, inout_max = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        out_max = std::max(out_max, out.ease(t));
        inout_min = std::min(inout_min, inout.ease(t));
        inout_max = std::max(inout_max, inout.ease(t));
    }
    EXPECT_NEAR(out_max, 1.1f, 0.01f);  // overshoots by about 10 %
    EXPECT_LT(inout_min, -0.05f);       // pulls back first
    EXPECT_GT(inout_max, 1.05f);        // and overshoots at the end
    // A point on the way, so that a curve with the right ends and peak but another shape fails
    // too.
    EXPECT_NEAR(out.ease(0.25f), 0.8174f, 1e-3f);

    // Eased move: overshoots, then lands exactly.
    node_->run_action(EaseBackOut::create(MoveBy::create(1.0f, Vec2(100, 0))));
    float max_x = 0;
    // Stepped one frame at a time because the peak lies between start and end; with about 10 %
    // overshoot it comes near 110.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        max_x = std::max(max_x, node_->position_x());
    }
    EXPECT_GT(max_x, 105);
    EXPECT_NEAR(node_->position_x(), 100, 1e-3f);
    // Overshooting fades stay within 0..255.
    node_->set_opacity(0);
    // This curve passes 1 before it ends, which would carry the fade beyond 255; what is checked
    // is the opacity after the last frame.
    node_->run_action(EaseBackInOut::create(FadeTo::create(0.5f, 255)));
    frames(30);
    EXPECT_EQ(node_->opacity(), 255);
}

TEST_F(Actions, TagsStopAndSharedActionObjects) {
    // run_action hands the action back, so it can be tagged after it starts; tagged() does the
    // same before it starts.
    node_->run_action(MoveBy::create(1.0f, Vec2(100, 0)))->set_tag(7);
    node_->run_action(RotateBy::create(1.0f, 90)->tagged(8));
    ASSERT_NE(node_->get_action_by_tag(7), nullptr);
    frames(30);
    node_->stop_action_by_tag(7);
    EXPECT_EQ(node_->get_action_by_tag(7), nullptr);
    EXPECT_EQ(node_->number_of_running_actions(), 1);
    frames(30);
    // Half of the 100 was covered when the move was stopped, while the rotation went on to its
    // full 90.
    EXPECT_NEAR(node_->position_x(), 50, 0.01f);  // stopped where it was
    EXPECT_NEAR(node_->rotation(), 90, 1e-3f);

    // One action object given to two nodes runs on both.
    Node* other = Node::create();
    scene_->add_child(other);
    auto shared = MoveBy::create(0.5f, Vec2(0, 10));
    // Each node needs its own start and progress: with one shared state the two runs would advance
    // each other and neither would move by its own 10.
    node_->run_action(shared);
    other->run_action(shared);
    frames(30);
    EXPECT_NEAR(node_->position_y(), 10, 1e-3f);
    EXPECT_NEAR(other->position_y(), 10, 1e-3f);

    node_->run_action(MoveBy::create(1.0f, Vec2(1, 0)));
    node_->run_action(MoveBy::create(1.0f, Vec2(1, 0)));
    // No frame has been stepped since these two were added, so this also covers actions that have
    // not begun.
    node_->stop_all_actions();
    EXPECT_EQ(node_->number_of_running_actions(), 0);
}

TEST_F(Actions, CallbacksMayStopActionsOrRemoveTheirNode) {
    int after = 0;
    // The callback stops the very sequence that is running it. The step after it takes no time and
    // would run in the same frame, so `after` shows whether the sequence really ended there.
    node_->run_action(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node_->stop_all_actions(); }),
                          CallFunc::create([&] { ++after; })}));
    node_->run_action(RepeatForever::create(RotateBy::create(1.0f, 360)));
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->number_of_running_actions(), 0);

    // Can be asked after the node is gone, which node_ itself cannot.
    auto life = node_->life();
    node_->run_action(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node_->remove_from_parent(); }),
                          MoveBy::create(1.0f, Vec2(5, 5))}));
    frames(6);
    EXPECT_TRUE(life.expired());
    // The sequence still had a move to make; these frames show that nothing steps it on the node
    // that is gone.
    frames(60);
}

TEST_F(Actions, AnimateSwapsPicturesAndTheirSizes) {
    // The two pictures differ in size, so the content size tells which one is shown.
    coretest::write_png("eyes_open.png", 10, 12, Color4B(255, 0, 0, 255));
    coretest::write_png("eyes_closed.png", 20, 24, Color4B(0, 255, 0, 255));
    Sprite* s = Sprite::create("eyes_open.png");
    scene_->add_child(s);
    // Four pictures of 0.2 s are 12 frames each, 48 a round. The first two are the same, so the
    // picture first changes after 24 frames.
    s->run_action(RepeatForever::create(
        Animate::create({"eyes_open.png", "eyes_open.png", "eyes_closed.png", "missing_frame.png"}, 0.2f)));
    frames(1);
    EXPECT_EQ(s->picture(), "eyes_open.png");
    frames(23);  // 0.4 s
    EXPECT_EQ(s->picture(), "eyes_closed.png");
    EXPECT_EQ(s->content_size(), Size(20, 24));
    frames(12);  // 0.6 s: a missing frame shows nothing and does not stop the loop
    EXPECT_EQ(s->picture(), "missing_frame.png");
    EXPECT_EQ(s->content_size(), Size(0, 0));
    frames(14);  // 0.83 s: round two
    EXPECT_EQ(s->picture(), "eyes_open.png");
    EXPECT_EQ(s->content_size(), Size(10, 12));
}
