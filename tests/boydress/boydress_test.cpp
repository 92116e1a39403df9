// The boy dress-up played the way a child would: outfits tapped on the side panel, the pages
// turned, a locked outfit unlocked through the desktop host's rewarded video, and the unlock found
// again after a restart (a new game reading the store file from disk), after a kill right after
// the reward, and past a damaged store file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "activities/boydress/boy_dressup_screen_playarea.h"
#include "app/game_state.h"
#include "bridge/native_entry.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/store.h"
#include "harness.h"
#include "host/desktop/host_desktop.h"
#include "menus/Setting_Playarea.h"

namespace {

using engine::Vec2;
using Boy = boy_dressup_screen_playarea;

// Centre of outfit slot i (0 top .. 4 bottom).
Vec2 slot(int i) { return {Boy::kSlotX, Boy::kSlotY[static_cast<size_t>(i)]}; }
// Where outfit n stands once its page is on show.
Vec2 slot_of(int outfit) { return slot((outfit - 1) % 5); }
constexpr Vec2 kNext{683, 315};
constexpr Vec2 kPrev{683.51f, 986.22f};

class BoyDress : public ::testing::Test {
  protected:
    void SetUp() override { fresh_game(std::nullopt); }
    void TearDown() override {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
    }

    // A new game process as far as the scene can tell: fresh globals and a fresh data folder whose
    // store file, if given, is what the last run left on disk.
    void fresh_game(const std::optional<std::string>& store_file) {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
        gp::Harness::Options o;
        o.view = false;
        h_ = std::make_unique<gp::Harness>(o);
        if (store_file) std::ofstream(store_path(), std::ios::binary) << *store_file;
    }
    // Restarts the game on what the store file holds now.
    void restart() { fresh_game(read_file(store_path())); }

    std::string store_path() const { return h_->data_dir() + "/" + engine::Store::kFileName; }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Starts the scene and lets the first page slide in.
    void start(double settle = 1.0) {
        ASSERT_TRUE(h_->run_scene(Boy::kClassName));
        h_->frames(1);
        ASSERT_NE(boy(), nullptr);
        h_->advance(settle);
    }
    Boy* boy() const {
        engine::Scene* s = engine::Director::get().running_scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<Boy*>(s->children().front());
    }
    std::string scene_class() const { return engine::Director::get().running_scene()->scene_class(); }

    void tap(Vec2 p) {
        h_->tap(p.x, p.y);
        h_->frames(1);
    }
    // Taps outfit n, turning to its page first if needed, then waits out the touch block.
    void tap_outfit(int n) {
        const bool second_page = boy()->next_button->position_x() > 768;
        if ((n > 5) != second_page) {
            tap(n > 5 ? kNext : kPrev);
            h_->advance(1.0);
        }
        tap(slot_of(n));
    }

    int sounds(const std::string& file) const { return static_cast<int>(h_->count("sound", "file", file)); }
    int host_calls(const std::string& method) const {
        return static_cast<int>(h_->count("host", "method", method));
    }
    std::string worn() const { return boy()->dress->picture(); }
    bool badge_on(int n) const { return boy()->badges[static_cast<size_t>(n)]->is_visible(); }
    static bool stored(int n) { return engine::Store::get().get_bool(boydress_key(n)); }
    static void expect_near(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
    }

    std::unique_ptr<gp::Harness> h_;
};

TEST_F(BoyDress, FirstRunShowsBadgesOnTheEvenOutfitsAndALockedTapOnlyAsksForTheVideo) {
    start();
    Boy* b = boy();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(b->badges[static_cast<size_t>(n)] != nullptr, n % 2 == 0);
        if (n % 2 == 0) {
            EXPECT_TRUE(badge_on(n));
            EXPECT_EQ(b->badges[static_cast<size_t>(n)]->parent(), b->thumbs[static_cast<size_t>(n)]);
        }
        // The first page has slid in; the second waits off-screen.
        if (n <= 5)
            expect_near(b->thumbs[static_cast<size_t>(n)]->position(), slot_of(n));
        else
            EXPECT_EQ(b->thumbs[static_cast<size_t>(n)]->position_x(), 2000);
    }
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_7.png");
    ASSERT_NE(::Setting_PlayareaboyDressup, nullptr);
    EXPECT_EQ(reinterpret_cast<engine::Node*>(::Setting_PlayareaboyDressup)->local_z_order(), 5);

    h_->clear_trace();
    tap(slot_of(4));
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_EQ(sounds("texture_change.mp3"), 1);
    EXPECT_EQ(host_calls("callRewardedVideo"), 1);
    EXPECT_EQ(boy_dress_count, 4);
    EXPECT_EQ(getfree_Boy_dress_var, 1);
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_7.png");
    EXPECT_TRUE(badge_on(4));
    EXPECT_EQ(h_->count("particle"), 0u);
    EXPECT_EQ(h_->count("touch_dispatch"), 0u);
    EXPECT_EQ(h_->count("store"), 0u);  // free and locked outfits alike only read the store
}

TEST_F(BoyDress, FreeOutfitsAreWornWithACelebrationAndATouchBlock) {
    start();
    for (int n : {1, 3, 5, 9, 7}) {
        SCOPED_TRACE(n);
        h_->clear_trace();
        tap_outfit(n);
        EXPECT_EQ(worn(), "Boy_Dressup_Dress_" + std::to_string(n) + ".png");
        EXPECT_EQ(boy_dress_count, n);
        EXPECT_EQ(sounds("texture_change.mp3"), 2);
        EXPECT_EQ(host_calls("callRewardedVideo"), 0);
        // One celebration at the boy, its voice line matching its particles.
        ASSERT_EQ(h_->count("particle"), 1u);
        const auto p = h_->last("particle");
        EXPECT_EQ(p["x"].as_double(), 358);
        EXPECT_EQ(p["y"].as_double(), 560);
        const std::string file = p["file"].as_string();
        const char* line = file == "like.plist"                   ? "pretty.mp3"
                           : file == "ToolCompleteParticle.plist" ? "ohwow.mp3"
                                                                  : "Perfect.mp3";
        EXPECT_TRUE(file == "dress.plist" || file == "like.plist" || file == "ToolCompleteParticle.plist");
        EXPECT_EQ(sounds(line), 1) << file;
        // Touches off for 0.7 s: a second tap in that window dresses nothing.
        EXPECT_FALSE(engine::Director::get().touch_dispatch());
        h_->advance(0.6);
        EXPECT_FALSE(engine::Director::get().touch_dispatch());
        h_->advance(0.15);
        EXPECT_TRUE(engine::Director::get().touch_dispatch());
        // The thumbnail pulsed and is back to its size.
        EXPECT_FLOAT_EQ(boy()->thumbs[static_cast<size_t>(n)]->scale_x(), 0.7f);
    }
}

TEST_F(BoyDress, WatchingTheVideoToItsEndUnlocksTheOutfitForGood) {
    start();
    tap(slot_of(4));
    ASSERT_EQ(desktop_host::current_screen(), "video");
    // The video covers the game: a tap on outfit 5 while it plays reaches nothing.
    tap(slot_of(5));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_7.png");
    EXPECT_EQ(boy_dress_count, 4);

    // The reward arrives at the end of the countdown; the badge goes within a frame of it.
    const size_t changes = h_->count("sound", "file", "texture_change.mp3");
    while (!stored(4) && h_->time() < 10) {
        EXPECT_TRUE(badge_on(4));
        h_->frames(1);
    }
    ASSERT_TRUE(stored(4));
    EXPECT_EQ(h_->last("flush").ev, "flush");
    h_->frames(1);
    EXPECT_FALSE(badge_on(4));
    expect_near(boy()->badges[4]->position(), Vec2(2000, 2000));
    for (int n : {2, 6, 8, 10}) EXPECT_TRUE(badge_on(n)) << n;
    // The reward is the outfit on him, at once, with the change's sound and celebration.
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_4.png");
    EXPECT_EQ(boy_dress_count, 4);
    EXPECT_EQ(h_->count("sound", "file", "texture_change.mp3"), changes + 1);
    EXPECT_NE(boy()->particle, nullptr);

    h_->advance(1.0);
    tap(slot_of(5));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_5.png");
    h_->advance(1.0);
    tap(slot_of(4));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_4.png");
    EXPECT_EQ(host_calls("callRewardedVideo"), 1);

    // A restart reads the unlock back from the file: no badge from the first frame, worn at once.
    restart();
    start(0);
    EXPECT_FALSE(badge_on(4));
    for (int n : {2, 6, 8, 10}) EXPECT_TRUE(badge_on(n)) << n;
    h_->advance(1.0);
    tap(slot_of(4));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_4.png");
    EXPECT_EQ(host_calls("callRewardedVideo"), 0);
}

TEST_F(BoyDress, AVideoClosedEarlyGivesNothing) {
    struct Case {
        const char* name;
        bool by_back_key;
    };
    for (const Case c : {Case{"back key", true}, Case{"skip button", false}}) {
        SCOPED_TRACE(c.name);
        fresh_game(std::nullopt);
        start();
        tap(slot_of(2));
        ASSERT_EQ(desktop_host::current_screen(), "video");
        h_->advance(4.0);
        if (c.by_back_key) {
            h_->key_back();
            h_->frames(1);
        } else {
            EXPECT_TRUE(desktop_host::press("Skip (no reward)"));
        }
        EXPECT_EQ(desktop_host::current_screen(), "");
        h_->advance(3.0);
        EXPECT_FALSE(stored(2));
        EXPECT_TRUE(badge_on(2));
        EXPECT_EQ(h_->count("host_callback"), 0u);
        // The back key that closed the video does not also ask to leave the scene.
        EXPECT_EQ(host_calls("keybackNativeAdDialog"), 0);
    }
}

// A host whose reward arrives late, after the child tapped another outfit: it still goes to the
// outfit the video was asked for.
TEST_F(BoyDress, LateRewardUnlocksTheOutfitTheVideoWasFor) {
    start();
    desktop_host::lack("callRewardedVideo");  // a phone host: the video plays outside the game
    tap(slot_of(4));
    EXPECT_EQ(host_calls("callRewardedVideo"), 1);
    h_->advance(1.0);
    tap(slot_of(5));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_5.png");
    h_->advance(1.0);

    desktop_host::call("callCppMethod");
    h_->frames(1);
    EXPECT_EQ(boy_dress_count, 5);
    EXPECT_TRUE(stored(4));
    EXPECT_FALSE(engine::Store::get().has(boydress_key(5)));
    EXPECT_FALSE(badge_on(4));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_5.png");
}

TEST_F(BoyDress, UnlockSurvivesAKillRightAfterTheReward) {
    start();
    desktop_host::lack("callRewardedVideo");
    tap(slot_of(4));
    // The reward arrives and the game is killed at once, before anything else can run.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        call_native_entry("callCppMethod");
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    restart();
    EXPECT_TRUE(stored(4));
    start(0);
    EXPECT_FALSE(badge_on(4));
    h_->advance(1.0);
    tap(slot_of(4));
    EXPECT_EQ(worn(), "Boy_Dressup_Dress_4.png");
}

TEST_F(BoyDress, DamagedStoreFileStartsLockedAndStillUnlocks) {
    for (const char* damage : {"glimmer-store 1\nb 1 boydress[4]\n", "\x01\x02 not a store", ""}) {
        SCOPED_TRACE(damage);
        fresh_game(std::string(damage));
        start();
        for (int n : {2, 4, 6, 8, 10}) EXPECT_TRUE(badge_on(n)) << n;
        tap(slot_of(4));
        h_->advance(5.5);
        EXPECT_TRUE(stored(4));
        h_->frames(1);
        EXPECT_FALSE(badge_on(4));
        restart();
        EXPECT_TRUE(stored(4));
    }
}

TEST_F(BoyDress, SqueezedViewLowersTouchesInTheLowerHalf) {
    struct Case {
        float scale, y;
        bool next_hit;
        int outfit;  // outfit dressed or asked for, 0 none
    };
    // Next button: y 275..355. Outfit 5: 375.6..476.4; outfit 4: 492.6..593.4; gap up to 609.6.
    const Case cases[] = {
        {1.0f, 300, true, 0},  {0.9f, 300, false, 0},  // tested at 260
        {0.9f, 390, true, 0},                          // tested at 350
        {0.9f, 600, false, 0},                         // upper half: unchanged, in the gap
        {0.9f, 512, false, 5}, {1.0f, 512, false, 4}, {0.9f, 513, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " y " << c.y);
        fresh_game(std::nullopt);
        desktop_host::set_scale(c.scale);
        desktop_host::lack("callRewardedVideo");
        start();
        EXPECT_FLOAT_EQ(boy()->scale_y(), c.scale);
        tap(Vec2(kNext.x, c.y));
        EXPECT_EQ(boy()->next_button->position_x() == 1500, c.next_hit);
        EXPECT_EQ(boy_dress_count, c.outfit);
    }
}

TEST_F(BoyDress, PageButtonsLeaveAtOnceAndQuickTurnsKeepThePagesInPlace) {
    start();
    Boy* b = boy();
    tap(kNext);
    EXPECT_EQ(b->next_button->position_x(), 1500);
    expect_near(b->prev_button->position(), kPrev);
    h_->clear_trace();
    tap(kNext);  // nothing is there any more
    EXPECT_EQ(sounds("click.mp3"), 0);
    h_->advance(0.8);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        if (n > 5)
            expect_near(b->thumbs[static_cast<size_t>(n)]->position(), slot_of(n));
        else
            expect_near(b->thumbs[static_cast<size_t>(n)]->position(), Vec2(Boy::kParkedX, slot_of(n).y));
    }
    tap(kPrev);
    EXPECT_EQ(sounds("click.mp3"), 1);
    expect_near(b->next_button->position(), kNext);
    EXPECT_EQ(b->prev_button->position_x(), 1500);

    // Next while the first page still slides in, then straight back: both pages end in place.
    fresh_game(std::nullopt);
    start(0.2);
    b = boy();
    tap(kNext);
    h_->advance(0.1);
    tap(kPrev);
    h_->advance(1.5);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        if (n <= 5)
            expect_near(b->thumbs[static_cast<size_t>(n)]->position(), slot_of(n));
        else
            EXPECT_GT(b->thumbs[static_cast<size_t>(n)]->position_x(), 768);
    }
}

TEST_F(BoyDress, BackKeyWaitsASecondThenLeavesOnlyWhenTheHostConfirms) {
    start(0.5);
    h_->key_back();
    h_->frames(1);
    EXPECT_EQ(host_calls("keybackNativeAdDialog"), 0);
    h_->advance(0.6);
    h_->key_other();
    h_->key_back();
    h_->frames(1);
    EXPECT_EQ(host_calls("keybackNativeAdDialog"), 1);
    h_->advance(2.0);
    EXPECT_EQ(scene_class(), Boy::kClassName);  // no answer: the scene stays

    desktop_host::call("KeybackCalled");
    h_->frames(2);
    EXPECT_EQ(scene_class(), "level_screen");
    EXPECT_FALSE(Is_keyBackClicked);
}

}  // namespace
