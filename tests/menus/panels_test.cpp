/*
 * Checks the fold-out settings panels of the main menu and of an activity: where their buttons
 * travel, what a tap does, and how the sound choice outlives a scene. A test finds the panel among
 * the running layer's children, opens it by a tap or by calling panel_clicked, and lets simulated
 * time finish the move before reading positions. The panel keeps two parallel lists: menus carry
 * the positions, items carry picture, scale and rotation, and index 0 is the settings button.
 * After an accepted tap the buttons are deaf for a second, so the waits between taps are longer
 * than that.
 */
#include "app/game_state.h"
#include "engine/audio.h"
#include "menus/Baby_setting_panel.h"
#include "menus/HelloWorld.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {

class PanelsTest : public MenusTest {
  protected:
    template <class P>
    P* find_panel() const {
        // Looks at direct children and returns the first match; asking for the base class finds
        // either kind of panel.
        for (engine::Node* n : layer()->children())
            if (auto* p = dynamic_cast<P*>(n)) return p;
        return nullptr;
    }
    static std::vector<float> xs(const menus::SettingPanelBase* p) {
        std::vector<float> out;
        for (engine::Menu* m : p->menus) out.push_back(m->position_x());
        return out;
    }
    static std::vector<float> ys(const menus::SettingPanelBase* p) {
        std::vector<float> out;
        for (engine::Menu* m : p->menus) out.push_back(m->position_y());
        return out;
    }
    static void expect_row(const std::vector<float>& got, const std::vector<float>& want) {
        // Stops here on a size mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-2) << "button " << i;
    }
    // The last volumes the audio engine was given.
    std::pair<double, double> last_volumes() const {
        const auto v = events("volume");
        // -1 is no real volume, so a missing event cannot pass for sound off.
        if (v.empty()) return {-1, -1};
        return {v.back()["music"].as_double(), v.back()["effects"].as_double()};
    }
};

}  // namespace

TEST_F(PanelsTest, MainMenuPanelFoldsOutToTheLeftAndBackIn) {
    start(HelloWorld::createScene());
    run(1.0);
    auto* panel = find_panel<Baby_setting_panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->local_z_order(), 5);
    EXPECT_EQ(panel->layout_number, 4);
    expect_row(xs(panel), {700, 700, 700, 700, 700});
    EXPECT_EQ(panel->items[1]->picture(), "Rate-Us.png");

    tap(700, 200);  // the settings button lies on top of the stack
    EXPECT_TRUE(panel->open);
    EXPECT_EQ(sounds("tap_sound.mp3"), 1);
    // Long enough for the buttons to arrive and for the one-second tap lock to run out, so the
    // closing tap below is accepted.
    run(1.4);
    // settings, rate, sound, share, more games
    expect_row(xs(panel), {700, 580, 460, 340, 220});
    expect_row(ys(panel), {200, 200, 200, 200, 200});

    tap(700, 200);
    EXPECT_FALSE(panel->open);
    run(1.4);
    expect_row(xs(panel), {700, 700, 700, 700, 700});
}

TEST_F(PanelsTest, ActivityPanelFoldsOutToTheRightTurningItsSettingsButton) {
    start("Setting_Playarea");
    frames(1);
    // The class keyword makes the compiler take the type even where a variable or function of the
    // same name is in scope.
    auto* panel = find_panel<class Setting_Playarea>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layout_number, 3);
    expect_row(xs(panel), {60, 60, 60, 60, 60});
    expect_row(ys(panel), {960, 960, 960, 960, 960});
    EXPECT_EQ(panel->items[1]->picture(), "Menu-Button.png");
    EXPECT_NEAR(panel->items[0]->scale_x(), 1.9f, 1e-4);

    tap(60, 960);
    // The turn is complete at 0.6 s, before the row is checked at 1.4 s.
    run(0.6);
    EXPECT_NEAR(panel->items[0]->rotation(), 180, 1e-2);
    run(0.8);
    expect_row(xs(panel), {60, 180, 300, 420, 540});
    expect_row(ys(panel), {960, 960, 960, 960, 960});
}

TEST_F(PanelsTest, FoldOutOffsetsByLayoutNumber) {
    using P = menus::SettingPanelBase;
    struct Case {
        int layout;
        engine::Vec2 offset_of_3;
    };
    // Buttons stand 120 apart, so index 3 travels 3 × 120 = 360: down for layout 1, up for 2,
    // right for 3 and left for 4. Index 0 has no offset, which keeps the settings button in place.
    for (Case c : {Case{1, {0, -360}}, Case{2, {0, 360}}, Case{3, {360, 0}}, Case{4, {-360, 0}}}) {
        EXPECT_EQ(P::fold_offset(c.layout, 3), c.offset_of_3) << c.layout;
        EXPECT_EQ(P::fold_offset(c.layout, 0), engine::Vec2(0, 0));
    }
}

TEST_F(PanelsTest, AnOwnerMayChangeTheDirectionAfterCreation) {
    start("Setting_Playarea");
    frames(1);
    auto* panel = find_panel<class Setting_Playarea>();
    // Works because the direction is read when the panel folds, not when it is created. The last
    // button ends at 960 - 4 × 120 = 480.
    panel->layout_number = 1;
    panel->panel_clicked(panel->settings_button());
    run(1.4);
    expect_row(xs(panel), {60, 60, 60, 60, 60});
    expect_row(ys(panel), {960, 840, 720, 600, 480});
}

TEST_F(PanelsTest, ASecondTapWithinOneSecondIsIgnored) {
    start("Setting_Playarea");
    frames(1);
    auto* panel = find_panel<class Setting_Playarea>();
    tap(60, 960);
    run(0.5);
    tap(60, 960);
    EXPECT_TRUE(panel->open);
    EXPECT_EQ(sounds("tap_sound.mp3"), 1);
    // Together with the frames the taps themselves take, this passes one second since the first
    // tap. It is only about half a second since the ignored one, so an ignored tap does not start
    // the lock again.
    run(0.5);
    tap(60, 960);  // a second after the first: taken
    EXPECT_FALSE(panel->open);
    EXPECT_EQ(sounds("tap_sound.mp3"), 2);
}

TEST_F(PanelsTest, CallingPanelClickedFromCodeFoldsAnOpenPanelIn) {
    start("Setting_Playarea");
    frames(1);
    auto* panel = find_panel<class Setting_Playarea>();
    panel->panel_clicked(panel->settings_button());
    EXPECT_TRUE(panel->open);
    run(1.4);
    // Even while the buttons are still deaf from that call, code can fold the panel in.
    panel->panel_clicked(panel->settings_button());
    run(0.2);
    // Reverses the fold-in after 0.2 s, with the buttons still on their way.
    panel->panel_clicked(panel->settings_button());
    EXPECT_TRUE(panel->open);
    run(1.4);
    // The interrupted move must leave no drift: the buttons reach the same row as after an
    // undisturbed fold-out.
    expect_row(xs(panel), {60, 180, 300, 420, 540});
    panel->panel_clicked(panel->settings_button());
    EXPECT_FALSE(panel->open);
    run(1.4);
    expect_row(xs(panel), {60, 60, 60, 60, 60});
}

TEST_F(PanelsTest, SoundOffHoldsAcrossScenesAndIsAppliedByEveryNewPanel) {
    start("Setting_Playarea");
    frames(1);
    auto* panel = find_panel<class Setting_Playarea>();
    // Sound on means music at half volume and effects at full.
    EXPECT_EQ(last_volumes(), std::make_pair(0.5, 1.0));  // sound on at creation
    tap(60, 960);
    run(1.5);
    tap(300, 960);  // sound
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(panel->items[2]->picture(), "Sound-Off.png");
    EXPECT_EQ(last_volumes(), std::make_pair(0.0, 0.0));
    // Asks the audio engine itself as well, since the trace shows what was requested and not what
    // is in force.
    EXPECT_FLOAT_EQ(engine::Audio::get().music_volume(), 0.0f);

    // Through the menu button to the selection, then into a fresh panel.
    run(1.1);
    tap(180, 960);
    run(0.6);
    EXPECT_EQ(scenes().back(), "level_screen");
    // From here last_volumes can see only what the fresh panel sends, not the zeros from the tap
    // above.
    clear_trace();
    // A bare layer stands in for an activity, with the panel as its direct child because
    // find_panel looks no deeper. The volumes must therefore come from the panel alone.
    engine::Director::get().replace_scene(engine::Scene::create_with([] {
        auto* l = engine::Layer::create();
        l->add_child(Setting_Playarea::create(), 5);
        return l;
    }()));
    frames(1);
    auto* fresh = find_panel<class Setting_Playarea>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->items[2]->picture(), "Sound-Off.png");
    EXPECT_EQ(last_volumes(), std::make_pair(0.0, 0.0));
    EXPECT_FLOAT_EQ(engine::Audio::get().effects_volume(), 0.0f);

    // And on again: both volumes back, with the tap sound heard.
    tap(60, 960);
    run(1.5);
    tap(300, 960);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(fresh->items[2]->picture(), "Sound-On.png");
    EXPECT_EQ(last_volumes(), std::make_pair(0.5, 1.0));
}

TEST_F(PanelsTest, MainMenuButtonsCallTheHost) {
    start(HelloWorld::createScene());
    run(1.0);
    tap(700, 200);
    run(1.5);
    struct Case {
        float x;
        const char* method;
    };
    // Buttons 1, 3 and 4 sit at 700 - 120 × index. The 1.1 s after a tap outlasts the lock,
    // without which the next one would be ignored.
    for (Case c : {Case{580, "rateUs"}, Case{340, "shareApp"}, Case{220, "moreGames"}}) {
        tap(c.x, 200);
        EXPECT_EQ(host_calls(c.method).size(), 1u) << c.method;
        run(1.1);
    }
    // Share plays the tap sound twice on the main menu's panel.
    EXPECT_EQ(sounds("tap_sound.mp3"), 1 + 1 + 2 + 1);
    // None of the three host buttons leaves the menu.
    EXPECT_EQ(scenes().size(), 1u);
}

TEST_F(PanelsTest, MenuButtonReturnsToTheSelectionHalfASecondLater) {
    start("Setting_Playarea");
    frames(1);
    tap(60, 960);
    run(1.5);
    clear_trace();
    // Taken before the tap, whose own frames delay the callback a little; the three-frame
    // tolerance below absorbs that.
    const double t0 = now();
    tap(180, 960);
    EXPECT_TRUE(scenes().empty());
    run(0.6);
    ASSERT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    EXPECT_NEAR(events("scene")[0].t - t0, 0.5, 3 * kFrame);
}

TEST_F(PanelsTest, ActivityGlobalIsClearedWhenItsPanelIsReleased) {
    start("Setting_Playarea");
    frames(1);
    // The test sets this global by hand, as no activity owns the panel here. The panel must clear
    // it on release, or it would point at freed memory.
    Setting_HairSpa = find_panel<class Setting_Playarea>();
    ASSERT_NE(Setting_HairSpa, nullptr);
    engine::Director::get().replace_scene(level_screen::createScene());
    frames(2);
    EXPECT_EQ(Setting_HairSpa, nullptr);
}

TEST_F(PanelsTest, ButtonsPulseAsTheyAreTapped) {
    struct Probe {
        double t;  // seconds after the tap's callback
        float scale;
    };
    struct Case {
        const char* name;
        bool main_menu;
        engine::Vec2 button;
        int index;
        std::vector<Probe> probes;
    };
    // Index is the button's place in items, and its x follows from it: 700 - 2 × 120 = 460 on the
    // main menu, 60 + 2 × 120 = 300 in an activity. The same button pulses differently on the two
    // panels, so both are listed.
    const Case cases[] = {
        {"main menu sound", true, {460, 200}, 2, {{0.3, 0.5f}, {0.6, 1.2f}, {0.9, 1.0f}}},
        {"main menu rate", true, {580, 200}, 1, {{0.3, 0.5f}, {0.6, 1.2f}, {0.9, 1.0f}}},
        {"main menu share", true, {340, 200}, 3, {{0.2, 0.5f}, {0.4, 1.0f}}},
        {"activity sound does not pulse", false, {300, 960}, 2, {{0.15, 1.0f}, {0.3, 1.0f}, {0.6, 1.0f}}},
        {"activity more games", false, {540, 960}, 4, {{0.3, 0.5f}, {0.6, 1.0f}, {0.9, 1.0f}}},
        {"activity share", false, {420, 960}, 3, {{0.2, 0.5f}, {0.4, 1.0f}}},
        {"activity menu", false, {180, 960}, 1, {{0.2, 0.9f}, {0.4, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One harness serves all the cases, so without this the sound switched off in the first
        // would carry over into the later ones.
        reset_game_state();
        if (c.main_menu) {
            start(HelloWorld::createScene());
            run(1.0);
        } else {
            start("Setting_Playarea");
            frames(1);
        }
        const engine::Vec2 home = c.main_menu ? engine::Vec2(700, 200) : engine::Vec2(60, 960);
        menus::SettingPanelBase* panel = find_panel<menus::SettingPanelBase>();
        ASSERT_NE(panel, nullptr);
        tap(home);
        run(1.5);
        const double t0 = now() + kFrame;  // the callback runs on the frame the finger lifts
        tap(c.button);
        for (const Probe& p : c.probes) {
            // Probe times count from the callback, so the wait is the remaining difference; a case
            // must list its probes in rising order.
            run(t0 + p.t - now());
            // The tolerance allows for a probe landing a frame away from the exact end of a scale
            // step.
            EXPECT_NEAR(panel->items[c.index]->scale_x(), p.scale, 0.05) << "at " << p.t;
        }
    }
}
