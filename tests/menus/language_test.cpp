#include "app/game_state.h"
#include "engine/store.h"
#include "menus/HelloWorld.h"
#include "menus/LanguageSelection.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {
class LanguageTest : public MenusTest {
  protected:
    // The popup as the game would show it: over a main menu (started by its class name).
    void open_popup() {
        start("LanguageSelection");
        frames(1);
        ASSERT_NE(popup(), nullptr);
    }
    LanguageSelection* popup() const {
        for (engine::Node* n : layer()->children())
            if (auto* p = dynamic_cast<LanguageSelection*>(n)) return p;
        return nullptr;
    }
    int stored_language() const { return engine::Store::get().get_int("set_language", 0); }
};
}  // namespace

TEST_F(LanguageTest, ButtonsAppearAfterOneSecondAndTheCloseButtonSlidesIn) {
    open_popup();
    LanguageSelection* p = popup();
    EXPECT_EQ(p->local_z_order(), 5000);
    EXPECT_FALSE(p->language_menu[0]->is_visible());
    EXPECT_FALSE(p->close_menu->is_visible());
    run(0.5);
    EXPECT_NEAR(p->close_menu->position_x(), 0, 30);  // half way from -670 to 670
    EXPECT_NEAR(p->popup->position_x(), 384 - 250, 30);
    run(1.1 - now());
    for (engine::Menu* m : p->language_menu) EXPECT_TRUE(m->is_visible());
    EXPECT_FLOAT_EQ(p->close_menu->position_x(), 670);
    EXPECT_FALSE(p->close_menu->is_visible());
    EXPECT_FLOAT_EQ(p->popup->position_x(), 384);
    run(2.1 - now());
    EXPECT_TRUE(p->close_menu->is_visible());
    // Grid and pictures: tag k shows "Language_<k+1>.png".
    EXPECT_EQ(p->language_item[10]->picture(), "Language_11.png");
    EXPECT_EQ(p->language_item[10]->tag(), 10);
    EXPECT_FLOAT_EQ(p->language_menu[9]->position_x(), 180);
    EXPECT_FLOAT_EQ(p->language_menu[9]->position_y(), 235);
}

TEST_F(LanguageTest, TapsOutsideTheButtonsDoNothingAndReachNothingBeneath) {
    open_popup();
    // During the first second the buttons are hidden: a tap on one reaches only the background.
    tap(180, 570);
    EXPECT_EQ(stored_language(), 0);
    run(2.5);
    // The main menu's Play button and settings panel lie under the dark background.
    tap(100.743774f, 495.036072f);
    tap(700, 200);
    tap(20, 1000);
    EXPECT_TRUE(events("sound").empty());
    EXPECT_EQ(scenes().size(), 1u);
    EXPECT_EQ(stored_language(), 0);
}

TEST_F(LanguageTest, ChoosingTheFourthLanguageStoresFourAndShowsAFreshMainMenu) {
    open_popup();
    run(1.5);
    tap(180, 570);  // tag 3
    EXPECT_EQ(stored_language(), 4);
    EXPECT_TRUE(events("sound").empty());
    ASSERT_EQ(scenes(), (std::vector<std::string>{"HelloWorld", "HelloWorld"}));
    // The new menu zooms in again and has no popup.
    EXPECT_GT(layer()->scale_x(), 1.5f);
    EXPECT_EQ(popup(), nullptr);
    // Kept on disk: a store reopened from the file reads it back.
    engine::Store reopened(engine::Store::get().path());
    EXPECT_EQ(reopened.get_int("set_language", 0), 4);
}

TEST_F(LanguageTest, AfterCloseTheMainMenuWorksAgain) {
    open_popup();
    run(2.5);
    tap(670, 830);  // the close button hangs below its point
    EXPECT_EQ(sounds("click.mp3"), 1);
    LanguageSelection* p = popup();
    ASSERT_NE(p, nullptr);  // still attached, far away
    EXPECT_FLOAT_EQ(p->position_x(), 564654592.0f);

    tap(700, 200);  // the settings panel folds out
    EXPECT_EQ(sounds("tap_sound.mp3"), 1);
    tap(100.743774f, 495.036072f);
    EXPECT_EQ(scenes().back(), "level_screen");
    EXPECT_EQ(stored_language(), 0);
}

TEST_F(LanguageTest, TheMainMenuBackKeyStillWorksUnderThePopup) {
    open_popup();
    run(1.1);
    back_key();
    EXPECT_EQ(host_calls("extiDialog").size(), 1u);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(scenes().size(), 1u);
}
