// The bridge against a real JVM: a Java host activity that records every call, the game's entry
// points called from Java after System.loadLibrary, and host failures that must never leave an
// exception pending.
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/jni.h"
#include "engine/main_thread.h"
#include "engine/paths.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;

// What the VM prints. -Xcheck:jni reports each JNI misuse (a call made while an exception is
// pending, an unchecked exception) as a "WARNING in native method" line: any such line fails.
std::mutex g_vm_out_mutex;
// Holds what the VM has printed since the last take_vm_output. Every access takes g_vm_out_mutex,
// because the VM may print from threads of its own while a test runs.
std::string g_vm_out;
// Echoes each message to the VM's stream, so it still shows in the test log, then appends a copy
// to g_vm_out. C linkage matches the plain function pointer the VM calls. The buffer holds 2047
// characters plus the terminator: longer text is cut in both places, while the returned count is
// the full formatted length.
extern "C" jint vm_vfprintf(FILE* fp, const char* fmt, va_list ap) {
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    std::fputs(buf, fp);
    std::lock_guard<std::mutex> lock(g_vm_out_mutex);
    g_vm_out += buf;
    return n;
}
// Empties the buffer in the same locked step that reads it, so a message is reported once. SetUp
// uses this to drop earlier output and TearDown to inspect what the test caused.
std::string take_vm_output() {
    std::lock_guard<std::mutex> lock(g_vm_out_mutex);
    return std::exchange(g_vm_out, std::string());
}

// One JVM for the whole process: a second JNI_CreateJavaVM fails, so it is never destroyed.
JNIEnv* jvm() {
    // The initializer runs once, on the first caller's thread, and a JNIEnv is valid only on the
    // thread it belongs to, so the fixture must keep running on that thread. A failed start is
    // remembered as null too, and each later test then stops at the assertion in SetUp.
    static JNIEnv* env = [] {
        std::string cp = std::string("-Djava.class.path=") + GP_JVM_CLASSES;
        std::string lp = std::string("-Djava.library.path=") + GP_BRIDGE_LIB_DIR;
        // The options only point into cp and lp, so both strings must stay alive until
        // JNI_CreateJavaVM returns. Zeroing the array leaves extraInfo null for the options that
        // carry no function.
        JavaVMOption opts[4] = {};
        opts[0].optionString = cp.data();
        opts[1].optionString = lp.data();
        opts[2].optionString = const_cast<char*>("-Xcheck:jni");
        opts[3].optionString = const_cast<char*>("vfprintf");
        opts[3].extraInfo = reinterpret_cast<void*>(&vm_vfprintf);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 4;
        args.options = opts;
        // With JNI_FALSE an option the VM does not know makes creation fail, rather than letting
        // the tests run without the JNI checks they depend on.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* e = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) return (JNIEnv*)nullptr;
        engine::jni::set_java_vm(vm);
        return e;
    }();
    return env;
}

// The JVM and its classes outlive each test, so static fields of the Java host carry over from one
// test to the next. That is why the fixture resets the scale and discards recorded calls
// beforehand, and resets the game's globals on both sides of the test.
class BridgeJvm : public ::testing::Test {
  protected:
    void SetUp() override {
        env = jvm();
        // Everything below dereferences env, so SetUp has to stop here when there is no VM.
        ASSERT_NE(env, nullptr) << "the JVM did not start";
        engine::jni::set_main_thread();
        reset_game_state();
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the directory and nothing here empties it, so a test that depends on a
        // stored key must first put that key into a known state.
        data_dir = fs::temp_directory_path() / ("gp_bridge_jvm_" + std::to_string(::getpid()));
        fs::create_directories(data_dir);
        engine::paths::set_data_dir(data_dir.string());
        // A local reference, usable on this thread only and released in TearDown. The class comes
        // from the class path given when the VM was created.
        host = env->FindClass(GP_HOST_ACTIVITY_CLASS);
        ASSERT_NE(host, nullptr);
        set_static_float("scaleLevel", 1.0f);
        take_calls();
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
        take_vm_output();
    }
    // Googletest runs this even after a fatal failure in SetUp, so env and host may still be null
    // here.
    void TearDown() override {
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
            // Clearing after the check keeps one test's exception from breaking the JNI calls of
            // the next.
            env->ExceptionClear();
            if (host) env->DeleteLocalRef(host);
        }
        std::string out = take_vm_output();
        EXPECT_EQ(out.find("WARNING in native method"), std::string::npos) << out;
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        reset_game_state();
    }

    // Every call the Java host recorded since the last take, one "name sig args" per line.
    std::string take_calls() {
        jmethodID m = env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(host, m));
        // This helper returns a string, so it cannot use the ASSERT or FAIL macros, which return
        // void. It records the failure and goes on with an empty list.
        if (env->ExceptionCheck() || !s) {
            env->ExceptionDescribe();
            ADD_FAILURE() << "takeCalls failed";
            return "";
        }
        // The characters belong to the VM and are valid only until the release below, so they are
        // copied into out first.
        const char* c = env->GetStringUTFChars(s, nullptr);
        std::string out = c;
        env->ReleaseStringUTFChars(s, c);
        env->DeleteLocalRef(s);
        return out;
    }
    void set_static_float(const char* field, float v) {
        jfieldID f = env->GetStaticFieldID(host, field, "F");
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on. The
        // error from a failed lookup stays pending and TearDown reports it as well.
        ASSERT_NE(f, nullptr) << field;
        env->SetStaticFloatField(host, f, v);
    }
    void set_static_string(const char* field, const char* v) {
        jfieldID f = env->GetStaticFieldID(host, field, "Ljava/lang/String;");
        ASSERT_NE(f, nullptr) << field;
        // A null v stores a Java null in the field instead of passing null to NewStringUTF.
        jstring s = v ? env->NewStringUTF(v) : nullptr;
        env->SetStaticObjectField(host, f, s);
        if (s) env->DeleteLocalRef(s);
    }
    // Calls a static void (String) method of the host class.
    void call_with_string(const char* method, const char* arg) {
        jmethodID m = env->GetStaticMethodID(host, method, "(Ljava/lang/String;)V");
        ASSERT_NE(m, nullptr) << method;
        jstring s = env->NewStringUTF(arg);
        env->CallStaticVoidMethod(host, m, s);
        // Deleting a local reference is one of the few JNI calls allowed while an exception is
        // pending, so it can come before the check.
        env->DeleteLocalRef(s);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            FAIL() << method << "(" << arg << ") threw";
        }
    }
    // The library stays loaded for the whole process, so the flag is static and outlives the
    // fixture. Tests that fire entry points call this first, which lets them run alone or in any
    // order.
    void load_game() {
        static bool loaded = false;
        if (!loaded) call_with_string("loadGame", GP_BRIDGE_LIB_NAME);
        loaded = true;
    }

    JNIEnv* env = nullptr;
    jclass host = nullptr;
    fs::path data_dir;
};

// One row of the table below: a bridge call and the line it must leave in the Java host's record.
// The label what only tells rows apart in failure messages.
struct Expected {
    const char* what;
    std::function<void()> call;
    const char* arrives;  // "name sig args" as the Java host records it
};

// Checks each call from both ends: the line Java recorded and the event the bridge traced. The
// 64-bit score guards against narrowing, since 5000000000 cut to 32 bits would arrive as
// 705032704.
TEST_F(BridgeJvm, EveryMethodArrivesWithItsNameSignatureAndArguments) {
    // Arguments follow a space after the signature, so a call without any ends in that space, as
    // in "rateUs ()V ". Java names often differ from the C++ ones, and two C++ methods may share
    // one: viewBoard and showLeaderboards both arrive as showLeaderBoard. The achievement and
    // leaderboard ids are not sent, hence ()V in those rows.
    const std::vector<Expected> table = {
        {"exitDialog", [] { AdmobHelper::exitDialog(); }, "extiDialog ()V "},
        {"keybackNativeAdDialog", [] { AdmobHelper::keybackNativeAdDialog(); }, "keybackNativeAdDialog ()V "},
        {"showAdFullScreen", [] { AdmobHelper::showAdFullScreen(); }, "showFullAd ()V "},
        {"showVideo", [] { AdmobHelper::showVideo(); }, "displayVideoAds ()V "},
        {"hint_rewarded", [] { AdmobHelper::hint_rewarded(); }, "callRewardedVideo ()V "},
        {"AppLovin_FullAd", [] { AdmobHelper::AppLovin_FullAd(); }, "AppLovin_FullAd ()V "},
        {"rateUs", [] { AdmobHelper::rateUs(); }, "rateUs ()V "},
        {"RateUS_PopUp", [] { AdmobHelper::RateUS_PopUp(); }, "RateUS_PopUp ()V "},
        {"moreGames", [] { AdmobHelper::moreGames(); }, "moreGames ()V "},
        {"shareApp", [] { AdmobHelper::shareApp(); }, "shareApp ()V "},
        {"ShareFb", [] { AdmobHelper::ShareFb(); }, "shareFb ()V "},
        {"shareTwitter", [] { AdmobHelper::shareTwitter(); }, "shareTwitter ()V "},
        {"nativeAdDialog", [] { AdmobHelper::nativeAdDialog(); }, "nativeAdDialog ()V "},
        {"game1_link", [] { AdmobHelper::game1_link(); }, "Game_1_clicked ()V "},
        {"game2_link", [] { AdmobHelper::game2_link(); }, "Game_2_clicked ()V "},
        {"game3_link", [] { AdmobHelper::game3_link(); }, "Game_3_clicked ()V "},
        {"game4_link", [] { AdmobHelper::game4_link(); }, "Game_4_clicked ()V "},
        {"game5_link", [] { AdmobHelper::game5_link(); }, "Game_5_clicked ()V "},
        {"isDataConnection", [] { AdmobHelper::isDataConnection(); }, "isDataConnection ()V "},
        {"hideAd", [] { AdmobHelper::hideAd(); }, "hideAd ()V "},
        {"showAd", [] { AdmobHelper::showAd(); }, "showAd ()V "},
        {"Prealod_fullad", [] { AdmobHelper::Prealod_fullad(); }, "Prealod_fullad ()V "},
        {"MORE_GAME_BUTTON", [] { AdmobHelper::MORE_GAME_BUTTON(); }, "MORE_GAME_BUTTON ()V "},
        {"game_desc", [] { AdmobHelper::game_desc(); }, "game_desc ()V "},
        {"playphone_showLederBoard", [] { AdmobHelper::playphone_showLederBoard(); },
         "playphone_showLederBoard ()V "},
        {"playphone_submitscore", [] { AdmobHelper::playphone_submitscore(); }, "playphone_submitscore ()V "},
        {"SHOW_CHARTBOOST_FULLSCREEN", [] { AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN(); },
         "showChartboost_FULLAD ()V "},
        {"SHOW_SHARTBOOST_MOREAPP", [] { AdmobHelper::SHOW_SHARTBOOST_MOREAPP(); },
         "showChartboost_MOREAPP ()V "},
        {"SHOW_SHARTBOOST_VIDEO_ADD", [] { AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD(); },
         "showChartboost_MOREAPP ()V "},
        {"SHOW_SHARTBOOST_REWARDED_VIDEO", [] { AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO(); },
         "showChartboost_VIDEOADD ()V "},
        {"SHOW_ADCOLONY_REWARDED_VIDEO", [] { AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO(); },
         "Adcolony_V4V_Video ()V "},
        {"APPNEXT_VIDEO_AD", [] { AdmobHelper::APPNEXT_VIDEO_AD(); }, "APPNEXT_VIDEO_AD ()V "},
        {"LeaderBoard", [] { AdmobHelper::LeaderBoard(); }, "viewBoard ()V "},
        {"viewBoard", [] { AdmobHelper::viewBoard(); }, "showLeaderBoard ()V "},
        {"isSignedIn", [] { EXPECT_FALSE(AdmobHelper::isSignedIn()); }, "isSignedIn ()V "},
        {"signIn", [] { AdmobHelper::signIn(); }, "gameServicesSignIn ()V "},
        {"signOut", [] { AdmobHelper::signOut(); }, "gameServicesSignOut ()V "},
        {"submitScore", [] { AdmobHelper::submitScore(1234); }, "Submit_Score (J)V 1234"},
        {"submitScore 64-bit", [] { AdmobHelper::submitScore(5000000000L); }, "Submit_Score (J)V 5000000000"},
        {"unlockAchievement", [] { AdmobHelper::unlockAchievement("ach_first_spa"); },
         "unlockAchievement ()V "},
        {"incrementAchievement", [] { AdmobHelper::incrementAchievement("ach_spa", 3); },
         "incrementAchievement ()V "},
        {"showAchievements", [] { AdmobHelper::showAchievements(); }, "showAchievements ()V "},
        {"showLeaderboards", [] { AdmobHelper::showLeaderboards(); }, "showLeaderBoard ()V "},
        {"showLeaderboard", [] { AdmobHelper::showLeaderboard("board_1"); }, "showLeaderboard ()V "},
        {"getScale_View", [] { AdmobHelper::getScale_View(); }, "getScaleLevel ()F "},
    };
    for (const Expected& e : table) {
        // Clearing per row lets the check below demand exactly one event for this call.
        engine::Trace::get().clear();
        e.call();
        EXPECT_EQ(take_calls(), e.arrives) << e.what;
        EXPECT_FALSE(env->ExceptionCheck()) << e.what;
        auto ev = engine::Trace::get().events("host");
        // Fatal because ev[0] is read next, so a missing event ends the whole table here.
        ASSERT_EQ(ev.size(), 1u) << e.what;
        EXPECT_TRUE(ev[0]["found"].as_bool()) << e.what;
        // The method name is the text before the first space: "Submit_Score (J)V 1234" gives
        // "Submit_Score", which must equal the traced name.
        std::string arrives = e.arrives;
        EXPECT_EQ(arrives.substr(0, arrives.find(' ')), ev[0]["method"].as_string()) << e.what;
    }
}

TEST_F(BridgeJvm, ViewScaleAnswerLandsInScaleView) {
    AdmobHelper::getScale_View();
    EXPECT_EQ(scale_view, 1.0f);  // nothing to report yet
    set_static_float("scaleLevel", 0.9f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    auto ev = engine::Trace::get().events("host");
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1]["sig"].as_string(), "()F");
    // The float 0.9f widened to double is about 0.89999998, so the comparison needs a tolerance.
    EXPECT_NEAR(ev[1]["ret"].as_double(), 0.9, 1e-6);
}

TEST_F(BridgeJvm, CallsFromAnotherThreadAttachAndFindTheHostClass) {
    AdmobHelper::rateUs();  // the main thread's lookup keeps the app's class loader
    EXPECT_TRUE(engine::jni::has_class_loader());
    // The new thread is unknown to the VM until the bridge attaches it. Joining before the calls
    // are read fixes their order in the record.
    std::thread t([] { AdmobHelper::moreGames(); });
    t.join();
    EXPECT_EQ(take_calls(), "rateUs ()V \nmoreGames ()V ");
}

TEST_F(BridgeJvm, HostLackingMethodsSkipsThemWithNothingPending) {
    // A host class that only the app's own loader sees, as on a phone.
    jmethodID loader_for =
        env->GetStaticMethodID(host, "loaderFor", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    jstring dir = env->NewStringUTF(GP_JVM_EXTRA_CLASSES);
    jobject loader = env->CallStaticObjectMethod(host, loader_for, dir);
    env->DeleteLocalRef(dir);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(loader, nullptr);
    // The local reference is dropped right after this, so the lookups below depend on the engine
    // holding a reference of its own.
    engine::jni::set_class_loader(env, loader);
    env->DeleteLocalRef(loader);
    // Points the bridge at the other class for the rest of this test. The reset in TearDown
    // restores the usual name.
    HostActivityClassName = GP_PARTIAL_ACTIVITY_CLASS;

    AdmobHelper::getScale_View();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(scale_view, 1.0f);
    AdmobHelper::submitScore(1234);
    EXPECT_FALSE(env->ExceptionCheck());
    AdmobHelper::exitDialog();  // the one method it has
    EXPECT_FALSE(env->ExceptionCheck());

    // Looked up through the engine, which uses the loader set above. The call is counted in a
    // static field of this class, because take_calls reads only the usual host's record.
    jclass partial = engine::jni::find_class(env, GP_PARTIAL_ACTIVITY_CLASS);
    ASSERT_NE(partial, nullptr);
    jfieldID exits = env->GetStaticFieldID(partial, "exitDialogs", "I");
    ASSERT_NE(exits, nullptr);
    EXPECT_EQ(env->GetStaticIntField(partial, exits), 1);
    env->DeleteLocalRef(partial);
    auto ev = engine::Trace::get().events("host");
    // Skipped calls are traced too: two with found false, then exitDialog with found true.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_FALSE(ev[0]["found"].as_bool());
    EXPECT_FALSE(ev[1]["found"].as_bool());
    EXPECT_TRUE(ev[2]["found"].as_bool());

    // Without that loader the class cannot be found at all: still nothing pending.
    engine::jni::set_class_loader(env, nullptr);
    // HostActivityClassName still names the partial class, so this lookup fails at the class
    // rather than at the method.
    AdmobHelper::exitDialog();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(take_calls(), "");
    engine::jni::set_class_loader(env, nullptr);  // the next main-thread lookup takes the app's again
}

TEST_F(BridgeJvm, ExceptionRaisedByHostMethodIsClearedAndLogged) {
    // Names the host method that is to throw. The call is recorded before it throws, so shareFb
    // still appears in the list below.
    set_static_string("throwFrom", "shareFb");
    AdmobHelper::ShareFb();
    EXPECT_FALSE(env->ExceptionCheck());
    auto ev = engine::Trace::get().events("host");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_TRUE(ev[0]["raised"].as_bool());
    AdmobHelper::shareTwitter();  // the next call works as usual
    EXPECT_EQ(take_calls(), "shareFb ()V \nshareTwitter ()V ");

    // A failing view-scale request leaves the scale alone rather than taking the failed call's 0.
    set_static_float("scaleLevel", 0.5f);
    // The host throws once per setting: the first request fails and keeps 1.0, while the second
    // gets the 0.5 that was there all along.
    set_static_string("throwFrom", "getScaleLevel");
    AdmobHelper::getScale_View();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(scale_view, 1.0f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.5f);
}

TEST_F(BridgeJvm, EntryPointsCalledFromJavaSetTheirFlags) {
    // The entry points run inside the loaded library, yet the flags are read here, so library and
    // test must share one copy of the game's globals.
    load_game();
    call_with_string("fire", "TimerStart");
    call_with_string("fire", "AppRated");
    EXPECT_TRUE(Is_App_Rated);
    call_with_string("fire", "KeybackCalled");
    EXPECT_TRUE(Is_keyBackClicked);
    call_with_string("fire", "LevelScreenCalled");
    EXPECT_TRUE(Is_LevelClicked);
    call_with_string("fire", "NextLevelCalled");
    EXPECT_TRUE(Is_LevelNextClicked);
    auto ev = engine::Trace::get().events("host_callback");
    // TimerStart has no flag checked here and shows only in the trace, as the first of the five
    // events.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0]["method"].as_string(), "TimerStart");
}

TEST_F(BridgeJvm, RewardedVideoUnlockStoresTheOutfit) {
    load_game();
    const std::string key = boydress_key(4);
    EXPECT_EQ(key, "boydress[4]");
    // The data directory may hold an unlock from an earlier test, so the key is set to false and
    // written out first.
    engine::Store::get().set_bool(key, false);
    engine::Store::get().flush();

    boy_dress_count = 4;
    boy_dress_video_outfit = 4;
    call_with_string("fire", "callCppMethod");  // no video was asked for: nothing unlocks
    EXPECT_FALSE(engine::Store::get().get_bool(key));

    // The reward counts only while this is 1, and delivering it leaves the value at 1.
    getfree_Boy_dress_var = 1;
    call_with_string("fire", "callCppMethod");
    EXPECT_TRUE(engine::Store::get().get_bool(key));
    EXPECT_EQ(getfree_Boy_dress_var, 1);
    // Flushed: a store opened afresh on the same file reads it.
    engine::Store reread(engine::Store::get().path());
    EXPECT_TRUE(reread.get_bool(key));
}

TEST_F(BridgeJvm, EntryPointFromAnotherThreadWaitsForTheMainThread) {
    load_game();
    // The drain below finds the entry only if the Java helper returns after its thread has queued
    // it.
    call_with_string("fireFromThread", "AppRated");
    EXPECT_FALSE(Is_App_Rated);  // queued, not yet delivered
    engine::drain_main_queue();
    EXPECT_TRUE(Is_App_Rated);
}

}  // namespace
