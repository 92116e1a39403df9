// The headless walk-through script (scripts/menus_demo.txt) played from launch: the trace and the
// node dumps it produces.
#include <fstream>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/game_state.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {

class WalkthroughTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }
};

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Node lines of the dump taken at time t (every dump line carries the dump's time).
std::vector<engine::TraceEvent> dump_at(const gp::Harness& h, double t) {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : h.events("node"))
        if (std::abs(e.t - t) < 1e-6) out.push_back(e);
    return out;
}

// The menu holding the item with this picture: the nearest line before it one level up.
const engine::TraceEvent* menu_of(const std::vector<engine::TraceEvent>& dump, const char* picture) {
    for (size_t i = 0; i < dump.size(); ++i) {
        if (dump[i]["picture"].is_string() && dump[i]["picture"].as_string() == picture) {
            for (size_t j = i; j-- > 0;)
                if (dump[j]["depth"].as_int() == dump[i]["depth"].as_int() - 1) return &dump[j];
        }
    }
    return nullptr;
}

const engine::TraceEvent* first_of_type(const std::vector<engine::TraceEvent>& dump, const char* type) {
    for (const auto& e : dump)
        if (e["type"].as_string() == type) return &e;
    return nullptr;
}

}  // namespace

TEST_F(WalkthroughTest, LaunchToMainMenuPlayPagingAndSoundOff) {
    gp::Harness h;
    engine::ViewOptions view;
    view.headless = true;
    h.launch([&view] { return app::AppDelegate::applicationDidFinishLaunching(view); });
    std::string error;
    ASSERT_TRUE(h.script(read_file(GP_MENUS_DEMO_SCRIPT), &error)) << error;

    std::vector<std::pair<double, std::string>> scenes;
    for (const auto& e : h.events("scene")) scenes.emplace_back(e.t, e["class"].as_string());
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].second, "Loading_Screen");
    EXPECT_EQ(scenes[1].second, "HelloWorld");
    EXPECT_NEAR(scenes[1].first, 10.0, 2 * kFrame);
    EXPECT_EQ(scenes[2].second, "level_screen");
    EXPECT_NEAR(scenes[2].first, 11.5, 3 * kFrame);
    EXPECT_EQ(scenes[3].second, "HelloWorld");
    EXPECT_EQ(scenes.size(), 4u);

    // Play, twelve page turns, home; then the panel's tap and the sound button's tap.
    int clicks = 0, taps = 0, play = 0;
    for (const auto& e : h.events("sound")) {
        const std::string f = e["file"].as_string();
        clicks += f == "click.mp3";
        taps += f == "tap_sound.mp3";
        play += f == "play_btn.mp3";
    }
    EXPECT_EQ(play, 1);
    EXPECT_EQ(clicks, 13);
    EXPECT_EQ(taps, 2);
    const engine::TraceEvent volume = h.last("volume");
    EXPECT_EQ(volume["music"].as_double(), 0.0);
    EXPECT_EQ(volume["effects"].as_double(), 0.0);
    EXPECT_FALSE(is_music_on);

    int full_ads = 0;
    for (const auto& e : h.events("host")) full_ads += e["method"].as_string() == "showFullAd";
    EXPECT_EQ(full_ads, 1);

    // Page 6: the strip is six pages left, Next is off screen, Previous on it.
    const auto page6 = dump_at(h, 16.8);
    ASSERT_FALSE(page6.empty());
    const auto* strip = first_of_type(page6, "ColorLayer");
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->operator[]("x").as_double(), -4608, 1e-2);
    ASSERT_NE(menu_of(page6, "Next-Button.png"), nullptr);
    EXPECT_EQ((*menu_of(page6, "Next-Button.png"))["x"].as_double(), 1200);
    EXPECT_EQ((*menu_of(page6, "Previous-Button.png"))["x"].as_double(), 70);

    // Back on page 0: only Next on screen.
    const auto page0 = dump_at(h, 21.2);
    ASSERT_FALSE(page0.empty());
    EXPECT_NEAR((*first_of_type(page0, "ColorLayer"))["x"].as_double(), 0, 1e-2);
    EXPECT_EQ((*menu_of(page0, "Next-Button.png"))["x"].as_double(), 700);
    EXPECT_EQ((*menu_of(page0, "Previous-Button.png"))["x"].as_double(), -200);

    // Every scene left behind was released with all it built: only the running tree is alive.
    int64_t in_tree = 0;
    h.find([&in_tree](engine::Node&) {
        ++in_tree;
        return false;
    });
    EXPECT_EQ(gp::Harness::live_nodes(), in_tree);

    // The main menu at the end: panel fanned out to the left, sound button showing "off".
    const auto last = dump_at(h, 25.5);
    ASSERT_FALSE(last.empty());
    const char* row[] = {"Setting-Button.png", "Rate-Us.png", "Sound-Off.png", "main_Share-Button.png",
                         "More.png"};
    const double xs[] = {700, 580, 460, 340, 220};
    for (int i = 0; i < 5; ++i) {
        const auto* m = menu_of(last, row[i]);
        ASSERT_NE(m, nullptr) << row[i];
        EXPECT_NEAR((*m)["x"].as_double(), xs[i], 1e-2) << row[i];
        EXPECT_NEAR((*m)["y"].as_double(), 200, 1e-2) << row[i];
    }
}
