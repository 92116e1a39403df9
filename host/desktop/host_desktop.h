#pragma once
// The desktop host: plays the part of the phone's host activity. It registers a C++ handler for
// every static method the game may call (through the JNI facility's registry backend, under the
// class HostActivityClassName) and calls the game back through its native entry points.
//
// Headless it shows nothing but the rewarded video (a countdown that rewards at its end, closed
// early by the back key): the facility traces every call, "getScaleLevel" answers the configured
// scale, and otherwise only script commands call the game back:
//     call NAME          one of the six entry points, delivered on the main thread
//     host scale V       "getScaleLevel" answers V from now on
//     host lacks METHOD  the host loses METHOD: its lookup fails from now on
// Windowed it draws what a phone would show as overlays over the game (advertisement placeholder,
// rewarded-video countdown, exit and back-key dialogs, rating prompt, share and more-games
// screens), with a parental gate before anything that would leave the game or ask for a rating,
// and a question ("Watch a video to get it?") before a rewarded video. While an overlay is up it
// takes every touch and key.
//
// Adverts and the rating prompt never open over a finished activity's cheering: they wait until
// the cheering sound has played (the audio engine tells its length, so this holds headless on the
// frame clock too). Adverts are also spaced (Options::ads_from, ads_every); each one turned down
// is traced as "host_declined".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop_host {

struct Options {
    // Answer of "getScaleLevel". 1.0 means "nothing to report yet": the game keeps asking.
    float scale = 1.0f;
    // Show the host's screens. Off for headless runs, where only the rewarded video plays (a run
    // without it could never earn a reward); tests turn it on to render them offscreen.
    bool overlays = true;
    // Seed of the parental gate's questions (0: from the clock).
    unsigned seed = 0;
    // Interstitial adverts, in seconds of play since install: none before `ads_from`, then at
    // most one every `ads_every`; one asked for sooner is dropped, as an advert network's
    // frequency cap would.
    double ads_from = 60;
    double ads_every = 180;
};

// Registers every host method and, with overlays, the input filters and drawing hooks. Calling it
// again replaces the earlier set-up.
void install(const Options& options);
// Unregisters everything install() registered and closes any screen (tests, shutdown).
void uninstall();
bool installed();

// ---- what the script commands do ----
void set_scale(float scale);
float scale();
// False (and nothing changed) for a name that is not a host method.
bool lack(std::string_view java_method);
// Calls one of the six entry points on the main thread. False for any other name.
bool call(std::string_view entry_point);

// Every host method the desktop host knows: Java name and JNI signature.
struct MethodInfo {
    const char* name;
    const char* sig;
};
const std::vector<MethodInfo>& methods();
bool is_host_method(std::string_view java_method);

// ---- screens (windowed, or forced on in tests) ----
// Kind of the screen on top ("ad", "ask", "video", "exit", "keyback", "rate", "gate", "info"), or ""
// when none is up; screens asked for meanwhile wait in order.
std::string current_screen();
size_t queued_screens();
// The screen's button labels, top to bottom, left to right (tests press them by label).
std::vector<std::string> current_buttons();
// The screen's title and lines of text, one a line.
std::string current_text();
// The asset-pack picture the screen shows (the outfit a rewarded video is for), or "".
std::string current_picture();
// Presses the button with this label as a tap would. False when there is none (or it is not
// enabled yet).
bool press(std::string_view label);
// The parental gate's answer (tests and the screenshot tool only).
int gate_answer();

// Where the last drawing of the screen put its texts, in window pixels (origin top-left): each
// text's picture and the panel or button it stands on. Empty until a screen has been drawn.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
struct PlacedText {
    std::string text;
    PixelBox box, on;
    bool on_button = false;
};
std::vector<PlacedText> drawn_texts();

// Path of the saved photo the share screens name, or "" when none has been saved.
std::string saved_photo_path();

}  // namespace desktop_host
