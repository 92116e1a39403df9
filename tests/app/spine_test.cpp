// Launch and the scene skeleton every scene shares: the first-run marker, the launch order, the
// host's view scale, the back key's late start and touch blocking across scene changes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/game_state.h"
#include "app/scene_base.h"
#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene_registry.h"
#include "engine/store.h"
#include "harness.h"
#include "host_desktop.h"

namespace {

// A bare scene on the skeleton: counts back keys and touches.
template <class Self>
class Probe : public app::SceneClass<Self> {
  public:
    int keys = 0;
    int touches = 0;

  protected:
    bool build() override { return true; }
    bool onTouchBegan(engine::Vec2) override {
        ++touches;
        return true;
    }
    void onKeyReleased(engine::KeyCode key) override {
        if (key == engine::KeyCode::Back) ++keys;
    }
};

class ProbeScene : public Probe<ProbeScene> {
  public:
    static constexpr const char* kClassName = "ProbeScene";
};

// Hears the back key only from a second after it was created.
class LateKeysScene : public Probe<LateKeysScene> {
  public:
    static constexpr const char* kClassName = "LateKeysScene";

  protected:
    bool late_keypad() const override { return true; }
};

// A tool scene whose back key waits for the host's dialog: with the fade (hair spa, underarm care)
// or without (boy dress-up).
class HostBackScene : public Probe<HostBackScene> {
  public:
    static constexpr const char* kClassName = "HostBackScene";
    bool fade = true;

  protected:
    void onKeyReleased(engine::KeyCode key) override {
        if (key == engine::KeyCode::Back) ask_host_to_leave(fade);
    }
};

ENGINE_REGISTER_SCENE(ProbeScene);

ProbeScene* probe(gp::Harness& h) { return dynamic_cast<ProbeScene*>(h.find_class("ProbeScene")); }

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Spine : public ::testing::Test {
  protected:
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }
};

int host_asks(gp::Harness& h) {
    int n = 0;
    for (const auto& e : h.events("host"))
        if (e["method"].as_string() == "getScaleLevel") ++n;
    return n;
}

TEST_F(Spine, LaunchRunsInOrderAndMarksTheFirstRunOnce) {
    std::string stored;
    {
        gp::Harness h;
        h.launch([] { return app::AppDelegate::applicationDidFinishLaunching(); });
        h.frames(2);
        std::vector<std::string> order;
        for (const auto& e : h.trace())
            if (e.ev == "music" || e.ev == "volume" || e.ev == "store" || e.ev == "flush" || e.ev == "scene")
                order.push_back(e.ev);
        // The music waits for the first frame to be drawn.
        const std::vector<std::string> expected = {"volume", "volume", "store", "flush", "scene", "music"};
        EXPECT_EQ(order, expected);
        EXPECT_GT(h.last("music").t, 0.0);
        EXPECT_TRUE(engine::Audio::get().is_music_playing());
        EXPECT_TRUE(h.last("music")["loop"].as_bool());
        EXPECT_EQ(h.last("music")["file"].as_string(), "MoonlitCastleWaltz.mp3");
        EXPECT_DOUBLE_EQ(h.last("volume")["music"].as_double(), 0.5);
        EXPECT_DOUBLE_EQ(h.last("volume")["effects"].as_double(), 1.0);
        EXPECT_EQ(h.last("store")["key"].as_string(), "temp");
        EXPECT_EQ(h.last("store")["value"].as_int(), 1);
        EXPECT_EQ(h.last("scene")["class"].as_string(), "Loading_Screen");
        EXPECT_DOUBLE_EQ(engine::Director::get().animation_interval(), 1.0 / 60);
        EXPECT_FALSE(engine::Director::get().is_display_stats());
        stored = read_file(h.data_dir() + "/" + engine::Store::kFileName);
    }
    ASSERT_FALSE(stored.empty());
    // The next launch finds the marker and writes nothing.
    gp::Harness h;
    std::ofstream(h.data_dir() + "/" + engine::Store::kFileName) << stored;
    h.launch([] { return app::AppDelegate::applicationDidFinishLaunching(); });
    h.frames(2);
    EXPECT_EQ(h.count("store"), 0u);
    EXPECT_EQ(h.count("flush"), 0u);
    EXPECT_EQ(h.last("scene")["class"].as_string(), "Loading_Screen");
}

TEST_F(Spine, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    gp::Harness h;
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(2);
    app::AppDelegate::applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::get().is_animating());
    app::AppDelegate::applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::get().is_animating());
}

TEST_F(Spine, AHostScaleSqueezesTheRunningSceneAndEveryLaterOneWithoutAskingAgain) {
    gp::Harness h;
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(5);
    EXPECT_GE(host_asks(h), 3);  // asks once a frame while the answer is 1.0
    desktop_host::set_scale(0.9f);
    h.frames(5);
    engine::Node* layer = probe(h);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    EXPECT_FLOAT_EQ(layer->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(layer->scale_y(), 0.9f);
    // The top edge stays where it was; the band at the bottom is freed.
    EXPECT_NEAR(layer->bounding_box().max_y(), 1024.0f, 0.01f);
    EXPECT_NEAR(layer->bounding_box().min_y(), 1024.0f * 0.1f, 0.01f);

    h.clear_trace();
    engine::Director::get().replace_scene(app::find_scene("ProbeScene"));
    // Replacement at the end of the frame, then polling, hand-over, the scale action, applied.
    h.frames(6);
    layer = probe(h);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->scale_y(), 0.9f);
    EXPECT_EQ(host_asks(h), 0);
}

TEST_F(Spine, AHostThatKeepsAnsweringOneIsAskedEveryFrameAndSqueezesNothing) {
    gp::Harness h;
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(3);
    h.clear_trace();
    h.frames(60);
    EXPECT_EQ(host_asks(h), 60);
    EXPECT_FLOAT_EQ(probe(h)->scale_y(), 1.0f);
}

TEST_F(Spine, AHostWithoutTheScaleMethodSqueezesNothing) {
    gp::Harness h;
    ASSERT_TRUE(h.script("at 0 host lacks getScaleLevel"));
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(30);
    EXPECT_FLOAT_EQ(scale_view, 1.0f);
    EXPECT_FLOAT_EQ(probe(h)->scale_y(), 1.0f);
    const auto asks = h.events("host");
    ASSERT_FALSE(asks.empty());
    EXPECT_FALSE(asks.back()["found"].as_bool());
}

TEST_F(Spine, TheBackKeyReachesLateScenesOnlyAfterOneSecond) {
    gp::Harness h;
    h.run_scene(LateKeysScene::createScene());
    h.frames(1);
    auto* scene = dynamic_cast<LateKeysScene*>(h.find_class("LateKeysScene"));
    ASSERT_NE(scene, nullptr);
    h.advance(0.5);
    h.key_back();
    h.frames(1);
    EXPECT_EQ(scene->keys, 0);
    h.advance(0.6);
    h.key_back();
    h.frames(1);
    EXPECT_EQ(scene->keys, 1);

    // An ordinary scene hears the back key at once.
    h.run_scene("ProbeScene");
    h.frames(1);
    h.key_back();
    h.frames(1);
    EXPECT_EQ(probe(h)->keys, 1);
}

TEST_F(Spine, TheHostsBackKeyDialogDecidesWhetherAToolSceneLeaves) {
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "through a fade" : "at once");
        reset_game_state();
        gp::Harness h;
        h.run_scene(HostBackScene::createScene());
        h.frames(1);
        auto* scene = dynamic_cast<HostBackScene*>(h.find_class("HostBackScene"));
        ASSERT_NE(scene, nullptr);
        scene->fade = fade;
        h.key_back();
        EXPECT_EQ(h.last("host")["method"].as_string(), "keybackNativeAdDialog");
        h.advance(1.0);  // the player has not chosen yet: the scene stays
        EXPECT_EQ(h.last("scene")["class"].as_string(), "HostBackScene");

        ASSERT_TRUE(h.script("at 0 call KeybackCalled"));
        h.frames(1);
        EXPECT_FALSE(Is_keyBackClicked);
        EXPECT_EQ(engine::Director::get().in_transition(), fade);
        h.advance(fade ? 0.3 : 0.0);
        EXPECT_EQ(h.last("scene")["class"].as_string(), "level_screen");
    }

    // A stray confirmation from the host, while no dialog is open (in another scene seconds
    // before, or in this one before its back key), answers nothing: the next dialog waits for the
    // player's own answer.
    for (const bool in_another_scene : {true, false}) {
        SCOPED_TRACE(in_another_scene ? "stray in another scene" : "stray in this scene");
        reset_game_state();
        gp::Harness h;
        h.run_scene(in_another_scene ? app::find_scene("ProbeScene") : HostBackScene::createScene());
        h.frames(1);
        ASSERT_TRUE(h.script("at 0 call KeybackCalled"));
        h.advance(in_another_scene ? 7.0 : 0.5);
        if (in_another_scene) {
            h.run_scene(HostBackScene::createScene());
            h.advance(0.5);
        }
        h.key_back();
        EXPECT_EQ(h.last("host")["method"].as_string(), "keybackNativeAdDialog");
        h.advance(1.0);
        EXPECT_EQ(h.last("scene")["class"].as_string(), "HostBackScene");

        ASSERT_TRUE(h.script("at 0 call KeybackCalled"));
        h.advance(0.5);
        EXPECT_FALSE(Is_keyBackClicked);
        EXPECT_EQ(h.last("scene")["class"].as_string(), "level_screen");
    }
}

TEST_F(Spine, ANewSceneSwitchesTouchesBackOnAndTheOldTimerNeverRuns) {
    gp::Harness h;
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(1);
    probe(h)->block_touches(0.8f);
    EXPECT_FALSE(engine::Director::get().touch_dispatch());
    h.tap(100, 100);
    EXPECT_EQ(probe(h)->touches, 0);

    engine::Director::get().replace_scene(app::find_scene("ProbeScene"));
    h.frames(1);
    EXPECT_TRUE(engine::Director::get().touch_dispatch());
    h.tap(100, 100);
    h.frames(1);
    EXPECT_EQ(probe(h)->touches, 1);

    // The blocking window of the new scene ends on time; the old scene's timer is gone with it.
    probe(h)->block_touches(0.8f);
    h.clear_trace();
    h.advance(0.9);
    EXPECT_TRUE(engine::Director::get().touch_dispatch());
    EXPECT_EQ(h.count("touch_dispatch"), 1u);
}

TEST_F(Spine, AReplacedSceneIsReleasedWhole) {
    gp::Harness h;
    ASSERT_TRUE(h.run_scene("ProbeScene"));
    h.frames(2);
    const int64_t with_one = gp::Harness::live_nodes();
    for (int i = 0; i < 3; ++i) {
        engine::Director::get().replace_scene(app::find_scene("ProbeScene"));
        h.frames(2);
    }
    EXPECT_EQ(gp::Harness::live_nodes(), with_one);
}

TEST_F(Spine, AMissingSceneClassGivesAnEmptySceneCarryingItsName) {
    gp::Harness h;
    EXPECT_EQ(app::find_scene("NoSuchScene"), nullptr);
    h.run_scene(app::make_scene("NoSuchScene"));
    h.frames(1);
    EXPECT_EQ(h.last("scene")["class"].as_string(), "NoSuchScene");
}

}  // namespace
