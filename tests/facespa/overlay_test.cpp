// The completion overlay, shown on the face spa and called as the other activities call it.
#include "activities/common/completion_overlay.h"
#include "activities/common/corner_buttons.h"
#include "app/game_state.h"
#include "bridge/native_entry.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "facespa_fixture.h"
#include "menus/Setting_Playarea.h"

namespace facespatest {
namespace {

using activities::CompletionScene;
using engine::Vec2;

class OverlayTest : public FaceSpaTest {
  protected:
    size_t host_calls(const std::string& method) const {
        size_t n = 0;
        for (const auto& e : h_->events("host"))
            if (e["method"].as_string() == method) ++n;
        return n;
    }
};

TEST_F(OverlayTest, FullScreenAdvertisementOnAboutHalfTheSeedsOnlyWhereTheSceneHasOne) {
    start();
    spa_screen_playarea* s = spa();
    struct Case {
        CompletionScene scene;
        bool ads;
    };
    const Case cases[] = {{CompletionScene::FaceSpa, true},
                          {CompletionScene::Makeup, true},
                          {CompletionScene::Dressup, true},
                          {CompletionScene::HairSpa, false},
                          {CompletionScene::UnderArms, false}};
    constexpr int kSeeds = 200;
    for (const Case& c : cases) {
        h_->clear_trace();
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::seed_random(static_cast<uint64_t>(seed));
            activities::CompletionOverlay overlay;
            activities::ComleteView(s, c.scene, overlay);
        }
        const size_t ads = host_calls("showFullAd");
        if (c.ads) {
            EXPECT_GT(ads, 70u) << activities::completion_row(c.scene).scene_class;
            EXPECT_LT(ads, 130u) << activities::completion_row(c.scene).scene_class;
        } else {
            EXPECT_EQ(ads, 0u) << activities::completion_row(c.scene).scene_class;
        }
        // Every completion cheers and asks for a rating while the app is not rated.
        EXPECT_EQ(host_calls("RateUS_PopUp"), static_cast<size_t>(kSeeds));
    }
    // One seed always gives the same answer.
    h_->clear_trace();
    for (int i = 0; i < 2; ++i) {
        engine::seed_random(7);
        activities::CompletionOverlay overlay;
        activities::ComleteView(s, CompletionScene::FaceSpa, overlay);
    }
    EXPECT_NE(host_calls("showFullAd"), 1u);
}

TEST_F(OverlayTest, OpensWithoutLoadingAPictureOfItsOwn) {
    // The scene loaded the dimming and the balloons as it was built: the frame the overlay
    // opens in decodes nothing (a full-screen picture costs that frame tens of milliseconds).
    start();
    const uint64_t loads = engine::TextureCache::get().decode_count();
    spa()->ComleteView(0);
    h_->frames(2);
    EXPECT_EQ(engine::TextureCache::get().decode_count(), loads);
}

TEST_F(OverlayTest, NoRatingPromptOnceTheHostSaysTheAppIsRated) {
    start();
    spa_screen_playarea* s = spa();
    s->ComleteView(0);
    EXPECT_EQ(host_calls("RateUS_PopUp"), 1u);
    ASSERT_TRUE(call_native_entry("AppRated"));
    h_->frames(1);
    ASSERT_TRUE(Is_App_Rated);
    h_->clear_trace();
    s->ComleteView(0);
    EXPECT_EQ(host_calls("RateUS_PopUp"), 0u);
    EXPECT_EQ(h_->count("sound"), 2u);  // the panel's tap and the cheer
}

TEST_F(OverlayTest, DimmedScreenSwallowsTapsWhileTheSettingsPanelStillWorks) {
    start();
    spa_screen_playarea* s = spa();
    // Before the overlay the corner buttons answer.
    h_->tap(60, 400);
    h_->frames(1);
    EXPECT_EQ(host_calls("moreGames"), 1u);
    h_->tap(700, 400);
    h_->frames(1);
    EXPECT_EQ(host_calls("rateUs"), 1u);

    s->ComleteView(0);
    ASSERT_TRUE(::Setting_Playarea->is_open());
    h_->advance(1.5);  // the fold-out ends and the panel takes taps again
    h_->clear_trace();
    // Corner buttons, the applier on the strip, the middle of the face: nothing reacts.
    for (Vec2 p : {Vec2(60, 400), Vec2(700, 400), on_screen(s->panel_applier), Vec2(384, 512)}) {
        h_->tap(p.x, p.y);
        h_->frames(1);
    }
    EXPECT_EQ(host_calls("moreGames"), 0u);
    EXPECT_EQ(host_calls("rateUs"), 0u);
    EXPECT_EQ(h_->count("sound"), 0u);
    EXPECT_EQ(s->picked_tool, 0);
    // The panel's menu button, folded out at (180, 960), leads back to the activity selection.
    h_->tap(180, 960);
    h_->advance(0.7);
    EXPECT_EQ(engine::Director::get().running_scene()->scene_class(), "level_screen");
}

TEST_F(OverlayTest, APanelLeftOpenFoldsIn) {
    start();
    spa_screen_playarea* s = spa();
    h_->tap(60, 960);
    h_->advance(1.5);
    ASSERT_TRUE(::Setting_Playarea->is_open());
    s->ComleteView(0);
    EXPECT_FALSE(::Setting_Playarea->is_open());
}

TEST_F(OverlayTest, CornerButtonsClickThenCallTheHost) {
    start();
    h_->tap(60, 400);
    h_->frames(1);
    const auto& t = h_->trace();
    size_t click = t.size(), more = t.size();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].ev == "sound" && t[i]["file"].as_string() == "click.mp3" && click == t.size()) click = i;
        if (t[i].ev == "host" && t[i]["method"].as_string() == "moreGames") more = i;
    }
    ASSERT_LT(more, t.size());
    EXPECT_LT(click, more);
}

}  // namespace
}  // namespace facespatest
