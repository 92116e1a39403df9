// The desktop host's manners over real play, read back from the trace: interstitial adverts are
// spaced (none in the first minute, then at most one every three minutes, whatever the game asks),
// and neither an advert nor the rating prompt opens over a finished activity's cheering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/facespa/spa_screen_playarea.h"
#include "activities/hairspa/HairSpa.h"
#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "harness.h"
#include "host_desktop.h"

namespace {

class HostManners : public ::testing::Test {
  protected:
    void TearDown() override {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
    }
    // A game whose host shows its screens, as in a window (headless runs leave them out).
    void start(uint64_t seed = 1) {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
        gp::Harness::Options o;
        o.view = false;
        o.seed = seed;
        h_ = std::make_unique<gp::Harness>(o);
        desktop_host::Options host;
        host.seed = 3;
        desktop_host::install(host);
    }
    // Closes the advert on top as a player would, once it lets them.
    void close_advert() {
        ASSERT_EQ(desktop_host::current_screen(), "ad");
        h_->advance(3.1);
        ASSERT_TRUE(desktop_host::press("Close"));
    }
    std::vector<double> opened(const std::string& screen) const {
        std::vector<double> at;
        for (const auto& e : h_->events("host_screen"))
            if (e["open"].as_bool() && e["screen"].as_string() == screen) at.push_back(e.t);
        return at;
    }
    template <class T>
    T* scene_layer() const {
        engine::Scene* s = engine::Director::get().running_scene();
        return s && !s->children().empty() ? dynamic_cast<T*>(s->children().front()) : nullptr;
    }
    std::unique_ptr<gp::Harness> h_;
};

// Every arrival at the activity selection asks for an advert. Over eight arrivals in seven and a
// half minutes the host shows three: the first after the first minute, each next one three
// minutes or more after the last; the rest are turned down, and the game sees no difference.
TEST_F(HostManners, AdvertsAreSpacedOverASession) {
    start();
    const std::vector<double> arrivals = {10, 70, 100, 130, 200, 250, 260, 440};
    for (double at : arrivals) {
        h_->advance(at - h_->time());
        ASSERT_TRUE(h_->run_scene("level_screen"));
        h_->frames(2);
        if (desktop_host::current_screen() == "ad") close_advert();
        EXPECT_EQ(desktop_host::current_screen(), "");
    }
    EXPECT_EQ(h_->count("host", "method", "showFullAd"), arrivals.size());
    const std::vector<double> ads = opened("ad");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_NEAR(ads[0], 70, 0.1);
    EXPECT_NEAR(ads[1], 250, 0.1);
    EXPECT_NEAR(ads[2], 440, 0.1);
    for (size_t i = 1; i < ads.size(); ++i) EXPECT_GE(ads[i] - ads[i - 1], 180.0);
    std::vector<std::string> why;
    for (const auto& e : h_->events("host_declined")) why.push_back(e["why"].as_string());
    EXPECT_EQ(why,
              (std::vector<std::string>{"first minute", "too soon", "too soon", "too soon", "too soon"}));
}

// The end of an activity cheers; the advert (face spa, on half of the completions) and the rating
// prompt wait until the cheering has played, then come one after the other.
TEST_F(HostManners, NothingOpensOverTheCheering) {
    struct Case {
        const char* scene;
        bool advert;
    };
    for (const Case c : {Case{"HairSpa", false}, Case{"spa_screen_playarea", true}}) {
        SCOPED_TRACE(c.scene);
        // The face spa asks for its advert on half of the seeds: take the first that does.
        for (uint64_t seed = 1; seed < 20; ++seed) {
            start(seed);
            h_->advance(61);  // past the first minute, when adverts may show
            ASSERT_TRUE(h_->run_scene(c.scene));
            h_->advance(1);
            h_->clear_trace();
            if (auto* hair = scene_layer<HairSpa>()) hair->ComleteView(0);
            if (auto* face = scene_layer<spa_screen_playarea>()) face->ComleteView(0);
            if (!c.advert || h_->count("host", "method", "showFullAd") == 1) break;
        }
        EXPECT_EQ(h_->count("host", "method", "showFullAd"), c.advert ? 1u : 0u);
        EXPECT_EQ(h_->count("host", "method", "RateUS_PopUp"), 1u);
        ASSERT_EQ(h_->count("sound", "file", "cheering.mp3"), 1u);
        double cheer = 0;
        for (const auto& e : h_->events("sound"))
            if (e["file"].as_string() == "cheering.mp3") cheer = e.t;
        const double length = engine::Audio::get().effect_length("cheering.mp3");
        ASSERT_GT(length, 1.0);

        // Nothing opens while it plays.
        while (h_->time() < cheer + length - 1.0 / 60) {
            h_->frames(1);
            ASSERT_EQ(desktop_host::current_screen(), "")
                << "at " << h_->time() - cheer << " s into the cheering";
        }
        h_->frames(2);
        if (c.advert) {
            ASSERT_EQ(desktop_host::current_screen(), "ad");
            close_advert();
            h_->frames(1);
        }
        EXPECT_EQ(desktop_host::current_screen(), "gate");
        std::vector<std::string> order;
        for (const auto& e : h_->events("host_screen")) {
            if (!e["open"].as_bool()) continue;
            EXPECT_GE(e.t, cheer + length - 1e-9) << e["screen"].as_string();
            order.push_back(e["screen"].as_string());
        }
        const std::vector<std::string> want =
            c.advert ? std::vector<std::string>{"ad", "gate"} : std::vector<std::string>{"gate"};
        EXPECT_EQ(order, want);
    }
}

// The child's own back key is answered during the cheering; the rating prompt still waits for
// its end.
TEST_F(HostManners, TheBackKeysDialogOpensDuringTheCheering) {
    start();
    ASSERT_TRUE(h_->run_scene("HairSpa"));
    h_->advance(2);
    scene_layer<HairSpa>()->ComleteView(0);
    const double length = engine::Audio::get().effect_length("cheering.mp3");
    h_->advance(0.5);
    h_->key_back();
    h_->frames(1);
    ASSERT_EQ(desktop_host::current_screen(), "keyback");
    ASSERT_TRUE(desktop_host::press("Stay"));
    h_->frames(1);
    EXPECT_EQ(desktop_host::current_screen(), "");
    h_->advance(length - 0.5);
    EXPECT_EQ(desktop_host::current_screen(), "gate");
}

}  // namespace
