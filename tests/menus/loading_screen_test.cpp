#include "menus/Loading_Screen.h"

#include "app/game_state.h"
#include "engine/jni.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {
class LoadingScreenTest : public MenusTest {};
}  // namespace

TEST_F(LoadingScreenTest, CloudsDriftLoadingPictureGrowsAndTheMainMenuFollowsAtTenSeconds) {
    start(Loading_Screen::createScene());
    auto* ls = layer_as<Loading_Screen>();
    ASSERT_NE(ls, nullptr);

    frames(1);
    EXPECT_EQ(ls->loading->scale_x(), 0.0f);
    EXPECT_EQ(ls->loading->picture(), "Loading-1.png");

    run(6.0 - now());
    // Half way along 12 s: cloud 1 and 3 from 1000 towards -200, cloud 2 from -384 to 850.
    EXPECT_NEAR(ls->cloud[0]->position_x(), 400, 2);
    EXPECT_NEAR(ls->cloud[1]->position_x(), 233, 2);
    EXPECT_NEAR(ls->cloud[2]->position_y(), 950, 1e-3);
    EXPECT_FLOAT_EQ(ls->loading->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(ls->loading->scale_y(), 1.0f);

    ASSERT_EQ(scenes(), std::vector<std::string>{"Loading_Screen"});
    run(10.0 - now() + 2 * kFrame);
    ASSERT_EQ(scenes(), (std::vector<std::string>{"Loading_Screen", "HelloWorld"}));
    EXPECT_NEAR(events("scene").back().t, 10.0, 2 * kFrame);
}

TEST_F(LoadingScreenTest, LoadingPictureWaitsThreeSecondsThenGrowsWhileItsFramesTurn) {
    start(Loading_Screen::createScene());
    auto* ls = layer_as<Loading_Screen>();
    struct Probe {
        double t;
        float scale;
        const char* picture;  // frames of 0.5 s: 1, 2, 3, 4, 1, ...
    };
    const Probe probes[] = {
        {0.25, 0.0f, "Loading-1.png"}, {0.75, 0.0f, "Loading-2.png"},  {1.75, 0.0f, "Loading-4.png"},
        {2.9, 0.0f, "Loading-2.png"},  {4.6, 0.533f, "Loading-2.png"}, {5.25, 0.75f, "Loading-3.png"},
        {7.2, 1.0f, "Loading-3.png"},
    };
    for (const Probe& p : probes) {
        run(p.t - now());
        EXPECT_NEAR(ls->loading->scale_x(), p.scale, 0.02) << "at " << p.t;
        EXPECT_EQ(ls->loading->picture(), p.picture) << "at " << p.t;
    }
}

TEST_F(LoadingScreenTest, CloudsJumpBackEveryTwelvePointOneSeconds) {
    start(Loading_Screen::createScene());
    auto* ls = layer_as<Loading_Screen>();
    ls->unschedule("Replace_scene");  // keep the screen up long enough to see a full loop
    run(12.05);
    EXPECT_FALSE(ls->cloud[0]->is_visible());  // on its way back, hidden
    // Half way through the second drift: a loop of 12.1 s (a loop of 12 s would be 10 units on).
    run(12.1 + 6.0 - now());
    EXPECT_TRUE(ls->cloud[0]->is_visible());
    EXPECT_NEAR(ls->cloud[0]->position_x(), 400, 4);
    EXPECT_NEAR(ls->cloud[1]->position_x(), 233, 4);
    EXPECT_NEAR(ls->cloud[2]->position_x(), 400, 4);
    // Just after the second jump back.
    run(24.2 + 0.05 - now());
    EXPECT_NEAR(ls->cloud[0]->position_x(), 995, 4);
    EXPECT_NEAR(ls->cloud[1]->position_x(), -384 + 5.1, 4);
}

TEST_F(LoadingScreenTest, TapsDoNothingAndTheBackKeyAsksForTheExitDialog) {
    start(Loading_Screen::createScene());
    frames(2);
    for (engine::Vec2 p : {engine::Vec2(384, 480), engine::Vec2(10, 10), engine::Vec2(700, 200)}) tap(p);
    EXPECT_TRUE(events("sound").empty());
    EXPECT_EQ(scenes().size(), 1u);

    back_key();
    EXPECT_EQ(host_calls("extiDialog").size(), 1u);
    // A key other than back does nothing.
    engine::Input::get().key_press(engine::KeyCode::Other);
    frames(1);
    EXPECT_EQ(host_calls("extiDialog").size(), 1u);
    // The host did not end the app: the main menu still comes at 10 s.
    run(10.1 - now());
    EXPECT_EQ(scenes().back(), "HelloWorld");
}

TEST_F(LoadingScreenTest, TheMainMenuComesAtTenSecondsWhateverTheHostAnswersForTheViewScale) {
    engine::jni::register_method(
        HostActivityClassName, "getScaleLevel", "()F",
        [](const std::vector<engine::jni::Value>&) { return engine::jni::Value(0.9f); });
    start(Loading_Screen::createScene());
    run(1.0);
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    EXPECT_FLOAT_EQ(layer()->scale_y(), 0.9f);
    run(10.1 - now());
    EXPECT_EQ(scenes().back(), "HelloWorld");
}
