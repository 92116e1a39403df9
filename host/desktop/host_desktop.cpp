#include "host/desktop/host_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <random>

#include "app/game_state.h"
#include "bridge/native_entry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/trace.h"
#include "host/desktop/host_screens.h"

namespace desktop_host {

using detail::Button;
using detail::Screen;

namespace {

// How long the advertisement placeholder keeps its close button disabled (a phone's ads allow
// closing after a few seconds; ours never later than 5 s).
constexpr double kAdCloseDelay = 3.0;
// Length of the rewarded "video".
constexpr double kVideoLength = 5.0;
// The sound of a finished activity: while it plays, adverts and the rating prompt wait.
constexpr const char* kCheering = "cheering.mp3";

// Picks the branch open_for takes for a method. The kinds marked gated go through gate_screen
// first and reach their own screen after a right answer.
enum class Shows {
    Nothing,  // fire and forget: only traced
    Scale,    // getScaleLevel
    Ad,       // full-screen advertisement placeholder
    Video,    // rewarded video: a countdown, then callCppMethod
    Exit,     // exit dialog
    Keyback,  // back-key dialog of the spa scenes
    Rate,     // rating prompt (gated)
    Info,     // a screen saying what a phone would do (gated)
    Share,    // share the photo (gated)
};

// One row of the host's method table. The pointers refer to string literals, so copying a row or
// its info is cheap and the copies stay valid.
struct Entry {
    MethodInfo info;
    Shows shows;
    const char* what;  // Info / Share / Ad: what a phone would do
};

// The one list that install, uninstall, methods and is_host_method all walk, so a new row is
// enough to add a method of an existing kind. Names are matched exactly, including case:
// "showLeaderBoard" and "showLeaderboard" are two rows. The vector is built on first use and not
// changed afterwards, which lets install keep pointers into it.
const std::vector<Entry>& table() {
    static const std::vector<Entry> t = {
        {{"extiDialog", "()V"}, Shows::Exit, ""},
        {{"keybackNativeAdDialog", "()V"}, Shows::Keyback, ""},
        {{"getScaleLevel", "()F"}, Shows::Scale, ""},
        {{"showFullAd", "()V"}, Shows::Ad, "a full-screen advertisement"},
        {{"displayVideoAds", "()V"}, Shows::Ad, "a video advertisement"},
        {{"callRewardedVideo", "()V"}, Shows::Video, ""},
        {{"AppLovin_FullAd", "()V"}, Shows::Ad, "a full-screen advertisement"},
        {{"rateUs", "()V"}, Shows::Rate, ""},
        {{"RateUS_PopUp", "()V"}, Shows::Rate, ""},
        {{"moreGames", "()V"}, Shows::Info, "open the store page with more of our games"},
        {{"shareApp", "()V"}, Shows::Info, "share a link to Glimmer Parlour"},
        {{"shareFb", "()V"}, Shows::Share, "Facebook"},
        {{"shareTwitter", "()V"}, Shows::Share, "Twitter"},
        {{"nativeAdDialog", "()V"}, Shows::Ad, "an advertisement dialog"},
        {{"Game_1_clicked", "()V"}, Shows::Info, "open the store page of our game 1"},
        {{"Game_2_clicked", "()V"}, Shows::Info, "open the store page of our game 2"},
        {{"Game_3_clicked", "()V"}, Shows::Info, "open the store page of our game 3"},
        {{"Game_4_clicked", "()V"}, Shows::Info, "open the store page of our game 4"},
        {{"Game_5_clicked", "()V"}, Shows::Info, "open the store page of our game 5"},
        {{"isDataConnection", "()V"}, Shows::Nothing, ""},
        {{"hideAd", "()V"}, Shows::Nothing, ""},
        {{"showAd", "()V"}, Shows::Nothing, ""},
        {{"Prealod_fullad", "()V"}, Shows::Nothing, ""},
        {{"MORE_GAME_BUTTON", "()V"}, Shows::Info, "open the store page with more of our games"},
        {{"game_desc", "()V"}, Shows::Info, "open the game's description page"},
        {{"playphone_showLederBoard", "()V"}, Shows::Info, "show the PlayPhone leaderboard"},
        {{"playphone_submitscore", "()V"}, Shows::Nothing, ""},
        {{"showChartboost_FULLAD", "()V"}, Shows::Ad, "a Chartboost advertisement"},
        {{"showChartboost_MOREAPP", "()V"}, Shows::Info, "show Chartboost's page of more apps"},
        {{"showChartboost_VIDEOADD", "()V"}, Shows::Video, ""},
        {{"Adcolony_V4V_Video", "()V"}, Shows::Video, ""},
        {{"APPNEXT_VIDEO_AD", "()V"}, Shows::Ad, "an AppNext video advertisement"},
        {{"viewBoard", "()V"}, Shows::Info, "show the leaderboard"},
        {{"showLeaderBoard", "()V"}, Shows::Info, "show the leaderboards"},
        {{"isSignedIn", "()V"}, Shows::Nothing, ""},
        {{"gameServicesSignIn", "()V"}, Shows::Info, "sign in to the game services"},
        {{"gameServicesSignOut", "()V"}, Shows::Nothing, ""},
        {{"Submit_Score", "(J)V"}, Shows::Nothing, ""},
        {{"unlockAchievement", "()V"}, Shows::Nothing, ""},
        {{"incrementAchievement", "()V"}, Shows::Nothing, ""},
        {{"showAchievements", "()V"}, Shows::Info, "show the achievements"},
        {{"showLeaderboard", "()V"}, Shows::Info, "show the leaderboard"},
    };
    return t;
}

// How a screen asked for waits its turn.
enum class Wait {
    Turn,      // only for the screen before it
    Cheering,  // also until the cheering of a finished activity ends (rating prompt)
    Advert,    // that, and the advert's spacing; it is dropped when too soon
};

struct Pending {
    std::function<Screen()> make;
    Wait wait = Wait::Turn;
};

struct State {
    bool installed = false;
    Options options;
    std::string class_path;  // where the handlers were registered
    float scale = 1.0f;
    std::optional<Screen> current;
    std::deque<Pending> queue;
    int frame_hook = 0, post_hook = 0, touch_filter = 0, key_filter = 0, sound_listener = 0;
    double started = 0;             // frame time of install: play starts here
    std::optional<double> last_ad;  // frame time the last advert opened
    // Cheering sounds playing: id and the frame time it ends.
    std::vector<std::pair<unsigned, double>> cheering;
    int pressed = -1;  // index of the button a touch went down on
    std::mt19937 rng;
    int gate_answer = 0;
};
State& st() {
    static State s;
    return s;
}

void trace_screen(const Screen& s, bool open) {
    engine::trace("host_screen", {{"screen", s.kind}, {"open", open}});
}

// Takes the current screen down, or does nothing when none is up. It does not open the next one,
// which is left to on_frame. The Screen object dies at the reset, so code running inside one of
// its functions must not touch it afterwards.
void close_current() {
    State& s = st();
    if (!s.current) return;
    trace_screen(*s.current, false);
    s.current.reset();
    // The index belongs to the screen just closed and would point at an unrelated button of the
    // next one.
    s.pressed = -1;
    detail::release_drawing();
}

// Puts a screen up at once, past the queue. The gate uses this to move straight on to its
// follow-up, ahead of the screens that wait. A replaced screen is traced as closed before the new
// one is traced as open, so opens and closes pair up in the trace.
void show(Screen screen) {
    State& s = st();
    if (s.current) trace_screen(*s.current, false);
    s.current = std::move(screen);
    s.pressed = -1;
    trace_screen(*s.current, true);
}

double now() { return engine::Director::get().time(); }

bool cheering_on() {
    State& s = st();
    const double t = now();
    std::erase_if(s.cheering, [t](const auto& c) { return c.second <= t; });
    return !s.cheering.empty();
}

// What a well-behaved advert network does in a children's app: no interstitial in the first
// minute of play, then at most one every few minutes. "" when one may open now, else why not.
std::string advert_refused() {
    State& s = st();
    const double t = now();
    if (t - s.started < s.options.ads_from) return "first minute";
    if (s.last_ad && t - *s.last_ad < s.options.ads_every) return "too soon";
    return "";
}

// Opens the first screen that waits, if its turn has come (frame hook, and at once for a request
// that need not wait).
void open_next() {
    State& s = st();
    while (!s.current && !s.queue.empty()) {
        // While the cheering plays only a screen that need not wait for it opens (the back key's
        // dialog, a video the child asked for); the others keep their order.
        const bool cheering = cheering_on();
        auto it = std::find_if(s.queue.begin(), s.queue.end(),
                               [cheering](const Pending& p) { return !cheering || p.wait == Wait::Turn; });
        if (it == s.queue.end()) return;
        Pending next = std::move(*it);
        s.queue.erase(it);
        if (next.wait == Wait::Advert) {
            const std::string why = advert_refused();
            if (!why.empty()) {
                engine::trace("host_declined", {{"screen", "ad"}, {"why", why}});
                continue;
            }
            s.last_ad = now();
        }
        show(next.make());
    }
}

// Screens asked for while another is up wait their turn, as a phone's would. Without overlays only
// the rewarded video plays (its end is the reward, so a headless run must be able to watch it).
// An advert always waits for the frame's end: the game may start cheering right after asking.
void request(std::function<Screen()> make, Wait wait = Wait::Turn, bool even_without_overlays = false) {
    State& s = st();
    if (!s.options.overlays && !even_without_overlays) return;
    s.queue.push_back({std::move(make), wait});
    if (wait != Wait::Advert) open_next();
}

// ---- layout (design units) ----
constexpr engine::Rect kPanel(84, 300, 600, 440);
// Room for a long line such as a file's path, which wraps onto three.
constexpr engine::Rect kTallPanel(84, 220, 600, 600);
engine::Rect row_button(int i, int n, const engine::Rect& panel) {
    const float w = n == 1 ? 280.0f : 240.0f, gap = 40.0f;
    const float total = n * w + (n - 1) * gap;
    return engine::Rect(384 - total / 2 + i * (w + gap), panel.min_y() + 40, w, 90);
}

Screen dialog(std::string kind, std::string title, std::vector<std::string> lines,
              std::vector<std::pair<std::string, std::function<void()>>> buttons,
              const engine::Rect& panel = kPanel) {
    Screen s;
    s.kind = std::move(kind);
    s.title = std::move(title);
    s.lines = std::move(lines);
    s.panel = panel;
    for (size_t i = 0; i < buttons.size(); ++i)
        s.buttons.push_back({row_button(static_cast<int>(i), static_cast<int>(buttons.size()), panel),
                             buttons[i].first, buttons[i].second, true});
    // The back key answers like the last button (No, Stay, Not now, OK).
    if (!s.buttons.empty()) s.on_back = s.buttons.back().action;
    return s;
}

// An opaque screen whose one button stays disabled until kAdCloseDelay has passed. The tick works
// out the button's state and label anew from the screen's age.
Screen ad_screen(std::string what) {
    Screen s;
    s.kind = "ad";
    s.opaque = true;
    s.title = "Advertisement";
    s.lines = {"On a phone, " + what + " would show here.", ""};
    s.buttons.push_back({engine::Rect(548, 904, 200, 90), "", [] { close_current(); }, false});
    s.tick = [](Screen& me) {
        // Relies on the close button being the first and only one pushed above.
        Button& close = me.buttons[0];
        const double left = kAdCloseDelay - me.age;
        close.enabled = left <= 0;
        // The cast cuts off the fraction and 1 is added, so the number counts started seconds: at
        // age 0.5 there are 2.5 seconds left and the label reads "Close in 3".
        close.label = close.enabled ? "Close" : "Close in " + std::to_string(static_cast<int>(left) + 1);
    };
    // Fills the label now, because the button was pushed with an empty one and the first draw may
    // come before the first tick.
    s.tick(s);
    // The back key obeys the same delay as the button; before that it does nothing.
    s.on_back = [] {
        State& st_ = st();
        if (st_.current && st_.current->buttons[0].enabled) close_current();
    };
    return s;
}

// Counts down kVideoLength seconds and then reports to the game. Skipping or pressing back just
// closes the screen, so callCppMethod is reached through the countdown alone.
Screen video_screen() {
    Screen s;
    s.kind = "video";
    s.opaque = true;
    s.title = "Rewarded video";
    s.lines = {"On a phone, a short video would play here.", ""};
    s.buttons.push_back({engine::Rect(234, 180, 300, 90), "Skip (no reward)", [] { close_current(); }, true});
    s.tick = [](Screen& me) {
        const double left = kVideoLength - me.age;
        if (left <= 0) {
            close_current();        // first: the reward may open another screen
            call("callCppMethod");  // the video was watched to the end
            // close_current has destroyed the screen that me refers to, so the tick must leave
            // here before the line below writes to it.
            return;
        }
        me.lines[1] = "Your reward in " + std::to_string(static_cast<int>(left) + 1) + " s";
    };
    s.tick(s);
    s.on_back = [] { close_current(); };
    return s;
}

// A question a small child cannot answer, before anything that leaves the game or asks for a
// rating: a multiplication with a two-digit answer, which a grown-up knows at once and a child
// still adding on fingers does not. A wrong answer says so and asks a new question; Cancel or the
// back key close the gate.
Screen gate_screen(std::function<Screen()> then, bool after_wrong = false) {
    State& g = st();
    std::uniform_int_distribution<int> da(3, 9), db(6, 9);  // 18 .. 81
    const int a = da(g.rng), b = db(g.rng);
    g.gate_answer = a * b;
    Screen s;
    s.kind = "gate";
    s.title = "Ask a grown-up";
    const std::string question = std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?";
    s.lines = {(after_wrong ? "Not right. A new one: " : "Tap the answer: ") + question, ""};
    const size_t typed_line = 1;
    // Shared by the ten digit buttons. activate runs a copy of a button's action, so a string held
    // by value in the lambda would not carry the first digit over to the second tap.
    auto typed = std::make_shared<std::string>();
    const std::string answer = std::to_string(a * b);
    for (int k = 0; k < 10; ++k) {
        const int digit = (k + 1) % 10;  // 1 2 3 / 4 5 6 / 7 8 9 / 0
        // Rows go downwards as y falls by 105. For k = 9 the digit is 0, in column 1 and row 3,
        // which puts it at x 309, y 245; Cancel takes column 2 of the same row.
        const int col = k < 9 ? k % 3 : 1, row = k / 3;
        engine::Rect r(139 + col * 170, 560 - row * 105, 150, 90);
        s.buttons.push_back({r, std::to_string(digit),
                             [typed, answer, then, digit, typed_line] {
                                 *typed += static_cast<char>('0' + digit);
                                 State& st_ = st();
                                 if (st_.current) st_.current->lines[typed_line] = "Typed: " + *typed;
                                 // Waits for as many digits as the answer has. For 7 x 8 a first
                                 // tap on 4 is already wrong, but the verdict comes with the
                                 // second tap.
                                 if (typed->size() < answer.size()) return;
                                 const bool passed = *typed == answer;
                                 engine::trace("host_gate", {{"passed", passed}});
                                 // The new screen is built before show replaces the gate. A wrong
                                 // answer leads to a new gate around the same then, with empty
                                 // input and new factors, and there is no limit on the tries.
                                 show(passed ? then() : gate_screen(then, true));
                             },
                             true});
    }
    s.buttons.push_back(
        {engine::Rect(139 + 2 * 170, 560 - 3 * 105, 150, 90), "Cancel", [] { close_current(); }, true});
    s.on_back = [] { close_current(); };
    return s;
}

void gated(std::function<Screen()> then, Wait wait = Wait::Turn) {
    request([then] { return gate_screen(then); }, wait);
}

// Before a rewarded video: what it is for and a plain choice. The outfit's picture says what the
// video gives; the buttons carry a play sign and a cross, so a child who cannot read can still
// say no.
Screen ask_video_screen() {
    Screen s;
    s.kind = "ask";
    s.title = "Watch a video to get it?";
    s.panel = engine::Rect(84, 200, 600, 640);
    if (getfree_Boy_dress_var == 1 && boy_dress_video_outfit >= 1 && boy_dress_video_outfit <= 10)
        s.picture = "Boy_Dressup_Panel_Dress_" + std::to_string(boy_dress_video_outfit) + ".png";
    s.picture_box = engine::Rect(264, 380, 240, 300);
    s.buttons.push_back(
        {engine::Rect(124, 240, 250, 100), "Watch", [] { show(video_screen()); }, true, detail::Icon::Play});
    s.buttons.push_back(
        {engine::Rect(394, 240, 250, 100), "Not now", [] { close_current(); }, true, detail::Icon::Cross});
    s.on_back = [] { close_current(); };
    return s;
}

void open_for(const Entry& e) {
    switch (e.shows) {
        case Shows::Nothing:
        case Shows::Scale:
            return;
        case Shows::Ad: {
            std::string what = e.what;
            request([what] { return ad_screen(what); }, Wait::Advert);
            return;
        }
        case Shows::Video:
            // Headless runs play the video at once: nobody is there to answer the question.
            if (st().options.overlays)
                request([] { return ask_video_screen(); });
            else
                request([] { return video_screen(); }, Wait::Turn, true);
            return;
        case Shows::Exit:
            request([] {
                return dialog("exit", "Leave Glimmer Parlour?", {"The game closes."},
                              {{"Yes",
                                [] {
                                    close_current();
                                    SDL_Event quit{};
                                    quit.type = SDL_QUIT;
                                    SDL_PushEvent(&quit);
                                }},
                               {"No", [] { close_current(); }}});
            });
            return;
        case Shows::Keyback:
            request([] {
                return dialog("keyback", "Leave this activity?", {"Back to the activity selection."},
                              {{"Leave",
                                [] {
                                    close_current();
                                    call("KeybackCalled");
                                }},
                               {"Stay", [] { close_current(); }}});
            });
            return;
        case Shows::Rate:
            gated(
                [] {
                    return dialog("rate", "Do you enjoy Glimmer Parlour?",
                                  {"On a phone, rating opens the game's store page."},
                                  {{"Rate",
                                    [] {
                                        close_current();
                                        call("AppRated");
                                    }},
                                   {"Not now", [] { close_current(); }}});
                },
                Wait::Cheering);
            return;
        case Shows::Info: {
            std::string what = e.what;
            gated([what] {
                return dialog("info", "On a phone", {"This would " + what + "."},
                              {{"OK", [] { close_current(); }}});
            });
            return;
        }
        case Shows::Share: {
            std::string where = e.what;
            gated([where] {
                const std::string photo = saved_photo_path();
                std::vector<std::string> lines;
                if (photo.empty()) {
                    lines = {"On a phone, this would share to " + where + ".",
                             "No photo has been saved yet."};
                } else {
                    lines = {"On a phone, this would share the photo to " + where + ":", photo};
                }
                return dialog("info", "Share", lines, {{"OK", [] { close_current(); }}}, kTallPanel);
            });
            return;
        }
    }
}

// ---- per frame, drawing and input ----

void on_frame(double dt) {
    State& s = st();
    if (s.current) {
        s.current->age += dt;
        // A copy: the tick may close the screen that holds it.
        if (auto tick = s.current->tick) tick(*s.current);
    }
    open_next();
}

void on_sound(const engine::Audio::EffectNote& note) {
    State& s = st();
    if (note.started) {
        if (note.file == kCheering && note.id && note.length > 0)
            s.cheering.emplace_back(note.id, now() + note.length);
    } else {
        std::erase_if(s.cheering, [&note](const auto& c) { return note.id == 0 || c.first == note.id; });
    }
}

// Index of the first button under p, or -1. Disabled buttons count as hits too; activate sorts
// them out.
int button_at(const Screen& screen, engine::Vec2 p) {
    for (size_t i = 0; i < screen.buttons.size(); ++i)
        if (screen.buttons[i].rect.contains(p)) return static_cast<int>(i);
    return -1;
}

// Runs a button's action, for taps as well as for press. An index out of range, a disabled button
// or an empty action is ignored.
void activate(int index) {
    State& s = st();
    if (!s.current || index < 0 || index >= static_cast<int>(s.current->buttons.size())) return;
    const Button& b = s.current->buttons[static_cast<size_t>(index)];
    if (!b.enabled || !b.action) return;
    auto action = b.action;  // the action may close the screen that holds it
    // Traced before the action runs, because b and the screen's kind live in the screen that the
    // action may destroy.
    engine::trace("host_button", {{"screen", s.current->kind}, {"label", b.label}});
    action();
}

// A tap counts when it goes down and comes up on the same button: down on "No" and up on "Yes"
// does nothing. Returning true keeps the touch from the game.
bool on_touch(engine::TouchPhase phase, const engine::Touch& t) {
    State& s = st();
    if (phase == engine::TouchPhase::Began) {
        if (!s.current) return false;
        s.pressed = button_at(*s.current, t.location);
        return true;  // the game beneath gets nothing while a screen is up
    }
    if (phase == engine::TouchPhase::Ended && s.current && s.pressed >= 0 &&
        button_at(*s.current, t.location) == s.pressed) {
        const int index = s.pressed;
        // Cleared before the action, which may put up another screen with buttons of its own.
        s.pressed = -1;
        activate(index);
        return true;
    }
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) s.pressed = -1;
    return true;
}

// Takes both press and release of any key while a screen is up, but acts on the release of the
// back key alone. Otherwise a held key would act before it is let go.
bool on_key(engine::KeyCode code, bool released) {
    State& s = st();
    if (!s.current) return false;
    if (released && code == engine::KeyCode::Back && s.current->on_back) {
        // Copied, since back usually closes the screen that owns it.
        auto back = s.current->on_back;
        back();
    }
    return true;
}

void on_draw(engine::Renderer& r) {
    State& s = st();
    if (s.current) detail::draw_screen(r, *s.current);
}

}  // namespace

// ---- public ----

const std::vector<MethodInfo>& methods() {
    static const std::vector<MethodInfo> m = [] {
        std::vector<MethodInfo> v;
        for (const Entry& e : table()) v.push_back(e.info);
        return v;
    }();
    return m;
}

bool is_host_method(std::string_view java_method) {
    for (const Entry& e : table())
        if (java_method == e.info.name) return true;
    return false;
}

void install(const Options& options) {
    uninstall();
    State& s = st();
    s.options = options;
    s.scale = options.scale;
    s.rng.seed(options.seed
                   ? options.seed
                   : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    s.class_path = HostActivityClassName ? HostActivityClassName : "";
    // install() runs on the thread that runs the frame loop.
    engine::jni::set_main_thread();
    for (const Entry& e : table()) {
        const Entry* entry = &e;
        if (e.shows == Shows::Scale) {
            engine::jni::register_method(
                s.class_path, e.info.name, e.info.sig,
                [](const std::vector<engine::jni::Value>&) -> engine::jni::Value { return st().scale; });
        } else {
            engine::jni::register_method(
                s.class_path, e.info.name, e.info.sig,
                [entry](const std::vector<engine::jni::Value>&) -> engine::jni::Value {
                    open_for(*entry);
                    return std::monostate{};
                });
        }
    }
    // Installed without overlays too: the rewarded video still counts down, takes every touch and
    // key while it plays, and shows in screenshots. With no screen up they let everything pass.
    {
        engine::Director& d = engine::Director::get();
        s.frame_hook = d.add_frame_hook(on_frame);
        s.post_hook = d.add_post_render_hook(on_draw);
        s.touch_filter = engine::Input::get().add_touch_filter(on_touch);
        s.key_filter = engine::Input::get().add_key_filter(on_key);
    }
    s.sound_listener = engine::Audio::get().add_effect_listener(on_sound);
    s.started = now();
    s.last_ad.reset();
    s.cheering.clear();
    s.installed = true;
}

void uninstall() {
    State& s = st();
    if (!s.installed) return;
    for (const Entry& e : table()) engine::jni::unregister_method(s.class_path, e.info.name);
    engine::Director& d = engine::Director::get();
    if (s.frame_hook) d.remove_frame_hook(s.frame_hook);
    if (s.post_hook) d.remove_post_render_hook(s.post_hook);
    if (s.touch_filter) engine::Input::get().remove_touch_filter(s.touch_filter);
    if (s.key_filter) engine::Input::get().remove_key_filter(s.key_filter);
    if (s.sound_listener) engine::Audio::get().remove_effect_listener(s.sound_listener);
    s.frame_hook = s.post_hook = s.touch_filter = s.key_filter = s.sound_listener = 0;
    s.queue.clear();
    if (s.current) close_current();
    detail::release_drawing();
    s.installed = false;
}

bool installed() { return st().installed; }

void set_scale(float scale) { st().scale = scale; }
float scale() { return st().scale; }

// Removes the handler but not the table row, so is_host_method and methods still know the name.
// The next install registers it again.
bool lack(std::string_view java_method) {
    if (!is_host_method(java_method)) return false;
    engine::jni::unregister_method(st().class_path, java_method);
    return true;
}

// True means the name is known and was handed to the main thread, not that the game has finished
// with it.
bool call(std::string_view entry_point) {
    bool known = false;
    for (std::string_view n : kNativeEntryNames) known = known || n == entry_point;
    if (!known) return false;
    // The lambda owns a copy, because the characters behind the view may be gone by the time it
    // runs.
    std::string name(entry_point);
    engine::jni::run_on_main([name] { call_native_entry(name); });
    return true;
}

std::string current_screen() { return st().current ? st().current->kind : ""; }
size_t queued_screens() { return st().queue.size(); }

// Labels in the order the buttons were added, disabled ones included. For the gate that is 1 to 9,
// 0, Cancel.
std::vector<std::string> current_buttons() {
    std::vector<std::string> labels;
    if (st().current)
        for (const Button& b : st().current->buttons) labels.push_back(b.label);
    return labels;
}

std::string current_text() {
    std::string text;
    if (st().current) {
        text = st().current->title;
        // An empty line still adds its line break, so a gate's text ends in one until the first
        // digit is typed.
        for (const std::string& line : st().current->lines) text += "\n" + line;
    }
    return text;
}

std::string current_picture() { return st().current ? st().current->picture : ""; }

bool press(std::string_view label) {
    State& s = st();
    if (!s.current) return false;
    for (size_t i = 0; i < s.current->buttons.size(); ++i) {
        const Button& b = s.current->buttons[i];
        // An advertisement answers to "Close" after its delay; until then its label is of the kind
        // "Close in 3" and the button is disabled.
        if (b.label == label && b.enabled) {
            activate(static_cast<int>(i));
            // Leaves the loop at once, as the action may have destroyed the buttons being walked.
            return true;
        }
    }
    return false;
}

int gate_answer() { return st().gate_answer; }

std::vector<PlacedText> drawn_texts() {
    std::vector<PlacedText> out;
    for (const detail::DrawnText& t : detail::drawn_texts())
        out.push_back(
            {t.text, {t.box.x, t.box.y, t.box.w, t.box.h}, {t.on.x, t.on.y, t.on.w, t.on.h}, t.on_button});
    return out;
}

// Opens the file for reading just to learn whether it is there. A file that cannot be opened
// counts as no photo.
std::string saved_photo_path() {
    std::optional<std::string> p = engine::paths::data_path("Image_Save.png");
    if (!p) return "";
    SDL_RWops* f = SDL_RWFromFile(p->c_str(), "rb");
    if (!f) return "";
    SDL_RWclose(f);
    return *p;
}

}  // namespace desktop_host
