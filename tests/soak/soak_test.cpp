// The soak's checks catch what they are for (a node, a texture or a looped sound kept alive, input
// left off, a step that hangs), and a short soak of the whole game holds.
#include "soak.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "harness.h"

namespace {

// Faults planted into the running game through a frame hook: each one strikes on every scene
// change away from the activity selection, so the next baseline sees it.
enum class Fault { None, KeepNode, KeepTexture, KeepLoop, InputOff, Hang };
// Read by the frame hook at each scene change, so a test plants a fault by setting this before
// soak::run. TearDown puts it back to None.
Fault g_fault = Fault::None;
// Raw pointers, each holding one reference taken by the hook. Clearing the list alone would not
// give those references back, so TearDown releases each node first.
std::vector<engine::Node*> g_kept_nodes;
std::vector<engine::TexturePtr> g_kept_textures;

// Takes the first child of the running scene that has a class name. Gives an empty string when no
// scene runs or no child is named, which the hook treats as nothing to strike on.
std::string running_class() {
    engine::Scene* s = engine::Director::get().running_scene();
    if (!s) return "";
    for (engine::Node* n : s->children())
        if (!n->class_name().empty()) return n->class_name();
    return "";
}

// Initialised once for the whole program, so the setup hook is added a single time. Adding it from
// the fixture would stack one more hook per test, and each fault would then strike several times.
const bool g_hooked = [] {
    gp::Harness::add_setup_hook([] {
        // Shared by pointer because std::function may copy the closure and the copies must see the
        // same last class. Each harness setup makes a new one, so every session starts with an
        // empty name.
        auto last = std::make_shared<std::string>();
        engine::Director::get().add_frame_hook([last](double) {
            const std::string now = running_class();
            if (now == *last) return;
            *last = now;
            if (now.empty() || now == "level_screen") return;
            switch (g_fault) {
                case Fault::KeepNode: {
                    engine::Node* n = engine::Node::create();
                    // This reference outlives the scene change; the matching release is in
                    // TearDown.
                    n->retain();
                    g_kept_nodes.push_back(n);
                    break;
                }
                case Fault::KeepTexture: {
                    engine::TexturePtr t = engine::TextureCache::get().load("Applier.png");
                    if (t) t->sdl();
                    g_kept_textures.push_back(t);
                    break;
                }
                case Fault::KeepLoop:
                    engine::Audio::get().play_effect("click.mp3", true);
                    break;
                case Fault::InputOff:
                    engine::Director::get().set_touch_dispatch(false);
                    break;
                case Fault::Hang:
                    // Longer than the one second the hang test gives the watchdog, yet well inside
                    // the default of 30 seconds.
                    std::this_thread::sleep_for(std::chrono::seconds(3));
                    break;
                case Fault::None:
                    break;
            }
        });
    });
    return true;
}();

class SoakTest : public ::testing::Test {
  protected:
    // Also called by hand between the planted cases, so it must stay harmless when it runs twice:
    // the second time both lists are empty.
    void TearDown() override {
        g_fault = Fault::None;
        for (engine::Node* n : g_kept_nodes) n->release();
        g_kept_nodes.clear();
        g_kept_textures.clear();
    }
};

TEST_F(SoakTest, ShortSoakOfEveryStartHoldsAndVisitsEveryScene) {
    soak::Options o;
    o.seed = 11;
    const auto starts = soak::default_starts();
    ASSERT_EQ(starts.front(), soak::kLaunch);
    // The one extra start is launch, which is not a registered scene class.
    ASSERT_EQ(starts.size(), app::scene_names().size() + 1);
    o.session_events = 400;
    o.sessions = starts.size();  // one each (a session whose game closed ends early)
    // Enough for every session to reach its full 400 events. If one closes early, the cap on
    // sessions ends the soak before the list of starts comes round again.
    o.events = o.session_events * starts.size();
    const soak::Result r = soak::run(o);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.sessions, starts.size());
    for (const auto& name : app::scene_names()) EXPECT_TRUE(r.scenes.count(name)) << name << " never ran";
    EXPECT_GT(r.baselines, r.sessions);  // the selection was shown again, not only once per session
}

struct PlantedFault {
    Fault fault;
    const char* says;
};

TEST_F(SoakTest, PlantedFaultsFailWithTheSeedAndTheEventsSinceTheBaseline) {
    const PlantedFault cases[] = {
        {Fault::KeepNode, "live nodes"},
        {Fault::KeepTexture, "texture bytes"},
        {Fault::KeepLoop, "the looped sound click.mp3 still plays"},
        {Fault::InputOff, "touch dispatch has been off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        g_fault = c.fault;
        soak::Options o;
        o.seed = 5;
        // Starting on the activity selection gives the session its baseline before a fault can
        // strike, since the hook ignores this class.
        o.starts = {"level_screen"};
        o.events = 3000;
        // Equal to the total number of events, so the run does not pass into a second session and
        // the failure names session 0, as the text below expects.
        o.session_events = 3000;
        // Game time, lowered from the default of 30 so that input left off is reported sooner.
        o.stuck_seconds = 5;
        const soak::Result r = soak::run(o);
        ASSERT_FALSE(r.ok);
        EXPECT_NE(r.failure.find(c.says), std::string::npos) << r.failure;
        EXPECT_NE(r.failure.find("seed 5, session 0 (start level_screen), event "), std::string::npos)
            << r.failure;
        EXPECT_NE(
            r.failure.find("replay: gp_soak --seed 5 --first-session 0 --sessions 1 --start level_screen"),
            std::string::npos);
        // The events since the last baseline: from the activity selection into the scene that
        // planted the fault.
        EXPECT_NE(r.failure.find("[level_screen]"), std::string::npos) << r.failure;
        // Drops what this case kept before the next one starts. When an ASSERT leaves the loop
        // early, the TearDown that gtest runs after the test does the same.
        TearDown();
    }
}

TEST_F(SoakTest, ReplayingASessionPlaysTheSameEvents) {
    // Plays just the one session numbered `first` and returns its log, one line per event, so
    // comparing two results compares the events and their order.
    auto play = [](uint64_t first) {
        std::vector<std::string> lines;
        soak::Options o;
        o.seed = 3;
        o.first_session = first;
        o.sessions = 1;
        o.events = 300;
        o.log = [&lines](const std::string& l) { lines.push_back(l); };
        const soak::Result r = soak::run(o);
        EXPECT_TRUE(r.ok) << r.failure;
        return lines;
    };
    const auto a = play(2), b = play(2);
    EXPECT_EQ(a, b);
    // Guards the equality above: two empty logs, or a player that ignored the session number,
    // would pass that check but fail here.
    EXPECT_NE(a, play(1));
}

TEST_F(SoakTest, AStepThatHangsEndsTheRunWithTheContext) {
    // The threadsafe style runs the statement in a freshly started copy of the test program, which
    // suits code that starts a watchdog thread. The fault is set inside the statement, so it stays
    // in that child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_fault = Fault::Hang;
            soak::Options o;
            o.seed = 9;
            o.starts = {"level_screen"};
            o.events = 3000;
            o.watchdog_seconds = 1;
            soak::run(o);
        },
        ::testing::ExitedWithCode(3), "hang: one step has taken .*seed 9, session 0");
}

}  // namespace
