/*
 * Plays the main menu on the fixture's simulated clock: the zoom-in, the idle animation, the
 * parked buttons and the Play button. A test starts the scene, runs time to a chosen moment, taps
 * or presses back, then reads the layer's public nodes or the trace of sounds, host calls and
 * scenes. Taps are given in design points, and several tests depend on these being matched against
 * the unscaled layout and not against the picture as drawn.
 */
#include "app/game_state.h"
#include "engine/jni.h"
#include "menus/HelloWorld.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {
class MainMenuTest : public MenusTest {
  protected:
    // Null as soon as another layer runs, as after Play has opened the selection, so read the menu
    // before leaving it.
    HelloWorld* menu() const { return layer_as<HelloWorld>(); }
    // Where the Play button stands in the unscaled layout.
    static constexpr engine::Vec2 kPlay{100.743774f, 495.036072f};
};
}  // namespace

TEST_F(MainMenuTest, FirstSecondZoomsInWithTheBackKeyOff) {
    start(HelloWorld::createScene());
    EXPECT_FLOAT_EQ(menu()->scale_x(), 2.0f);
    run(0.25);
    EXPECT_GT(menu()->scale_x(), 1.0f);
    EXPECT_LT(menu()->scale_x(), 2.0f);
    run(0.3);
    EXPECT_FLOAT_EQ(menu()->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(menu()->scale_y(), 1.0f);

    back_key();  // about 0.57 s
    EXPECT_TRUE(host_calls("extiDialog").empty());
    // Counts from the scene's start, whatever the earlier frames added up to: at about 0.57 s this
    // runs some 0.43 s more and one frame, just past the first second.
    run(1.0 - now() + kFrame);
    back_key();
    EXPECT_EQ(host_calls("extiDialog").size(), 1u);
}

TEST_F(MainMenuTest, CharacterBlinksForOneFrameOfElevenAndButtonsPulse) {
    start(HelloWorld::createScene());
    HelloWorld* m = menu();
    struct Probe {
        double t;
        const char* picture;
    };
    // The closed-eye probes lie 2.2 s apart, one whole cycle of eleven 0.2 s frames; 1.9 and 2.3
    // fall on either side of the first blink.
    for (Probe p : {Probe{1.9, "Character_Normal1.png"}, Probe{2.1, "Character-1-Eye-Close.png"},
                    Probe{2.3, "Character_Normal1.png"}, Probe{4.3, "Character-1-Eye-Close.png"}}) {
        run(p.t - now());
        EXPECT_EQ(m->character->picture(), p.picture) << "at " << p.t;
    }
    EXPECT_FLOAT_EQ(m->character->scale_x(), 0.8f);

    // The Play button breathes between 0.9 and 1.0 every 1.4 s; the title rocks by 3 degrees.
    run(5.6 + 0.7 - now());
    // 6.3 s is four and a half periods of 1.4 s, the small end of the pulse; 0.7 s later, at 7.0
    // s, five periods are complete and the button is full size.
    EXPECT_NEAR(m->play_button->scale_x(), 0.9f, 0.01f);
    run(0.7);
    EXPECT_NEAR(m->play_button->scale_x(), 1.0f, 0.01f);
    EXPECT_LE(std::abs(m->title->rotation()), 3.0f + 1e-3f);
}

TEST_F(MainMenuTest, OffScreenButtonsAreBuiltButCannotBeReached) {
    start(HelloWorld::createScene());
    run(1.5);
    EXPECT_FLOAT_EQ(menu()->video_button->position_x(), 1000000.0f);
    EXPECT_FLOAT_EQ(menu()->language_button->position_x(), 1000000.0f);
    EXPECT_FLOAT_EQ(menu()->video_button->position_y(), 330.0f);
    // x 767 is the right edge of the 768-wide design, as near as a tap can get to buttons parked
    // at 1000000; 330 is the video button's own height.
    for (float y : {200.0f, 330.0f}) tap(767, y);
    EXPECT_TRUE(host_calls("displayVideoAds").empty());
    EXPECT_TRUE(events("sound").empty());
    EXPECT_EQ(menu()->children().size(), 7u);  // no popup was added
}

TEST_F(MainMenuTest, PlayOpensTheActivitySelectionAndATapBesideItDoesNothing) {
    start(HelloWorld::createScene());
    run(1.0);
    // Play keeps pulsing, so its box is taken right before the taps, which land 4 units outside
    // its right and top edges.
    const engine::Rect box = menu()->play_button->bounding_box();
    tap(box.max_x() + 4, box.mid_y());
    tap(box.mid_x(), box.max_y() + 4);
    EXPECT_EQ(sounds("play_btn.mp3"), 0);
    EXPECT_EQ(scenes().size(), 1u);

    tap(kPlay);
    EXPECT_EQ(sounds("play_btn.mp3"), 1);
    EXPECT_EQ(scenes().back(), "level_screen");
}

TEST_F(MainMenuTest, TapsCountWhereButtonsStandInTheUnscaledLayout) {
    // While the menu is still at about double size the Play picture is drawn far from kPlay, yet
    // a tap at kPlay is the one that opens the selection.
    start(HelloWorld::createScene());
    frames(3);
    // Guards the premise: had the zoom already ended, drawn and unscaled positions would agree and
    // the tap would prove nothing.
    ASSERT_GT(menu()->scale_x(), 1.5f);
    tap(kPlay);
    EXPECT_EQ(scenes().back(), "level_screen");
}

TEST_F(MainMenuTest, SqueezedMenuKeepsItsTopEdgeAndItsUnscaledHitTests) {
    int asked = 0;
    engine::jni::register_method(HostActivityClassName, "getScaleLevel", "()F",
                                 [&asked](const std::vector<engine::jni::Value>&) {
                                     // Calls one to four answer 1.0 and the fifth onwards 0.9, so
                                     // the squeeze shows up only if the menu goes on asking after
                                     // its start.
                                     return engine::jni::Value(++asked < 5 ? 1.0f : 0.9f);
                                 });
    start(HelloWorld::createScene());
    run(1.0);
    // The squeeze waited for the zoom-in to end.
    EXPECT_FLOAT_EQ(menu()->scale_y(), 0.9f);
    EXPECT_FLOAT_EQ(menu()->scale_x(), 1.0f);
    // Shrinking to 0.9 about the centre would drop the top edge to 512 + 512 × 0.9 = 972.8;
    // staying at 1024 shows that the squeeze is taken from the bottom.
    EXPECT_NEAR(menu()->convert_to_world_space(engine::Vec2(384, 1024)).y, 1024, 1e-3);
    tap(kPlay);
    EXPECT_EQ(scenes().back(), "level_screen");
}
