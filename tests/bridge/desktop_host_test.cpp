// The desktop host: handlers for every host method, the scale answer, lost methods, calls back
// into the game, and its screens (driven headless, with screenshots when GP_HOST_SHOTS is set).
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "case_data_dir.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/jni.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/runner.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "host/desktop/host_desktop.h"

namespace {

namespace fs = std::filesystem;

// Plays the game's side by calling AdmobHelper and the player's side by pressing the host's
// buttons, then reads the outcome from the globals, the store, the trace and SDL's event queue.
// DesktopHost gives each case clean shared state but leaves installing the host to the case,
// because the options differ; windowed() makes the view, a scene and the host, in that order. Time
// is moved on by stepping frames. The picture case saves each screen and measures its texts, and
// HostRun goes through the engine's runner with a script instead.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// SDL unloads the GL stack when its video shuts down between cases, and LeakSanitizer cannot name
// the libraries of what they still held at exit (so the leak suppressions cannot match them). Keeping
// them loaded for the whole process lets the suppressions see their names; our own leaks still
// show.
const bool g_gl_kept = [] {
    // The handles are dropped on purpose, since RTLD_NODELETE keeps a library in the process
    // whatever is closed later. A name that cannot be loaded is passed over. As the initialiser of
    // a namespace constant this runs before the cases do.
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
}();

class DesktopHost : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        reset_game_state();
        engine::jni::clear_registry();
        data_dir = bridge_test::fresh_case_data_dir("gp_host_");
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
    }
    void TearDown() override {
        // The host goes first, while the director it shows its screens over is still up. This also
        // runs when the host is already down, as after a HostRun case or the picture case.
        desktop_host::uninstall();
        engine::Input::get().reset();
        engine::Director::get().shutdown();
        engine::jni::clear_registry();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        reset_game_state();
        fs::remove_all(data_dir);
    }
    // Each step counts as 1/60 s, so frames(60 * 5 + 1) is five seconds and one frame. The spare
    // frame keeps rounding in the sum of the steps from leaving a countdown just short of its end.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().step(1.0 / 60);
    }
    // The host's screens over a running scene, offscreen. Adverts are not spaced unless `o`
    // says so.
    void windowed(bool software = true, std::optional<desktop_host::Options> options = std::nullopt) {
        engine::ViewOptions v;
        v.headless = true;
        // The screens are plain rectangles and text: SDL's software renderer draws them the same
        // and keeps the GL driver (and what it holds until exit) out of the sanitizer runs. The
        // picture tests draw them with the GL batcher too, the renderer of a real window.
        v.force_software = software;
        // Inside a helper a failed ASSERT leaves only the helper, so the case itself would go on
        // without a view, scene or host.
        ASSERT_TRUE(engine::Director::get().create_view(v));
        engine::Director::get().run_with_scene(engine::Scene::create());
        desktop_host::Options o;
        // A fixed seed makes what the host picks by chance the same in every run.
        o.seed = 7;
        o.ads_from = o.ads_every = 0;
        // Options from the caller replace these as a whole: the seed and the unspaced adverts set
        // above do not carry over to them.
        desktop_host::install(options ? *options : o);
    }
    // Saves what the window shows when GP_HOST_SHOTS names a folder (looking at the screens).
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("GP_HOST_SHOTS")) {
            EXPECT_TRUE(engine::Director::get().screenshot(std::string(dir) + "/" + name + ".png"));
        }
    }
    // Types the answer one digit at a time, so 42 is "4" and then "2"; the last digit hands it in,
    // with no confirming button. The answer is turned into text once before the loop, so a change
    // of question while typing would not change the digits.
    void pass_gate() {
        ASSERT_EQ(desktop_host::current_screen(), "gate");
        for (char c : std::to_string(desktop_host::gate_answer()))
            ASSERT_TRUE(desktop_host::press(std::string(1, c)));
    }
    fs::path data_dir;
};

TEST_F(DesktopHost, HeadlessHostAnswersEveryMethodAndShowsOnlyTheRewardedVideo) {
    desktop_host::Options o;
    o.overlays = false;
    desktop_host::install(o);
    for (const auto& m : desktop_host::methods())
        EXPECT_TRUE(engine::jni::is_registered(HostActivityClassName, m.name, m.sig)) << m.name;
    // Adding or removing a host method means changing this number as well.
    EXPECT_EQ(desktop_host::methods().size(), 42u);

    AdmobHelper::exitDialog();
    AdmobHelper::RateUS_PopUp();
    AdmobHelper::hint_rewarded();
    AdmobHelper::submitScore(1234);
    auto ev = engine::Trace::get().events("host");
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0]["method"].as_string(), "extiDialog");
    EXPECT_TRUE(ev[0]["found"].as_bool());
    EXPECT_EQ(ev[3]["args"].as_string(), "[1234]");
    // The video plays unseen, because its end is what rewards; no dialog or prompt is queued.
    EXPECT_EQ(desktop_host::current_screen(), "video");
    EXPECT_EQ(desktop_host::queued_screens(), 0u);
    // Set after the video has begun: the outfit to unlock is read when the reward arrives, not
    // when the video starts.
    getfree_Boy_dress_var = 1;
    boy_dress_video_outfit = 2;
    // 301 frames, enough for the whole countdown.
    frames(60 * 5 + 1);
    EXPECT_EQ(desktop_host::current_screen(), "");
    EXPECT_TRUE(engine::Store::get().get_bool("boydress[2]"));
    for (const auto& e : engine::Trace::get().events("host_screen"))
        EXPECT_EQ(e["screen"].as_string(), "video");
}

TEST_F(DesktopHost, EveryBridgeMethodFindsItsHandler) {
    desktop_host::Options o;
    o.overlays = false;
    desktop_host::install(o);
    // Lambdas without captures give calls with different arguments and results one common pointer
    // type, so a single loop can make them all.
    for (auto call : std::vector<void (*)()>{[] { AdmobHelper::exitDialog(); },
                                             [] { AdmobHelper::keybackNativeAdDialog(); },
                                             [] { AdmobHelper::getScale_View(); },
                                             [] { AdmobHelper::showAdFullScreen(); },
                                             [] { AdmobHelper::showVideo(); },
                                             [] { AdmobHelper::hint_rewarded(); },
                                             [] { AdmobHelper::AppLovin_FullAd(); },
                                             [] { AdmobHelper::rateUs(); },
                                             [] { AdmobHelper::RateUS_PopUp(); },
                                             [] { AdmobHelper::moreGames(); },
                                             [] { AdmobHelper::shareApp(); },
                                             [] { AdmobHelper::ShareFb(); },
                                             [] { AdmobHelper::shareTwitter(); },
                                             [] { AdmobHelper::nativeAdDialog(); },
                                             [] { AdmobHelper::game1_link(); },
                                             [] { AdmobHelper::game2_link(); },
                                             [] { AdmobHelper::game3_link(); },
                                             [] { AdmobHelper::game4_link(); },
                                             [] { AdmobHelper::game5_link(); },
                                             [] { AdmobHelper::isDataConnection(); },
                                             [] { AdmobHelper::hideAd(); },
                                             [] { AdmobHelper::showAd(); },
                                             [] { AdmobHelper::Prealod_fullad(); },
                                             [] { AdmobHelper::MORE_GAME_BUTTON(); },
                                             [] { AdmobHelper::game_desc(); },
                                             [] { AdmobHelper::playphone_showLederBoard(); },
                                             [] { AdmobHelper::playphone_submitscore(); },
                                             [] { AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN(); },
                                             [] { AdmobHelper::SHOW_SHARTBOOST_MOREAPP(); },
                                             [] { AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD(); },
                                             [] { AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO(); },
                                             [] { AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO(); },
                                             [] { AdmobHelper::APPNEXT_VIDEO_AD(); },
                                             [] { AdmobHelper::LeaderBoard(); },
                                             [] { AdmobHelper::viewBoard(); },
                                             [] { AdmobHelper::isSignedIn(); },
                                             [] { AdmobHelper::signIn(); },
                                             [] { AdmobHelper::signOut(); },
                                             [] { AdmobHelper::submitScore(1); },
                                             [] { AdmobHelper::unlockAchievement("a"); },
                                             [] { AdmobHelper::incrementAchievement("a", 1); },
                                             [] { AdmobHelper::showAchievements(); },
                                             [] { AdmobHelper::showLeaderboards(); },
                                             [] { AdmobHelper::showLeaderboard("b"); }})
        call();
    auto ev = engine::Trace::get().events("host");
    // One event for each of the 44 calls. The host has 42 methods, so some bridge calls end at the
    // same handler.
    ASSERT_EQ(ev.size(), 44u);
    for (const auto& e : ev) EXPECT_TRUE(e["found"].as_bool()) << e["method"].as_string();
}

TEST_F(DesktopHost, ScaleAnswerAndLostMethods) {
    desktop_host::Options o;
    o.overlays = false;
    o.scale = 1.0f;
    desktop_host::install(o);
    AdmobHelper::getScale_View();
    EXPECT_EQ(scale_view, 1.0f);
    // Changes only what the host will answer; scale_view follows when the game asks again on the
    // next line.
    desktop_host::set_scale(0.9f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.9f);

    // Puts scale_view back to 1.0. Left at 0.9, it could not show whether the lost method had been
    // skipped.
    reset_game_state();
    EXPECT_TRUE(desktop_host::lack("getScaleLevel"));
    AdmobHelper::getScale_View();
    EXPECT_EQ(scale_view, 1.0f);
    auto ev = engine::Trace::get().events("host");
    EXPECT_FALSE(ev.back()["found"].as_bool());
    // An unknown name is reported with false, which lets a misspelt method be noticed instead of
    // silently doing nothing.
    EXPECT_FALSE(desktop_host::lack("noSuchHostMethod"));
}

TEST_F(DesktopHost, CallDeliversEntryPointsOnTheMainThread) {
    desktop_host::Options o;
    o.overlays = false;
    desktop_host::install(o);
    EXPECT_TRUE(desktop_host::call("KeybackCalled"));
    // Called on the main thread, the entry point has already run when call() returns; no drain is
    // needed.
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_FALSE(desktop_host::call("keybackcalled"));

    getfree_Boy_dress_var = 1;
    boy_dress_video_outfit = 6;
    std::thread t([] { desktop_host::call("callCppMethod"); });
    t.join();
    // From another thread the reward waits in the queue, so the store has nothing until the drain
    // below.
    EXPECT_FALSE(engine::Store::get().get_bool("boydress[6]"));
    engine::drain_main_queue();
    EXPECT_TRUE(engine::Store::get().get_bool("boydress[6]"));
}

TEST_F(DesktopHost, AdvertisementClosesOnlyAfterItsDelay) {
    windowed();
    AdmobHelper::showAdFullScreen();
    EXPECT_EQ(desktop_host::current_screen(), "");  // at the frame's end, after what the game does next
    frames(1);
    ASSERT_EQ(desktop_host::current_screen(), "ad");
    shot("ad");
    // press() returns false while the button cannot be used, so this checks the delay itself.
    EXPECT_FALSE(desktop_host::press("Close"));
    engine::Input::get().key_press(engine::KeyCode::Back);  // not closable yet
    EXPECT_EQ(desktop_host::current_screen(), "ad");
    // Three seconds and a frame take the advert past its delay.
    frames(60 * 3 + 1);
    EXPECT_TRUE(desktop_host::press("Close"));
    EXPECT_EQ(desktop_host::current_screen(), "");
}

TEST_F(DesktopHost, RewardedVideoUnlocksAfterItsCountdown) {
    windowed();
    getfree_Boy_dress_var = 1;
    boy_dress_video_outfit = 4;
    // With screens shown, the request opens a question first. The host without overlays in the
    // first case goes straight to the video.
    AdmobHelper::hint_rewarded();
    // First the question, with the outfit's picture.
    ASSERT_EQ(desktop_host::current_screen(), "ask");
    // The picture follows boy_dress_video_outfit, here 4, so the globals have to be set before the
    // request.
    EXPECT_EQ(desktop_host::current_picture(), "Boy_Dressup_Panel_Dress_4.png");
    EXPECT_EQ(desktop_host::current_buttons(), (std::vector<std::string>{"Watch", "Not now"}));
    ASSERT_TRUE(desktop_host::press("Watch"));
    ASSERT_EQ(desktop_host::current_screen(), "video");
    frames(60);
    shot("video");
    // One second in, the reward must not have been given yet.
    EXPECT_FALSE(engine::Store::get().get_bool("boydress[4]"));
    // 241 frames on top of the 60 above make 301, past the end of the countdown.
    frames(60 * 4 + 1);
    EXPECT_EQ(desktop_host::current_screen(), "");
    EXPECT_TRUE(engine::Store::get().get_bool("boydress[4]"));

    // Skipped, or declined at the question (by its button or the back key): no reward.
    boy_dress_video_outfit = 8;
    AdmobHelper::hint_rewarded();
    EXPECT_TRUE(desktop_host::press("Watch"));
    EXPECT_TRUE(desktop_host::press("Skip (no reward)"));
    AdmobHelper::hint_rewarded();
    EXPECT_TRUE(desktop_host::press("Not now"));
    EXPECT_EQ(desktop_host::current_screen(), "");
    AdmobHelper::hint_rewarded();
    engine::Input::get().key_press(engine::KeyCode::Back);
    EXPECT_EQ(desktop_host::current_screen(), "");
    // Six seconds is longer than the video lasts, so one still running after a skip or a refusal
    // would have given its reward by now.
    frames(60 * 6);
    EXPECT_FALSE(engine::Store::get().get_bool("boydress[8]"));
}

TEST_F(DesktopHost, DialogsCallTheGameBack) {
    windowed();
    AdmobHelper::keybackNativeAdDialog();
    shot("keyback");
    EXPECT_TRUE(desktop_host::press("Stay"));
    EXPECT_FALSE(Is_keyBackClicked);
    AdmobHelper::keybackNativeAdDialog();
    EXPECT_TRUE(desktop_host::press("Leave"));
    EXPECT_TRUE(Is_keyBackClicked);

    AdmobHelper::exitDialog();
    shot("exit");
    // Empties the queue of any earlier quit event, so the check after "No" speaks of this dialog
    // alone.
    SDL_FlushEvent(SDL_QUIT);
    EXPECT_TRUE(desktop_host::press("No"));
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
    AdmobHelper::exitDialog();
    EXPECT_TRUE(desktop_host::press("Yes"));
    // "Yes" only posts the quit event; ending the program is left to whoever reads it.
    EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
    // SDL's queue outlives the case, so the event is taken out before another case can see it.
    SDL_FlushEvent(SDL_QUIT);
}

TEST_F(DesktopHost, RatingComesOnlyAfterTheParentalGate) {
    windowed();
    AdmobHelper::RateUS_PopUp();
    shot("gate");
    pass_gate();
    ASSERT_EQ(desktop_host::current_screen(), "rate");
    shot("rate");
    EXPECT_TRUE(desktop_host::press("Rate"));
    EXPECT_TRUE(Is_App_Rated);

    // A wrong answer says so and asks a new question; the right answer to that one goes on.
    reset_game_state();
    // Is_App_Rated is still true from the first round before the reset above; the check after the
    // wrong answer needs it to be false.
    AdmobHelper::rateUs();
    // Kept before typing, because a wrong answer brings a new question and gate_answer() then
    // belongs to that one.
    const int first = desktop_host::gate_answer();
    std::string wrong = std::to_string(first + 1);
    for (char c : wrong) desktop_host::press(std::string(1, c));
    EXPECT_EQ(desktop_host::current_screen(), "gate");
    EXPECT_FALSE(Is_App_Rated);
    EXPECT_TRUE(has(desktop_host::current_text(), "Not right"));
    shot("gate_wrong");
    // pass_gate() asks for the answer afresh, so it answers the new question and not the one just
    // missed.
    pass_gate();
    EXPECT_EQ(desktop_host::current_screen(), "rate");
    auto gates = engine::Trace::get().events("host_gate");
    // One event for each answer given, in order: right, wrong, right.
    ASSERT_EQ(gates.size(), 3u);
    EXPECT_TRUE(gates[0]["passed"].as_bool());
    EXPECT_FALSE(gates[1]["passed"].as_bool());
    EXPECT_TRUE(gates[2]["passed"].as_bool());
}

// Every question is a multiplication with a two-digit answer (no sum a young child could count).
TEST_F(DesktopHost, GateQuestionsAreMultiplicationsWithTwoDigitAnswers) {
    windowed();
    // A set, so repeated answers count once in the final check on variety.
    std::set<int> answers;
    for (int i = 0; i < 60; ++i) {
        AdmobHelper::rateUs();
        ASSERT_EQ(desktop_host::current_screen(), "gate");
        const int answer = desktop_host::gate_answer();
        EXPECT_GE(answer, 10);
        EXPECT_LE(answer, 99);
        EXPECT_TRUE(has(desktop_host::current_text(), "\u00d7")) << answer;
        EXPECT_FALSE(has(desktop_host::current_text(), "+")) << answer;
        answers.insert(answer);
        // Without closing the gate, the next request would wait behind it and the loop would read
        // the same question again.
        desktop_host::press("Cancel");
    }
    // The seed is fixed in windowed(), so this count does not vary from run to run.
    EXPECT_GT(answers.size(), 8u);  // not the same few questions every time
}

TEST_F(DesktopHost, ShareNamesTheSavedPhoto) {
    windowed();
    AdmobHelper::ShareFb();
    pass_gate();
    ASSERT_EQ(desktop_host::current_screen(), "info");
    shot("share_nophoto");
    desktop_host::press("OK");

    const std::string photo = (data_dir / "Image_Save.png").string();
    {
        // An empty file is enough, because the path of the photo is what gets compared, not its
        // contents.
        std::FILE* f = std::fopen(photo.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(desktop_host::saved_photo_path(), photo);
    AdmobHelper::shareTwitter();
    pass_gate();
    shot("share");
    // The info screen has to go before the next request; otherwise the new gate would be queued
    // behind it and pass_gate() would stop at its first check.
    desktop_host::press("OK");
    AdmobHelper::moreGames();
    pass_gate();
    shot("more_games");
    EXPECT_EQ(desktop_host::current_screen(), "info");
}

// ---- the screens as pictures ----

struct Rgb {
    int r = 0, g = 0, b = 0;
    // An order by red, then green, then blue, which has no meaning as colour; std::map needs it to
    // count pixels by colour.
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(Rgb c) {
    // Turns a channel of 0 to 255 into linear light. The darkest values take the straight part of
    // the curve: 10 gives 0.039 and is divided, 11 gives 0.043 and goes through the power.
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, and white on black gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    // Pixels lie row by row from the top: in a picture 768 wide, (3, 2) is element 2 * 768 + 3 =
    // 1539. There is no range check, so callers ask inside() or clamp first.
    Rgb at(int x, int y) const {
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Returns an empty picture with width 0 when the file cannot be read or converted; the caller has
// to test for that.
Picture load_picture(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    // Conversion fixes the byte order as red, green, blue, alpha whatever format the file was
    // stored in, which the indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, not by 4 * w, because SDL may pad the end of a row.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) p.px.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

// Shared edges count as inside, so a text exactly as large as its panel still fits.
bool contains(const desktop_host::PixelBox& outer, const desktop_host::PixelBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
// Boxes that only touch do not overlap: one from x 0 to 10 and one starting at x 10 are clear of
// each other.
bool overlap(const desktop_host::PixelBox& a, const desktop_host::PixelBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every screen of the host, drawn by the GL batcher of a real window and by SDL's software
// renderer: each text is read from the picture against the panel or button around it (the most
// common colour of a thin ring just outside the text), at a contrast of at least 4.5 to 1 for its
// strongest pixel, and stands inside its panel or button, clear of the buttons below it.
TEST_F(DesktopHost, EveryScreenIsReadableAndItsTextsFitTheirPanels) {
    const std::string photo = (data_dir / "Image_Save.png").string();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // Makes an opening step that asks and then passes the gate. The inner lambda takes ask by
    // value, since it runs long after gate_for has returned.
    auto gate_for = [this](void (*ask)()) {
        return [this, ask] {
            ask();
            pass_gate();
        };
    };
    // The order matters. "video" uses the outfit set by "ask", and "share_nophoto" has to come
    // before "share", which creates the photo.
    const std::vector<Case> cases = {
        {"ad",
         [this] {
             AdmobHelper::showAdFullScreen();
             frames(1);
         }},
        {"ad_closable",
         [this] {
             AdmobHelper::showAdFullScreen();
             frames(60 * 3 + 1);
         }},
        {"ask",
         [] {
             getfree_Boy_dress_var = 1;
             boy_dress_video_outfit = 4;
             AdmobHelper::hint_rewarded();
         }},
        {"video",
         [] {
             AdmobHelper::hint_rewarded();
             desktop_host::press("Watch");
         }},
        {"keyback", [] { AdmobHelper::keybackNativeAdDialog(); }},
        {"exit", [] { AdmobHelper::exitDialog(); }},
        {"gate",
         [this] {
             AdmobHelper::rateUs();
             // A single digit leaves the two-digit answer unfinished, so the gate is pictured with
             // something typed in.
             desktop_host::press("1");
         }},
        {"gate_wrong",
         [] {
             AdmobHelper::rateUs();
             for (char c : std::to_string(desktop_host::gate_answer() + 1))
                 desktop_host::press(std::string(1, c));
         }},
        {"rate", gate_for([] { AdmobHelper::RateUS_PopUp(); })},
        {"more_games", gate_for([] { AdmobHelper::moreGames(); })},
        {"share_nophoto", gate_for([] { AdmobHelper::ShareFb(); })},
        {"share",
         [&, this] {
             std::ofstream(photo) << "png";
             AdmobHelper::shareTwitter();
             pass_gate();
         }},
    };
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "GL batcher");
        // The first renderer's "share" case left the photo behind; without this the second round
        // would have no screen for a missing photo.
        fs::remove(photo);
        windowed(software);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.open();
            // Also catches an opening step that failed in pass_gate(), whose ASSERT ends only the
            // helper.
            ASSERT_NE(desktop_host::current_screen(), "");
            const std::string file = (data_dir / (std::string(c.name) + ".png")).string();
            ASSERT_TRUE(engine::Director::get().screenshot(file));
            shot(std::string(software ? "sw_" : "gl_") + c.name);
            const Picture pic = load_picture(file);
            ASSERT_GT(pic.w, 0);
            // Taken with no frame stepped since the screenshot, so the boxes belong to the picture
            // just loaded.
            const auto texts = desktop_host::drawn_texts();
            // Every title, line and label is drawn.
            size_t want = 0;
            // Adds one for each label that is not empty, and the loop below does the same for
            // lines of text. Two lines and two buttons make 4, so a text that was never drawn
            // shows as a lower count.
            for (const std::string& b : desktop_host::current_buttons()) want += !b.empty();
            std::istringstream lines(desktop_host::current_text());
            for (std::string line; std::getline(lines, line);) want += !line.empty();
            EXPECT_EQ(texts.size(), want);

            for (const auto& t : texts) {
                SCOPED_TRACE(t.text);
                const desktop_host::PixelBox window{0, 0, pic.w, pic.h};
                EXPECT_TRUE(contains(t.on, t.box))
                    << "sticks out of its " << (t.on_button ? "button" : "panel");
                EXPECT_TRUE(contains(window, t.box));
                // Only panel texts are held against the buttons. A button's label lies on its own
                // button and would fail this check by design.
                if (!t.on_button)
                    for (const auto& other : texts)
                        if (other.on_button)
                            EXPECT_FALSE(overlap(t.box, other.on)) << "runs into " << other.text;
                // The colour around the text, within what it stands on.
                std::map<Rgb, int> ring;
                for (int y = t.box.y - 4; y < t.box.y + t.box.h + 4; ++y)
                    for (int x = t.box.x - 4; x < t.box.x + t.box.w + 4; ++x) {
                        const bool in_box =
                            x >= t.box.x && x < t.box.x + t.box.w && y >= t.box.y && y < t.box.y + t.box.h;
                        // Leaves out the text's own box, points off the picture and points beyond
                        // the panel or button, so that a neighbouring colour cannot be taken for
                        // the background.
                        if (in_box || !pic.inside(x, y) || !contains(t.on, {x, y, 1, 1})) continue;
                        ++ring[pic.at(x, y)];
                    }
                // With no pixels counted, max_element would return the end of the map, which must
                // not be read.
                ASSERT_FALSE(ring.empty());
                const Rgb panel = std::max_element(ring.begin(), ring.end(), [](auto& a, auto& b) {
                                      return a.second < b.second;
                                  })->first;
                double best = 1;
                // Clamped to the picture because at() does not check its range; a text sticking
                // out was already reported above and must not cause a bad read here.
                for (int y = std::max(0, t.box.y); y < std::min(pic.h, t.box.y + t.box.h); ++y)
                    for (int x = std::max(0, t.box.x); x < std::min(pic.w, t.box.x + t.box.w); ++x)
                        best = std::max(best, contrast(pic.at(x, y), panel));
                // The strongest pixel counts, because the smoothed edges of letters blend into the
                // background and would pull an average down.
                EXPECT_GE(best, 4.5);
            }
            // Close whatever is up before the next case.
            while (desktop_host::current_screen() != "") {
                const auto buttons = desktop_host::current_buttons();
                // An advert cannot be closed before its delay, so that time is stepped through
                // first.
                if (desktop_host::current_screen() == "ad") frames(60 * 3 + 1);
                // The labels are tried in turn and the first that works ends the chain. They all
                // close or decline, so clearing up earns no reward, rates nothing and asks for no
                // quit.
                if (desktop_host::press("Cancel") || desktop_host::press("Not now") ||
                    desktop_host::press("OK") || desktop_host::press("No") || desktop_host::press("Stay") ||
                    desktop_host::press("Close") || desktop_host::press("Skip (no reward)"))
                    continue;
                // Ends the case instead of looping for ever when a new screen has none of these
                // buttons; its closing label then has to be added above.
                FAIL() << "no way to close " << desktop_host::current_screen();
            }
        }
        // Host and view both go before the next round, which creates a view with the other
        // renderer.
        desktop_host::uninstall();
        engine::Director::get().shutdown();
    }
}

TEST_F(DesktopHost, ScreensWaitTheirTurnAndTakeEveryTouchAndKey) {
    windowed();
    // A layer of the game beneath, listening to touches and keys.
    engine::Layer* game = engine::Layer::create();
    engine::Director::get().running_scene()->add_child(game);
    int touches = 0, keys = 0;
    engine::TouchListener tl;
    tl.began = [&](const engine::Touch&) {
        ++touches;
        // Returning true claims the touch, as a real button of the game would.
        return true;
    };
    engine::Input::get().set_touch_listener(game, tl);
    engine::KeyListener kl;
    kl.released = [&](engine::KeyCode) { ++keys; };
    engine::Input::get().set_key_listener(game, kl);
    frames(1);

    AdmobHelper::keybackNativeAdDialog();
    AdmobHelper::showAdFullScreen();
    EXPECT_EQ(desktop_host::current_screen(), "keyback");
    // The advert was asked for while the dialog was up, so it waits instead of covering it.
    EXPECT_EQ(desktop_host::queued_screens(), 1u);

    auto tap = [](float x, float y) {
        // Buttons are placed in design coordinates while input arrives in view coordinates, so the
        // point is converted first.
        engine::Vec2 p = engine::Input::get().design_to_view(engine::Vec2(x, y));
        engine::Input::get().touch_down(0, p);
        engine::Input::get().touch_up(0, p);
    };
    tap(20, 20);  // outside the dialog's buttons: swallowed all the same
    engine::Input::get().key_press(engine::KeyCode::Other);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    // The dialog's "Stay" button, tapped where it is drawn.
    tap(384 + 20 + 120, 340 + 45);
    // The dialog is gone but the advert has not taken its place yet; that happens in the frame
    // stepped next.
    EXPECT_EQ(desktop_host::current_screen(), "");
    frames(1);
    EXPECT_EQ(desktop_host::current_screen(), "ad");
    frames(60 * 3 + 1);
    engine::Input::get().key_press(engine::KeyCode::Back);  // closes the ad now
    EXPECT_EQ(desktop_host::current_screen(), "");
    // The Back key that closed the advert was used up by it and did not reach the game as well.
    EXPECT_EQ(keys, 0);

    tap(20, 20);
    engine::Input::get().key_press(engine::KeyCode::Other);
    // The same tap and key now arrive, which shows that the zeros above came from the host's
    // screens and not from listeners that never worked.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

// A headless run of the engine's runner with the host's option and script commands; the launch
// asks the host for its scale and its exit dialog every frame, as a scene would.
class HostRun : public DesktopHost {
  protected:
    struct Frame {
        float scale;
        bool exit_found;
        bool rated;
    };
    // Runs the script; false when the run does not start (bad script or option).
    bool run(const std::string& script, std::vector<std::string> extra_args = {}) {
        // The script goes into the case's data folder, so TearDown removes it together with the
        // rest.
        const fs::path file = data_dir / "run.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--headless", "--script", file.string(), "--data-dir",
                                         data_dir.string()};
        args.insert(args.end(), extra_args.begin(), extra_args.end());
        engine::RunOptions options;
        std::string error;
        // A refused option ends here with exit_code unchanged, while a script refused later by the
        // runner sets it.
        if (!engine::Runner::parse_args(args, options, error)) {
            last_error = error;
            return false;
        }
        engine::Runner runner(options);
        runner.set_launch([this] {
            engine::Director::get().run_with_scene(engine::Scene::create());
            engine::Director::get().add_frame_hook([this](double) {
                AdmobHelper::getScale_View();
                // Counting the events first makes sure that the last one read below came from this
                // frame's exitDialog and not from an older call.
                const size_t before = engine::Trace::get().events("host").size();
                AdmobHelper::exitDialog();
                auto ev = engine::Trace::get().events("host");
                // One entry a frame, so an index into log is a point in time: entry 12 is about
                // 0.2 s into the run.
                log.push_back({scale_view, ev.size() > before && ev.back()["found"].as_bool(), Is_App_Rated});
            });
            return true;
        });
        const int code = runner.run();
        exit_code = code;
        return code == 0;
    }
    std::vector<Frame> log;
    std::string last_error;
    int exit_code = -1;
};

TEST_F(HostRun, ScriptCommandsPlayTheHostsPart) {
    ASSERT_TRUE(
        run("at 0.1 host scale 0.9\n"
            "at 0.2 call AppRated\n"
            "at 0.3 host lacks extiDialog\n"
            "at 0.5 quit\n"));
    // At 60 frames a second the quit at 0.5 s allows about 30 frames. The commands fall near
    // frames 6, 12 and 18, and the entries read below keep a frame or two away from those, so a
    // small shift in timing does no harm.
    ASSERT_GE(log.size(), 25u);
    EXPECT_EQ(log[3].scale, 1.0f);  // before the script's answer: nothing to report
    EXPECT_FLOAT_EQ(log[8].scale, 0.9f);
    EXPECT_FALSE(log[8].rated);
    EXPECT_TRUE(log[14].rated);
    // Frame 16 is shortly before the host loses extiDialog at 0.3 s and frame 20 shortly after.
    EXPECT_TRUE(log[16].exit_found);
    EXPECT_FALSE(log[20].exit_found);
    EXPECT_TRUE(engine::Trace::get().events("host_screen").empty());  // headless shows nothing
    EXPECT_FALSE(desktop_host::installed());                          // the run's end took the host down
}

TEST_F(HostRun, HostScaleOption) {
    ASSERT_TRUE(run("at 0.2 quit\n", {"--host-scale", "0.75"}));
    ASSERT_FALSE(log.empty());
    // The first frame already has the value, so the option is in force before the game first asks.
    EXPECT_FLOAT_EQ(log.front().scale, 0.75f);
    reset_game_state();
    // log grows across runs, so it is emptied to make back() speak of the second run alone.
    log.clear();
    ASSERT_TRUE(run("at 0.2 quit\n"));  // the next run is back at the default
    EXPECT_EQ(log.back().scale, 1.0f);
    EXPECT_FALSE(run("at 0.2 quit\n", {"--host-scale", "big"}));
}

TEST_F(HostRun, BadHostLinesStopTheRunBeforeItStarts) {
    // In turn: a name in the wrong case, a missing name, a missing number, a word in place of a
    // number, an unknown method and an unknown command.
    for (const char* line : {"at 0 call appRated", "at 0 call", "at 0 host scale", "at 0 host scale x",
                             "at 0 host lacks noSuchMethod", "at 0 host louder 2"}) {
        log.clear();
        // The quit line is there so that a bad line accepted by mistake would still end the run
        // and fail here instead of hanging.
        EXPECT_FALSE(run(std::string(line) + "\nat 0.1 quit\n")) << line;
        EXPECT_EQ(exit_code, 2) << line;
        // The frame hook fills log, so an empty log means that not even one frame was played.
        EXPECT_TRUE(log.empty()) << line;
    }
}

}  // namespace
