#include "menus/level_screen.h"

#include <algorithm>

#include "app/game_state.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"
#include "menus/menu_common.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {

constexpr engine::Vec2 kNext{700, 220};
constexpr engine::Vec2 kPrevious{70, 220};
constexpr engine::Vec2 kCard{384, 512};  // the picture of the page in view

class LevelScreenTest : public MenusTest {
  protected:
    level_screen* sel() const { return layer_as<level_screen>(); }
    void open() {
        start(level_screen::createScene());
        frames(1);
    }
    // Pages forward with Next, letting each slide finish.
    void page_to(int page) {
        while (sel()->page < page) {
            tap(kNext);
            run(0.6);
        }
    }
    // When the activity was asked for: it started, or it is not part of this build yet.
    double activity_time(const std::string& cls) const {
        for (const auto& e : events("scene"))
            if (e["class"].as_string() == cls) return e.t;
        for (const auto& e : events("scene_missing"))
            if (e["class"].as_string() == cls) return e.t;
        return -1;
    }
};

}  // namespace

TEST_F(LevelScreenTest, EveryCreationAsksForAFullScreenAdvertisement) {
    open();
    EXPECT_EQ(host_calls("showFullAd").size(), 1u);
    EXPECT_EQ(sel()->strip->local_z_order(), 50);
    EXPECT_FLOAT_EQ(sel()->level[6]->position_x(), 384 + 768 * 6);
    EXPECT_FLOAT_EQ(sel()->level[3]->scale_x(), 1.9f);
    tap(60, 940);  // home
    EXPECT_EQ(scenes().back(), "HelloWorld");
    run(1.2);
    tap(100.743774f, 495.036072f);  // Play: back to the selection
    EXPECT_EQ(scenes().back(), "level_screen");
    EXPECT_EQ(host_calls("showFullAd").size(), 2u);
}

TEST_F(LevelScreenTest, NextAndPreviousStandWhereThePageAllows) {
    open();
    struct Step {
        bool next;
        int page;
        float next_x, previous_x;
    };
    // On page 0 only Next shows; on page 6 only Previous.
    EXPECT_FLOAT_EQ(sel()->next_menu->position_x(), 700);
    EXPECT_FLOAT_EQ(sel()->previous_menu->position_x(), -70);
    const Step steps[] = {
        {true, 1, 700, 70},  {true, 2, 700, 70},  {true, 3, 700, 70},  {true, 4, 700, 70},
        {true, 5, 700, 70},  {true, 6, 1200, 70}, {false, 5, 700, 70}, {false, 4, 700, 70},
        {false, 3, 700, 70}, {false, 2, 700, 70}, {false, 1, 700, 70}, {false, 0, 700, -200},
    };
    for (const Step& s : steps) {
        tap(s.next ? kNext : kPrevious);
        run(0.6);
        EXPECT_EQ(sel()->page, s.page);
        EXPECT_FLOAT_EQ(sel()->next_menu->position_x(), s.next_x) << "page " << s.page;
        EXPECT_FLOAT_EQ(sel()->previous_menu->position_x(), s.previous_x) << "page " << s.page;
        EXPECT_FLOAT_EQ(sel()->next_menu->position_y(), 220);
        EXPECT_NEAR(sel()->strip->position_x(), -768.0f * s.page, 1e-2) << "page " << s.page;
    }
    EXPECT_EQ(sounds("click.mp3"), 12);
}

TEST_F(LevelScreenTest, ATapDuringASlideAddsAnotherSlide) {
    open();
    tap(kNext);
    run(0.1);
    tap(kNext);
    run(0.8);
    EXPECT_EQ(sel()->page, 2);
    EXPECT_NEAR(sel()->strip->position_x(), -1536, 1e-2);
}

TEST_F(LevelScreenTest, PickingThePageInViewBurstsAfterATenthAndOpensAfterOneSecond) {
    open();
    page_to(1);
    clear_trace();
    const double t0 = now();
    tap(kCard);  // the underarm care card
    EXPECT_EQ(sounds("level_viewtap.mp3"), 1);
    EXPECT_EQ(sel()->particle_kind, 2);
    run(1.2);
    // Only the selection's own burst: the activity it opens starts effects of its own.
    std::vector<engine::TraceEvent> bursts;
    for (const auto& e : events("particle"))
        if (e.t - t0 < 0.9) bursts.push_back(e);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]["file"].as_string(), "dress.plist");
    EXPECT_NEAR(bursts[0].t - t0, 0.1, 3 * kFrame);
    EXPECT_NEAR(bursts[0]["x"].as_double(), 384, 1e-3);
    const double opened = activity_time("UnderArms");
    ASSERT_GE(opened, 0);
    EXPECT_NEAR(opened - t0, 1.0, 3 * kFrame);
}

// The tap area is the card the child sees: its corners pick the activity, the flowers below it,
// the sky above and the castles beside it do not.
TEST_F(LevelScreenTest, OnlyATapOnTheVisibleCardPicksTheActivity) {
    open();
    for (const engine::Vec2 p : {engine::Vec2(384, 180), engine::Vec2(300, 225), engine::Vec2(384, 860),
                                 engine::Vec2(150, 512), engine::Vec2(620, 512)}) {
        tap(p);
        run(0.1);
        EXPECT_EQ(sounds("level_viewtap.mp3"), 0) << p.x << ", " << p.y;
    }
    run(1.2);
    EXPECT_LT(activity_time("spa_screen_playarea"), 0);
    for (const engine::Vec2 p : {engine::Vec2(232, 268), engine::Vec2(536, 760)}) {
        clear_trace();
        open();
        tap(p);
        EXPECT_EQ(sounds("level_viewtap.mp3"), 1) << p.x << ", " << p.y;
    }
}

TEST_F(LevelScreenTest, TappingTheCardAgainWhileWaitingDoesNotPutTheActivityOff) {
    open();
    page_to(2);
    clear_trace();
    const double t0 = now();
    // Impatient taps every 0.3 s: each one is heard and bursts, the hair spa still opens at 1.0 s.
    for (int i = 0; i < 4; ++i) {
        tap(kCard);
        run(0.3 - 2 * kFrame);
    }
    const double opened = activity_time("HairSpa");
    ASSERT_GE(opened, 0);
    EXPECT_NEAR(opened - t0, 1.0, 3 * kFrame);
    EXPECT_EQ(sounds("level_viewtap.mp3"), 4);
    EXPECT_GE(events("particle").size(), 3u);
}

TEST_F(LevelScreenTest, EachPageOpensItsOwnActivityWithItsOwnBurst) {
    struct Case {
        int page;
        const char* activity;
        const char* particle;
    };
    const Case cases[] = {
        {0, "spa_screen_playarea", "ExplodingRing.plist"},
        {2, "HairSpa", "dress.plist"},
        {3, "Makeup_screen_playarea", "dress.plist"},
        {4, "boy_dressup_screen_playarea", "dress.plist"},
        {5, "Dressup_playarea", "Complete_Star_Blue_Particle.plist"},
        {6, "photo_view_playarea", "Complete_Star_Blue_Particle.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        open();
        page_to(c.page);
        clear_trace();
        tap(kCard);
        run(1.1);
        ASSERT_FALSE(events("particle").empty());
        EXPECT_EQ(events("particle")[0]["file"].as_string(), c.particle);
        EXPECT_GE(activity_time(c.activity), 0);
    }
}

// Back from an activity, the selection opens on that activity's card, with the page buttons as
// paging there would have left them; the card in view opens the same activity again. From the
// main menu it opens on the first card again.
TEST_F(LevelScreenTest, BackFromAnActivityItsCardIsInView) {
    struct Case {
        int page;
        const char* activity;
        float next_x, previous_x;
    };
    const Case cases[] = {
        {0, "spa_screen_playarea", 700, -70},
        {1, "UnderArms", 700, 70},
        {2, "HairSpa", 700, 70},
        {3, "Makeup_screen_playarea", 700, 70},
        {4, "boy_dressup_screen_playarea", 700, 70},
        {5, "Dressup_playarea", 700, 70},
        {6, "photo_view_playarea", 1200, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        reset_game_state();
        open();
        page_to(c.page);
        tap(kCard);
        run(1.1);
        ASSERT_EQ(scene_class(), c.activity);
        // The way back every activity takes (its settings panel's menu button, the back key).
        open();
        EXPECT_EQ(sel()->page, c.page);
        EXPECT_NEAR(sel()->strip->position_x(), -768.0f * c.page, 1e-2);
        EXPECT_FLOAT_EQ(sel()->next_menu->position_x(), c.next_x);
        EXPECT_FLOAT_EQ(sel()->previous_menu->position_x(), c.previous_x);
        clear_trace();
        tap(kCard);
        run(1.1);
        EXPECT_EQ(scene_class(), c.activity);
    }
    // Paging still lands on whole pages from there.
    open();
    tap(kPrevious);
    run(0.6);
    EXPECT_EQ(sel()->page, 5);
    EXPECT_NEAR(sel()->strip->position_x(), -768.0f * 5, 1e-2);
    EXPECT_FLOAT_EQ(sel()->next_menu->position_x(), 700);

    tap(60, 940);  // home, then Play
    EXPECT_EQ(scenes().back(), "HelloWorld");
    open();
    EXPECT_EQ(sel()->page, 0);
    EXPECT_FLOAT_EQ(sel()->strip->position_x(), 0);
}

TEST_F(LevelScreenTest, AMissingActivityLeavesTheSelectionRunning) {
    open();
    EXPECT_FALSE(menus::open_scene("no_such_activity"));
    frames(2);
    EXPECT_EQ(missing_scenes(), std::vector<std::string>{"no_such_activity"});
    EXPECT_EQ(scene_class(), "level_screen");
    // Still playable.
    tap(kNext);
    EXPECT_EQ(sel()->page, 1);
}

TEST_F(LevelScreenTest, TheGirlDressUpCarriesTheMakeupChosenSoFar) {
    makeup_set = 2;
    blush_count = 3, change_blush = 1;
    lips_count = 5, change_lips = 1;
    lash_count = 7;  // chosen number without its flag: not carried
    dress_count = 4, change_dress = 1;
    open();
    page_to(5);
    tap(kCard);
    EXPECT_EQ(pass_blush_count, 3);
    EXPECT_EQ(pass_lips_count, 5);
    EXPECT_EQ(pass_lash_count, kNothingCarried);
    EXPECT_EQ(pass_shadow_count, kNothingCarried);
    EXPECT_EQ(pass_lence_count, kNothingCarried);
    EXPECT_EQ(pass_dress_count, kNothingCarried);  // no dress choices on the way into the dress-up
}

TEST_F(LevelScreenTest, WithoutTheMakeupOpenedTheDressUpCarriesNothing) {
    blush_count = 3, change_blush = 1;  // makeup_set is still 1
    open();
    page_to(5);
    tap(kCard);
    EXPECT_EQ(pass_blush_count, kNothingCarried);
}

TEST_F(LevelScreenTest, ThePhotoStudioCarriesTheDressChoicesOnly) {
    makeup_set = 2;
    blush_count = 3, change_blush = 1;
    dress_count = 4, change_dress = 1;
    shoes_count = 2, change_shoes = 1;
    neckless_count = 6, change_neckless = 1;
    open();
    page_to(6);
    tap(kCard);
    EXPECT_EQ(pass_dress_count, 4);
    EXPECT_EQ(pass_shoes_count, 2);
    EXPECT_EQ(pass_neckles_count, 6);
    EXPECT_EQ(pass_hair_count, kNothingCarried);
    EXPECT_EQ(pass_earing_count, kNothingCarried);
    EXPECT_EQ(pass_braclate_count, kNothingCarried);
    EXPECT_EQ(pass_blush_count, kNothingCarried);
}

TEST_F(LevelScreenTest, LaterVisitsCarryTheLatestChoice) {
    makeup_set = 2;
    blush_count = 2, change_blush = 1;
    open();
    page_to(5);
    tap(kCard);
    EXPECT_EQ(pass_blush_count, 2);
    blush_count = 7;
    open();
    page_to(5);
    tap(kCard);
    EXPECT_EQ(pass_blush_count, 7);
}

TEST_F(LevelScreenTest, HomeAndTheBackKeyReturnToTheMainMenu) {
    open();
    tap(60, 940);
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_EQ(scenes().back(), "HelloWorld");
    clear_trace();
    open();
    back_key();
    frames(1);
    EXPECT_EQ(scenes().back(), "HelloWorld");
    EXPECT_TRUE(events("sound").empty());
}

// The list the selection prefetches for an activity (the pack's list of what each scene loaded as
// it was built, with what is carried now) is what the activity loads as it is built (a picture
// missing from it decodes in the frame that builds the activity; one too many is decoded for
// nothing).
TEST_F(LevelScreenTest, EachActivitysPrefetchListIsWhatItsSceneLoadsAsItIsBuilt) {
    // Nothing carried yet, then choices carried from the makeup table and the dress-up.
    for (bool carried : {false, true}) {
        for (const std::string& cls : level_screen::activity_classes()) {
            SCOPED_TRACE(cls + (carried ? " with carried choices" : ""));
            if (carried) {
                pass_lence_count = 3;
                pass_shadow_count = 4;
                pass_lash_count = 2;
                pass_blush_count = 7;
                pass_lips_count = 9;
                pass_dress_count = 5;
                pass_hair_count = 6;
                pass_earing_count = 8;
                pass_neckles_count = 2;
                pass_shoes_count = 10;
                pass_braclate_count = 4;
            }
            engine::TextureCache::get().clear();  // nothing cached
            engine::Scene* scene = engine::SceneRegistry::get().create(cls);
            ASSERT_NE(scene, nullptr);
            std::vector<std::string> want = engine::SceneRegistry::get().pictures(cls);
            std::sort(want.begin(), want.end());
            const std::vector<std::string> got = engine::TextureCache::get().cached_names();
            std::string listed;
            for (const auto& n : got) listed += "\"" + n + "\", ";
            EXPECT_EQ(want, got) << "what the scene loads: " << listed;
            scene->retain();
            scene->release();
            engine::Node::drain_pool();
        }
    }
}

// The scenes on the way in have theirs decoded while the scene before them shows.
TEST_F(LevelScreenTest, TheWayInsPrefetchListsAreWhatItsScenesLoadAsTheyAreBuilt) {
    for (const char* cls : {"Loading_Screen", "HelloWorld", "level_screen"}) {
        SCOPED_TRACE(cls);
        engine::TextureCache::get().clear();
        engine::Scene* scene = engine::SceneRegistry::get().create(cls);
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> want = engine::SceneRegistry::get().pictures(cls);
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, engine::TextureCache::get().cached_names());
        scene->retain();
        scene->release();
        engine::Node::drain_pool();
    }
}
