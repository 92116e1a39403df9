/*
 * Steps the director frame by frame and checks when scenes change hands, what is released with
 * them, when touches are let through and how frame hooks run. Most tests build small scenes with
 * make_scene, ask for a change and then compare the count of live nodes, the running scene and the
 * events in the trace. Replacing a running scene only asks for the change, which comes in a frame
 * stepped later, so the checks before and after frames() belong to different scenes.
 */
#include "engine/director.h"

#include "engine/actions.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "support.h"

using namespace engine;
using coretest::frames;

namespace {
class DirectorTest : public coretest::CoreTest {};

// A game-style scene: a named layer with children, timers and actions.
Scene* make_scene(const char* cls, int nodes, int* timer_runs = nullptr) {
    // A scene made here counts as `nodes` + 2 live nodes: the children, this layer and the scene
    // around it.
    Layer* layer = Layer::create();
    layer->set_class_name(cls);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->run_action(RepeatForever::create(RotateBy::create(1.0f, 30)));
        layer->add_child(n, i % 3);
    }
    // An interval of 0 runs the timer every frame. The counter belongs to the caller and must
    // outlive the layer.
    if (timer_runs) layer->schedule([timer_runs](float) { ++*timer_runs; }, 0, "tick");
    return Scene::create_with(layer);
}

std::vector<bool> dispatch_changes() {
    std::vector<bool> out;
    for (const auto& e : Trace::get().events("touch_dispatch")) out.push_back(e["on"].as_bool());
    return out;
}
}  // namespace

TEST_F(DirectorTest, ReplacingASceneReleasesEveryNodeTimerAndAction) {
    Director& d = Director::get();
    int old_runs = 0;
    d.run_with_scene(make_scene("Old", 50, &old_runs));
    frames(2);
    // 50 children, the layer and the scene.
    EXPECT_EQ(Node::live_count(), 52);
    EXPECT_EQ(old_runs, 2);
    auto old_life = d.running_scene()->life();

    d.replace_scene(make_scene("New", 10));
    EXPECT_FALSE(old_life.expired());  // the switch happens at the end of the frame
    frames(1);
    EXPECT_TRUE(old_life.expired());
    EXPECT_EQ(Node::live_count(), 12);
    EXPECT_EQ(old_runs, 3);  // it ran in the frame of the switch, never after
    // One rotation for each child of the new scene; the 50 of the old one are gone with their
    // nodes.
    EXPECT_EQ(Scheduler::get().action_count(), 10u);
    frames(10);
    EXPECT_EQ(old_runs, 3);

    const auto scenes = Trace::get().events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["class"].as_string(), "Old");
    EXPECT_EQ(scenes[1]["class"].as_string(), "New");
    // Two frames ran before the replacement was asked for, so the switch falls in the third.
    EXPECT_NEAR(scenes[1].t, 3 * coretest::kFrame, 1e-6);

    // Replacing twice in one frame keeps only the last one and leaks nothing.
    d.replace_scene(make_scene("A", 3));
    d.replace_scene(make_scene("B", 4));
    frames(1);
    // B's 4 children, its layer and its scene. The 5 nodes of A, which never ran, and the 12 of
    // the scene before are released.
    EXPECT_EQ(Node::live_count(), 6);
    EXPECT_EQ(Trace::get().events("scene").back()["class"].as_string(), "B");
}

TEST_F(DirectorTest, SceneStartedFromATimerRunsItsOwnTimersFromTheNextFrame) {
    Director& d = Director::get();
    Scene* first = make_scene("First", 0);
    d.run_with_scene(first);
    uint64_t ran_at = 0;
    // 0.5 s is 30 frames, so this fires within frame 30, while timers are being run.
    first->schedule_once(
        [&](float) {
            Scene* next = make_scene("Second", 0);
            // children()[0] is the layer that make_scene wraps. Its timer has no delay, so it
            // would run in frame 30 too if a new scene's timers joined the round under way.
            next->children()[0]->schedule_once([&](float) { ran_at = d.frames(); }, 0, "delay_5_second");
            d.replace_scene(next);
        },
        0.5f, "Replace_scene");
    frames(30);
    EXPECT_EQ(d.running_scene()->scene_class(), "Second");
    // 0 means that the timer has not run yet, as frame numbers here start at 1.
    EXPECT_EQ(ran_at, 0u);
    frames(1);
    EXPECT_EQ(ran_at, 31u);
}

TEST_F(DirectorTest, FadeTransitionBlocksTouchesAndReleasesTheOldScene) {
    Director& d = Director::get();
    int old_runs = 0;
    d.run_with_scene(make_scene("Old", 5, &old_runs));
    frames(1);
    auto old_life = d.running_scene()->life();
    // 0.3 s is 18 frames: the scenes change places in the 9th and touches come back in the 18th.
    d.replace_scene_fade(make_scene("New", 2), 0.3f);
    EXPECT_FALSE(d.touch_dispatch());
    EXPECT_TRUE(d.in_transition());
    frames(8);  // under half way: the old scene is still shown, frozen
    EXPECT_EQ(d.running_scene()->scene_class(), "Old");
    // Still the one run from before the fade: the old scene's timers stand still while it fades
    // out.
    EXPECT_EQ(old_runs, 1);
    EXPECT_FALSE(d.touch_dispatch());
    frames(1);  // 0.15 s: the new scene starts
    EXPECT_EQ(d.running_scene()->scene_class(), "New");
    EXPECT_TRUE(old_life.expired());
    EXPECT_FALSE(d.touch_dispatch());
    frames(8);
    EXPECT_FALSE(d.touch_dispatch());
    frames(1);  // 0.3 s
    EXPECT_TRUE(d.touch_dispatch());
    EXPECT_FALSE(d.in_transition());
    EXPECT_EQ(Node::live_count(), 4);
    // Off once and on once: the change of scenes half way does not switch touches on in between.
    EXPECT_EQ(dispatch_changes(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Trace::get().events("scene").size(), 2u);

    // An immediate replacement during a fade ends it cleanly.
    d.replace_scene_fade(make_scene("Faded", 1), 1.0f);
    // Half of this 1 s fade would be frame 30, so the scene it was to bring in has not been shown
    // yet.
    frames(3);
    d.replace_scene(make_scene("Direct", 1));
    frames(1);
    EXPECT_EQ(d.running_scene()->scene_class(), "Direct");
    EXPECT_TRUE(d.touch_dispatch());
    EXPECT_FALSE(d.in_transition());
    // One child, the layer and the scene: both the scene that was fading out and the one waiting
    // to come in are released.
    EXPECT_EQ(Node::live_count(), 3);
}

TEST_F(DirectorTest, TouchDispatchSwitchTracesChangesOnly) {
    Director& d = Director::get();
    EXPECT_TRUE(d.touch_dispatch());
    // Touches are on already, so this leaves no event, nor does the second `false` below: four
    // calls, two events.
    d.set_touch_dispatch(true);
    d.set_touch_dispatch(false);
    d.set_touch_dispatch(false);
    d.set_touch_dispatch(true);
    EXPECT_EQ(dispatch_changes(), (std::vector<bool>{false, true}));
}

TEST_F(DirectorTest, DesignSpaceAndConversionWithoutAView) {
    Director& d = Director::get();
    d.set_design_resolution(768, 1024);
    EXPECT_EQ(d.window_size(), Size(768, 1024));
    // Input points have y running down from the top and scene points have y running up, so y
    // becomes 1024 - y and x stays.
    coretest::expect_near(d.convert_to_scene(Vec2(0, 0)), Vec2(0, 1024));
    coretest::expect_near(d.convert_to_scene(Vec2(384, 1024)), Vec2(384, 0));
}

TEST_F(DirectorTest, FrameHooksRunEachStepAndMayRemoveThemselves) {
    Director& d = Director::get();
    std::vector<int> seen;
    // Declared before the hook is added because the hook holds it by reference and reads it only
    // in a later frame, when the id has been stored.
    int self = 0, calls = 0;
    self = d.add_frame_hook([&](double) {
        seen.push_back(1);
        // Removes the hook from inside its own second call; the hook after it must still get its
        // turn in that frame.
        if (++calls == 2) d.remove_frame_hook(self);
    });
    d.add_frame_hook([&](double dt) {
        EXPECT_DOUBLE_EQ(dt, coretest::kFrame);
        seen.push_back(2);
    });
    frames(3);
    // Frames one and two run both hooks in the order they were added, frame three only the second.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 2}));
    EXPECT_NEAR(d.time(), 3 * coretest::kFrame, 1e-9);
    // The trace keeps the same time as the director, so event times can be compared with frame
    // counts.
    EXPECT_NEAR(Trace::get().time(), 3 * coretest::kFrame, 1e-9);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    Director& d = Director::get();
    d.run_with_scene(nullptr);
    EXPECT_EQ(d.running_scene(), nullptr);
    d.run_with_scene(make_scene("Only", 1));
    d.replace_scene(nullptr);
    // A refused fade must not leave touches switched off, as a fade that starts does at once; the
    // last check below covers this.
    d.replace_scene_fade(nullptr, 0.5f);
    frames(2);
    EXPECT_EQ(d.running_scene()->scene_class(), "Only");
    EXPECT_TRUE(d.touch_dispatch());
}
