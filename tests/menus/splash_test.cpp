/*
 * Tests the splash screen, which probes a web address and chooses its next step by the answer. A
 * loopback server or a refusing address plays the network, so two clocks are involved: the answer
 * arrives in real time, while the splash's delays run in simulated frames. Tests therefore wait
 * for the answer first and measure everything else from the simulated moment it was handled. The
 * probe address and ad_load_var are shared state and have to be set before the scene starts.
 */
#include <chrono>
#include <thread>

#include "app/game_state.h"
#include "engine/http.h"
#include "engine/progress_timer.h"
#include "loopback_server.h"
#include "menus/adload.h"
#include "menus_fixture.h"

using namespace menustest;

namespace {

class SplashTest : public MenusTest {
  protected:
    void TearDown() override {
        // The probe address is static and would otherwise carry this test's server over to the
        // next test.
        adload::set_probe_address(adload::kDefaultProbe);
        MenusTest::TearDown();
    }
    // Steps frames until the probe's answer has been handled (or 5 s of real time).
    double wait_for_answer() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The short sleep gives the request real time to finish, since simulated frames alone
        // would race ahead of it; the deadline keeps a lost answer from hanging the run.
        while (events("http").empty() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(events("http").empty());
        return now();
    }
    double makeup_time() const {
        // The trace names the makeup activity as a started scene or as a missing one, depending on
        // the build; either counts as leaving the splash, and -1 means it has not left.
        for (const auto& e : events("scene"))
            if (e["class"].as_string() == "Makeup_screen_playarea") return e.t;
        for (const auto& e : events("scene_missing"))
            if (e["class"].as_string() == "Makeup_screen_playarea") return e.t;
        return -1;
    }
};

}  // namespace

TEST_F(SplashTest, OnlineAsksForTheAdvertisementAtHalfASecondAndLeavesAtFour) {
    LoopbackServer server(200);
    adload::set_probe_address(server.url());
    start(adload::createScene());
    auto* splash = layer_as<adload>();
    EXPECT_FLOAT_EQ(splash->progress->percentage(), 6.0f);
    const double answered = wait_for_answer();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(events("http")[0]["ok"].as_bool());

    // Brackets the half second: nothing at 0.45 s, one request by 0.55 s.
    run(0.45);
    EXPECT_TRUE(host_calls("showFullAd").empty());
    run(0.1);
    ASSERT_EQ(host_calls("showFullAd").size(), 1u);
    EXPECT_NEAR(host_calls("showFullAd")[0].t - answered, 0.5, 3 * kFrame);
    EXPECT_FLOAT_EQ(splash->progress->percentage(), 6.0f);
    EXPECT_EQ(makeup_time(), -1);

    // Brings the total to 0.45 + 0.1 + 3.6 = 4.15 s after the answer, just past the four-second
    // exit.
    run(3.6);
    EXPECT_NEAR(makeup_time() - answered, 4.0, 3 * kFrame);
    EXPECT_EQ(ad_load_var, 1);
}

TEST_F(SplashTest, OfflineGoesToTheMakeupAtOnceWithoutAnAdvertisement) {
    struct Case {
        const char* name;
        int status;  // 0: nothing listens
    };
    for (Case c : {Case{"refused", 0}, Case{"server error", 500}, Case{"not found", 404}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LoopbackServer> server;
        // Status 0 leaves the pointer null, which selects the refusing address below.
        if (c.status) server = std::make_unique<LoopbackServer>(c.status);
        adload::set_probe_address(server ? server->url() : refused_url());
        // The previous round left 2 here and an answer in the trace; unless both are cleared,
        // wait_for_answer would return at once and the check for 2 would prove nothing.
        ad_load_var = 1;
        clear_trace();
        start(adload::createScene());
        const double answered = wait_for_answer();
        frames(2);
        EXPECT_EQ(ad_load_var, 2);
        EXPECT_NEAR(makeup_time(), answered, 2 * kFrame);
        // Outlasts both online delays, 0.5 s and 4 s, so an advertisement that was merely late
        // would still be caught.
        run(5.0);
        EXPECT_TRUE(host_calls("showFullAd").empty());
    }
}

TEST_F(SplashTest, AfterAFailedProbeEvenASuccessGoesOnAtOnce) {
    LoopbackServer server(200);
    adload::set_probe_address(server.url());
    // The value a failed probe leaves behind, as the offline test checks.
    ad_load_var = 2;
    start(adload::createScene());
    const double answered = wait_for_answer();
    frames(2);
    EXPECT_NEAR(makeup_time(), answered, 2 * kFrame);
}

TEST_F(SplashTest, AnAnswerForASplashAlreadyGoneChangesNothing) {
    // The answer (a failure, which would set ad_load_var) arrives after the splash is gone.
    LoopbackServer server(500, 300);
    adload::set_probe_address(server.url());
    start(adload::createScene());
    engine::Director::get().replace_scene(engine::Scene::create_with(engine::Layer::create()));
    frames(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until no request is pending, so the late answer has come in before the checks.
    while (engine::http::pending() > 0 && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(5);
    // Shows that the probe really reached the server; otherwise the unchanged state below would
    // mean nothing.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(ad_load_var, 1);
    EXPECT_EQ(makeup_time(), -1);
}

TEST_F(SplashTest, BackKeyAsksForTheExitDialog) {
    adload::set_probe_address(refused_url());
    ad_load_var = 2;  // keep the response from mattering here
    start(adload::createScene());
    back_key();
    EXPECT_EQ(host_calls("extiDialog").size(), 1u);
}
