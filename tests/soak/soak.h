#pragma once
// The soak: a seeded random player that plays the headless game in-process for a long time and
// checks that it never breaks.
//
//     soak::Options o;
//     o.seed = 7;
//     o.events = 100000;
//     soak::Result r = soak::run(o);   // r.ok, r.failure, r.events, r.baselines, ...
//
// Play is split into sessions. Session k starts from launch (k = 0, then every time the list of
// starts comes round again) or from one of the registered scene classes (app::scene_names(), so a
// scene that joins the game is soaked with no change here), each on a fresh harness with fresh
// globals and a fresh writable folder. A session ends after `session_events` events.
//
// The player does what a child, a parent and a phone do: taps and drags (half of them on a picture
// that is on screen, the rest anywhere, a little off the edges too), fingers held down and lifted
// later (several at once), the back key and other keys, time passing (a frame to several
// seconds), on the activity selection the Next button and the card as a child picks an activity,
// the host's view-scale answer changing (odd values included), the six native entry points
// arriving at any moment (on the main thread or from another thread, as a phone host may), the
// host losing methods, the app going to the background and back, and, with the host's screens
// on, their buttons pressed (a grown-up answering the parental gate now and then).
//
// Checks, after every frame: no crash and no sanitizer report (the process dies; a handler
// prints the context first); no step that takes longer than `watchdog_seconds` (a watchdog thread
// prints the context and ends the process with exit code 3); touch dispatch never left off for
// more than `stuck_seconds` of running game time; and every time the activity selection is shown
// again, the live node count and the texture bytes equal what they were the first time it was
// shown in that session (drawn once so every texture it uses is uploaded), and no looped sound
// still plays there. The context of a
// failure is the seed, the session, the event number and every event since the last baseline,
// so the failure can be replayed with `--seed S --first-session K --sessions 1 --start NAME`.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace soak {

struct Options {
    uint64_t seed = 1;
    uint64_t events = 20000;         // events in all (ends the soak)
    uint64_t session_events = 3000;  // events before a fresh session starts
    uint64_t first_session = 0;      // replay: start at this session number
    uint64_t sessions = 0;           // stop after this many sessions (0: when `events` are done)
    double max_seconds = 0;          // wall-clock cap; the soak stops cleanly when reached (0: none)
    double watchdog_seconds = 30;    // one step longer than this fails the soak
    double stuck_seconds = 30;       // touch dispatch off for longer than this fails it
    // The starts to cycle through; empty: launch, then every registered scene class.
    std::vector<std::string> starts;
    // Called with one line per event as it happens (nullptr: quiet).
    std::function<void(const std::string&)> log;
};

struct Result {
    bool ok = true;
    std::string failure;  // what failed, with the seed, session, event and the events since
                          // the last baseline
    uint64_t events = 0, frames = 0, sessions = 0, baselines = 0;
    uint64_t completions = 0;      // completion overlays shown (their cheer)
    double seconds = 0;            // wall clock
    std::set<std::string> scenes;  // scene classes that ran
};

// The start name that means "from launch".
inline constexpr const char* kLaunch = "launch";

Result run(const Options& options);

// The starts an empty Options::starts stands for: launch and every registered scene class.
std::vector<std::string> default_starts();

}  // namespace soak
