// The shared state, the desktop registry backend of the JNI facility, the bridge over it and the
// native entry points, in-process without a JVM.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "bridge/native_entry.h"
#include "case_data_dir.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;
namespace jni = engine::jni;
using jni::Value;

// Runs the bridge against handlers held in the in-process registry. Handlers registered through
// host() append each call to calls, while the trace records each attempt whether or not a handler
// was found, so a case compares the two to tell a delivered call from a skipped one. The globals,
// the registry, the main-thread queue and the trace are shared by the whole process, so SetUp and
// TearDown put them back around each case. Entry points run the other way, from host to game, and
// are judged by the flags and store keys they leave.
class Bridge : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        // Names the running thread as the main one. Entry points called from the cases then act at
        // once, and the one called from a second thread is queued.
        jni::set_main_thread();
        jni::clear_registry();
        reset_game_state();
        data_dir = bridge_test::fresh_case_data_dir("gp_bridge_");
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
    }
    void TearDown() override {
        // The handlers made by host() hold this fixture's pointer, so they have to leave the
        // registry before the fixture is destroyed.
        jni::clear_registry();
        // A call still queued here would otherwise be run by the next case that drains the queue.
        engine::clear_main_queue();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        reset_game_state();
        fs::remove_all(data_dir);
    }
    // Registers a host method that records its arguments and answers `answer`.
    void host(const char* name, const char* sig, Value answer = {}) {
        // The key is class, name and signature together, with the class name read from the global
        // at this moment. The lambda keeps name as a bare pointer, so pass a string literal;
        // answer is copied and given back on each call.
        jni::register_method(HostActivityClassName, name, sig,
                             [this, name, answer](const std::vector<Value>& args) {
                                 // One line for each call, the method name and then its arguments
                                 // separated by spaces: Submit_Score with 1234 becomes
                                 // "Submit_Score 1234".
                                 std::string line = name;
                                 for (const Value& a : args) line += " " + jni::to_string(a);
                                 calls.push_back(line);
                                 return answer;
                             });
    }
    fs::path data_dir;
    std::vector<std::string> calls;
};

TEST_F(Bridge, GlobalsStartAtTheirInitialValuesAndResetPutsThemBack) {
    // Used twice, on the untouched globals and again after they were changed and reset, so both
    // states are held to the same list.
    auto check = [] {
        EXPECT_EQ(scale_view, 1.0f);
        EXPECT_TRUE(is_music_on);
        EXPECT_STREQ(HostActivityClassName, GP_HOST_ACTIVITY_CLASS);
        EXPECT_FALSE(Is_App_Rated || Is_keyBackClicked || Is_LevelClicked || Is_LevelNextClicked ||
                     Is_Effect_Sound_Playing);
        EXPECT_EQ(Effect_sound, 0u);
        EXPECT_EQ(makeup_set, 1);
        EXPECT_EQ(ad_load_var, 1);
        EXPECT_EQ(boy_dress_video_outfit, 0);
        for (int v : {blush_count,     lash_count,           shadow_count,  lence_count,
                      lips_count,      change_blush,         change_lash,   change_shadow,
                      change_lence,    change_lips,          dress_count,   hair_count,
                      earing_count,    neckless_count,       shoes_count,   braclate_count,
                      change_dress,    change_hair,          change_earing, change_neckless,
                      change_shoes,    change_braclate,      FullScreen_ad, DressUp_MakeUp_Counter,
                      boy_dress_count, getfree_Boy_dress_var})
            EXPECT_EQ(v, 0);
        // The pass_ counters start at kNothingCarried, unlike the plain counters above, which
        // start at 0.
        for (int v : {pass_blush_count, pass_lash_count, pass_shadow_count, pass_lence_count, pass_lips_count,
                      pass_dress_count, pass_hair_count, pass_earing_count, pass_neckles_count,
                      pass_shoes_count, pass_braclate_count})
            EXPECT_EQ(v, kNothingCarried);
        for (auto* p : {Setting_Playarea, Setting_HairSpa, Setting_UnderArms, Setting_Makeup_screen,
                        Setting_Dressup, Setting_PlayareaboyDressup, Setting_Playarea1})
            EXPECT_EQ(p, nullptr);
    };
    check();
    scale_view = 0.9f;
    is_music_on = false;
    HostActivityClassName = "other/Host";
    Is_App_Rated = Is_keyBackClicked = Is_LevelClicked = Is_LevelNextClicked = true;
    Effect_sound = 7;
    makeup_set = 2;
    pass_blush_count = 2;
    pass_neckles_count = 3;
    change_braclate = 1;
    getfree_Boy_dress_var = 1;
    boy_dress_video_outfit = 4;
    ad_load_var = 2;
    int panel = 0;
    // The word class is needed because a global variable of the same name hides the type. The
    // address of an int will do, since check() only compares the pointer with null.
    Setting_Dressup = reinterpret_cast<class Setting_Playarea*>(&panel);
    reset_game_state();
    check();
}

TEST_F(Bridge, ReleasedPanelClearsOnlyThePointersToIt) {
    int a = 0, b = 0;
    auto* pa = reinterpret_cast<class Setting_Playarea*>(&a);
    auto* pb = reinterpret_cast<class Setting_Playarea*>(&b);
    Setting_HairSpa = pa;
    Setting_Playarea1 = pa;
    Setting_Makeup_screen = pb;
    // Two globals hold pa, and both have to be cleared by the one call; pb shows that other panels
    // are left alone.
    clear_settings_panel_pointer(pa);
    EXPECT_EQ(Setting_HairSpa, nullptr);
    EXPECT_EQ(Setting_Playarea1, nullptr);
    EXPECT_EQ(Setting_Makeup_screen, pb);
    clear_settings_panel_pointer(nullptr);
    EXPECT_EQ(Setting_Makeup_screen, pb);
}

TEST_F(Bridge, SignaturesAreParsedStrictly) {
    struct Case {
        const char* sig;
        bool ok;
        // One letter for each parameter, with objects and arrays cut down to their first
        // character: (ILjava/lang/String;[I)Z gives "IL[" and the return letter Z.
        const char* params;
        char ret;
    };
    for (const Case& c : std::vector<Case>{
             {"()V", true, "", 'V'},
             {"()F", true, "", 'F'},
             {"(J)V", true, "J", 'V'},
             {"(ILjava/lang/String;[I)Z", true, "IL[", 'Z'},
             {"(Ljava/lang/String;)Ljava/lang/Class;", true, "L", 'L'},
             {"", false, "", 0},
             {"V", false, "", 0},
             {"()", false, "", 0},
             {"(V)V", false, "", 0},
             {"(J)VV", false, "", 0},
             {"(L;)V", false, "", 0},
             {"(Ljava/lang/String)V", false, "", 0},
             {"(Q)V", false, "", 0},
         }) {
        std::string params;
        char ret = 0;
        EXPECT_EQ(jni::parse_signature(c.sig, params, ret), c.ok) << c.sig;
        // For a refused signature only the false result is checked, so callers should not count on
        // what the outputs hold then.
        if (c.ok) {
            EXPECT_EQ(params, c.params) << c.sig;
            EXPECT_EQ(ret, c.ret) << c.sig;
        }
    }
}

TEST_F(Bridge, RegisteredMethodsAreCalledAndMissingOnesSkipped) {
    host("extiDialog", "()V");
    host("Submit_Score", "(J)V");
    AdmobHelper::exitDialog();
    AdmobHelper::submitScore(1234);
    AdmobHelper::rateUs();  // not registered: skipped
    EXPECT_EQ(calls, (std::vector<std::string>{"extiDialog", "Submit_Score 1234"}));

    // Three events against two entries in calls: the skipped rateUs is traced too, with found set
    // to false.
    auto ev = engine::Trace::get().events("host");
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0]["method"].as_string(), "extiDialog");
    EXPECT_EQ(ev[0]["sig"].as_string(), "()V");
    EXPECT_EQ(ev[0]["args"].as_string(), "[]");
    EXPECT_TRUE(ev[0]["found"].as_bool());
    EXPECT_EQ(ev[1]["args"].as_string(), "[1234]");
    EXPECT_EQ(ev[2]["method"].as_string(), "rateUs");
    EXPECT_FALSE(ev[2]["found"].as_bool());

    // Same name, other signature: still missing, as GetStaticMethodID would say.
    host("getScaleLevel", "()V");
    // The bridge asks for ()F while only a ()V handler is registered, so nothing is called and
    // scale_view keeps its starting 1.0.
    AdmobHelper::getScale_View();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(scale_view, 1.0f);

    EXPECT_EQ(jni::unregister_method(HostActivityClassName, "extiDialog"), 1u);
    AdmobHelper::exitDialog();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Bridge, ArgumentsThatDoNotFitTheSignatureAreNotPassed) {
    host("Submit_Score", "(J)V");
    jni::StaticMethod m = jni::find_static_method(HostActivityClassName, "Submit_Score", "(J)V");
    ASSERT_TRUE(m);
    m.call({int32_t{5}});  // an int where a long is due
    m.call({});
    m.call({int64_t{1}, int64_t{2}});
    // This flag speaks only for the last of the three calls; the empty calls list is what covers
    // them all.
    EXPECT_FALSE(m.last_call_ok());
    EXPECT_TRUE(calls.empty());
    m.call({int64_t{7}});
    // A refused call does not spoil the method object: the next call with a fitting argument goes
    // through and sets the flag back.
    EXPECT_TRUE(m.last_call_ok());
    EXPECT_EQ(calls, std::vector<std::string>{"Submit_Score 7"});
}

TEST_F(Bridge, ViewScaleTakesOnlyUsableAnswers) {
    struct Case {
        Value answer;
        float expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.9f, 0.9f},
             {1.0f, 1.0f},
             {0.0f, 1.0f},
             {-0.5f, 1.0f},
             {std::numeric_limits<float>::quiet_NaN(), 1.0f},
             {std::numeric_limits<float>::infinity(), 1.0f},
             {1e30f, 1.0f},  // would blow the scene up or shrink it to a dot
             {1e-30f, 1.0f},
             {0.2f, 1.0f},
             {2.5f, 1.0f},
             {0.25f, 0.25f},  // the ends of the range are usable
             {2.0f, 2.0f},
             {Value{}, 1.0f},  // a handler answering nothing for ()F
         }) {
        // Each row starts again from 1.0. Otherwise the row answering 0.0 would meet the 0.9 left
        // by the first row, and a refused answer could not be recognised.
        reset_game_state();
        jni::clear_registry();
        host("getScaleLevel", "()F", c.answer);
        AdmobHelper::getScale_View();
        EXPECT_EQ(scale_view, c.expected) << jni::to_string(c.answer);
    }
}

TEST_F(Bridge, HandlerThatThrowsIsContained) {
    // The exception must stop inside the call to the host. If it came out of getScale_View it
    // would fail the case before the scale is compared.
    jni::register_method(HostActivityClassName, "getScaleLevel", "()F",
                         [](const std::vector<Value>&) -> Value { throw std::runtime_error("host down"); });
    AdmobHelper::getScale_View();
    EXPECT_EQ(scale_view, 1.0f);
}

// The host method is asked for as ()V, so it has no way to answer. The entry in calls shows that
// it is still called, though the result stays false.
TEST_F(Bridge, IsSignedInIsAlwaysFalse) {
    host("isSignedIn", "()V");
    EXPECT_FALSE(AdmobHelper::isSignedIn());
    AdmobHelper::unlockAchievement("first");
    AdmobHelper::incrementAchievement("first", 2);
    AdmobHelper::showLeaderboard("board");
    EXPECT_EQ(calls, std::vector<std::string>{"isSignedIn"});  // the others are not registered
    auto ev = engine::Trace::get().events("host");
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[1]["method"].as_string(), "unlockAchievement");
    // The signature takes no parameters, so the achievement name given to the bridge is not part
    // of the host call.
    EXPECT_EQ(ev[1]["sig"].as_string(), "()V");
}

TEST_F(Bridge, EntryPointsSetTheirFlags) {
    EXPECT_TRUE(call_native_entry("TimerStart"));
    EXPECT_TRUE(call_native_entry("AppRated"));
    EXPECT_TRUE(Is_App_Rated);
    EXPECT_TRUE(call_native_entry("KeybackCalled"));
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_TRUE(call_native_entry("LevelScreenCalled"));
    EXPECT_TRUE(Is_LevelClicked);
    EXPECT_TRUE(call_native_entry("NextLevelCalled"));
    EXPECT_TRUE(Is_LevelNextClicked);
    // Names are matched with their case. A refused name returns false and leaves no host_callback
    // event, hence five events for seven calls.
    EXPECT_FALSE(call_native_entry("callcppmethod"));
    EXPECT_FALSE(call_native_entry(""));
    EXPECT_EQ(engine::Trace::get().events("host_callback").size(), 5u);
}

TEST_F(Bridge, RewardedUnlockWritesTheOutfitTheVideoWasFor) {
    boy_dress_count = 4;
    boy_dress_video_outfit = 4;
    // With getfree_Boy_dress_var still 0 the reward is ignored, even though an outfit number is
    // set.
    call_native_entry("callCppMethod");  // no video asked for
    EXPECT_FALSE(engine::Store::get().has("boydress[4]"));

    // The video was asked for outfit 4; outfit 5 was tapped while it played.
    getfree_Boy_dress_var = 1;
    boy_dress_count = 5;
    call_native_entry("callCppMethod");
    call_native_entry("callCppMethod");  // a second reward stores the same key again
    EXPECT_TRUE(engine::Store::get().get_bool("boydress[4]"));
    // Each of the two accepted rewards flushes the store, and the ignored one before them does
    // not.
    EXPECT_EQ(engine::Trace::get().events("flush").size(), 2u);
    // A second Store opened on the same path reads the file, so this proves that the unlock is on
    // disk and not just in memory.
    engine::Store reread(engine::Store::get().path());
    EXPECT_TRUE(reread.get_bool("boydress[4]"));
    EXPECT_FALSE(reread.has("boydress[6]"));
    EXPECT_FALSE(reread.has("boydress[5]"));

    // A restart: the unlock stays, every global starts afresh.
    reset_game_state();
    EXPECT_TRUE(engine::Store(engine::Store::get().path()).get_bool(boydress_key(4)));
    EXPECT_EQ(getfree_Boy_dress_var, 0);
}

TEST_F(Bridge, EntryPointFromAnotherThreadIsDeliveredOnTheMainThread) {
    std::thread t([] { call_native_entry("KeybackCalled"); });
    t.join();
    // The other thread has already ended here, so a flag still false means that the call was
    // queued, not that it was slow.
    EXPECT_FALSE(Is_keyBackClicked);
    engine::drain_main_queue();
    EXPECT_TRUE(Is_keyBackClicked);
}

}  // namespace
