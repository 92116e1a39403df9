/*
 * Pins down the frame on which a node's timers fire, and when they must stay silent. Each test
 * starts with an empty layer in the running scene, schedules callbacks on it or on a node of its
 * own, and steps time with frames(). The callbacks write counts or frame numbers into locals of
 * the test, which are then compared with exact values. Those values rely on the director's frame
 * count being 0 when the test body starts.
 */
#include "engine/director.h"
#include "engine/scheduler.h"
#include "support.h"

using namespace engine;
using coretest::frames;

namespace {
class Timers : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->add_child(layer_);
        // Timers advance only for nodes in the running scene, so without this the layer's
        // callbacks would never fire.
        Director::get().run_with_scene(scene_);
    }
    uint64_t frame() const { return Director::get().frames(); }
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
};
}  // namespace

TEST_F(Timers, DelayZeroRunsOnTheNextFrame) {
    std::vector<uint64_t> ran;
    layer_->schedule_once(
        [&](float) {
            ran.push_back(frame());
            // Scheduled from inside a frame: waits for the following one.
            layer_->schedule_once([&](float) { ran.push_back(frame()); }, 0, "again");
        },
        0, "first");
    EXPECT_TRUE(ran.empty());
    frames(1);
    EXPECT_EQ(ran, (std::vector<uint64_t>{1}));
    frames(1);
    EXPECT_EQ(ran, (std::vector<uint64_t>{1, 2}));
    frames(5);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_FALSE(layer_->is_scheduled("first"));
}

TEST_F(Timers, OneShotAndIntervalTimersRunOnExactFrames) {
    // Expected frame is delay times 60: 0.7 s gives 42. A delay shorter than one frame, such as
    // 0.01 s, still waits for frame 1. 0.8f is stored slightly above 0.8, so a strict comparison
    // with 48 summed steps could slip to frame 49.
    struct Case {
        float delay;
        uint64_t frame;
    } once[] = {{0.5f, 30}, {1.0f, 60}, {0.8f, 48}, {0.7f, 42}, {0.01f, 1}, {10.0f, 600}};
    std::vector<uint64_t> got(std::size(once), 0);
    // The index is captured by value because the callbacks run after this loop has ended; a zero
    // left in got means the timer never fired.
    for (size_t i = 0; i < std::size(once); ++i)
        layer_->schedule_once([&, i](float) { got[i] = frame(); }, once[i].delay, "once" + std::to_string(i));
    std::vector<uint64_t> every, tenth;
    std::vector<float> every_dt;
    layer_->schedule(
        [&](float dt) {
            every.push_back(frame());
            every_dt.push_back(dt);
        },
        0, "every");
    layer_->schedule([&](float) { tenth.push_back(frame()); }, 0.1f, "tenth");
    frames(600);
    for (size_t i = 0; i < std::size(once); ++i)
        EXPECT_EQ(got[i], once[i].frame) << "delay " << once[i].delay;
    ASSERT_EQ(every.size(), 600u);
    EXPECT_EQ(every.front(), 1u);
    EXPECT_FLOAT_EQ(every_dt.front(), static_cast<float>(coretest::kFrame));
    ASSERT_GE(tenth.size(), 3u);
    EXPECT_EQ(tenth[0], 6u);
    EXPECT_EQ(tenth[1], 12u);
    EXPECT_EQ(tenth[2], 18u);
    // 600 frames at one call per 6 frames: a rounding error carried from one interval to the next
    // would change this total.
    EXPECT_EQ(tenth.size(), 100u);
}

TEST_F(Timers, UnscheduleInsideCallbacks) {
    int polls = 0, later = 0, victim = 0;
    // The polling pattern: stop this timer and start another from inside it.
    layer_->schedule(
        [&](float) {
            if (++polls == 3) {
                layer_->unschedule("poll");
                layer_->schedule([&](float) { ++later; }, 0, "apply");
            }
        },
        0, "poll");
    frames(10);
    EXPECT_EQ(polls, 3);
    // Polls run on frames 1 to 3, so the replacement runs on frames 4 to 10, seven times.
    EXPECT_EQ(later, 7);  // from the frame after it was scheduled
    EXPECT_FALSE(layer_->is_scheduled("poll"));
    EXPECT_TRUE(layer_->is_scheduled("apply"));

    // A timer cancelled by an earlier one in the same frame does not run.
    layer_->schedule_once([&](float) { layer_->unschedule("victim"); }, 0.1f, "killer");
    layer_->schedule_once([&](float) { ++victim; }, 0.1f, "victim");
    frames(20);
    EXPECT_EQ(victim, 0);

    // Scheduling under a used name replaces the timer.
    int first = 0, second = 0;
    layer_->schedule_once([&](float) { ++first; }, 0.1f, "same");
    layer_->schedule_once([&](float) { ++second; }, 0.2f, "same");
    // Long enough for both delays (frames 6 and 12), so a replaced timer that survived would show
    // up in first.
    frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Timers, TimersDieWithTheirNode) {
    Node* doomed = Node::create();
    layer_->add_child(doomed);
    int ran = 0;
    // The layer's timer runs first in the frame and removes the node: its timers must not run.
    layer_->schedule_once([&](float) { doomed->remove_from_parent(); }, 0, "remove");
    doomed->schedule([&](float) { ++ran; }, 0, "tick");
    doomed->schedule_once([&](float) { ++ran; }, 1.0f, "later");
    auto life = doomed->life();
    frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(Scheduler::get().timer_count(), 0u);
    // Runs past the 60 frames that the one-second timer would have needed.
    frames(100);
    EXPECT_EQ(ran, 0);
}

TEST_F(Timers, NodeOutsideTheRunningSceneWaits) {
    Node* loose = Node::create();
    // Keeps the node alive through the frames it spends without a parent; once the layer holds it,
    // this reference can be released.
    loose->retain();
    int ran = 0;
    loose->schedule([&](float) { ++ran; }, 0, "tick");
    frames(3);
    EXPECT_EQ(ran, 0);
    layer_->add_child(loose);
    frames(3);
    // Three calls for the three frames since joining the scene: the frames spent outside are not
    // made up afterwards.
    EXPECT_EQ(ran, 3);
    loose->release();

    // A stopped frame loop freezes timers; the clock still moves.
    Director::get().stop_animation();
    frames(5);
    EXPECT_EQ(ran, 3);
    Director::get().start_animation();
    frames(1);
    EXPECT_EQ(ran, 4);
}
