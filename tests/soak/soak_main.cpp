// gp_soak: the seeded random player on the headless game (see soak.h and README.md beside it).
//
//     gp_soak --seed 7 --events 1000000
//
// Exit code 0 when every check held, 1 when one failed (the failure and the events since the
// last baseline are printed), 2 for bad options, 3 when the watchdog found a step that hung.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "soak.h"

namespace {

void usage() {
    std::printf(
        "usage: gp_soak [options]\n"
        "  --seed N             seed of the whole soak (default 1)\n"
        "  --events N           events in all (default 20000)\n"
        "  --session-events N   events before a fresh session starts (default 3000)\n"
        "  --first-session K    start at session K (replay a failure)\n"
        "  --sessions N         stop after N sessions (0: when the events are done)\n"
        "  --max-seconds S      stop cleanly after S seconds of wall clock (0: no limit)\n"
        "  --watchdog S         a step longer than S seconds fails (default 30)\n"
        "  --stuck S            touch dispatch off for S seconds of play fails (default 30)\n"
        "  --start NAME         start sessions only from NAME ('launch' or a scene class; repeatable)\n"
        "  --list               print the starts and exit\n"
        "  --verbose            print every event\n");
}

// Parses the whole of s as a non-negative number. "12" and "0.5" pass; "12x" fails because parsing
// stops before the x, an empty argument because nothing was consumed, "-1" by its sign, and "nan"
// because the comparison is false. out is overwritten even when the result is false.
bool number(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == 0 && end != s && out >= 0;
}

}  // namespace

// Arguments are handled from left to right, and the first bad one ends the program before a soak
// starts. When an option is repeated the last value wins, except --start, which adds to the list
// each time.
int main(int argc, char** argv) {
    soak::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the argument after the current one. i is captured by reference, so stepping it
        // here makes the loop skip the number instead of treating it as an option.
        auto value = [&](double& out) {
            if (i + 1 >= argc || !number(argv[i + 1], out)) {
                std::fprintf(stderr, "gp_soak: %s needs a number\n", a.c_str());
                std::exit(2);
            }
            ++i;
        };
        // Whole-number options pass through this double and are then cast, which drops a fraction:
        // "--events 2.5" gives 2.
        double v = 0;
        if (a == "--seed") {
            value(v);
            o.seed = static_cast<uint64_t>(v);
        } else if (a == "--events") {
            value(v);
            o.events = static_cast<uint64_t>(v);
        } else if (a == "--session-events") {
            value(v);
            o.session_events = static_cast<uint64_t>(v);
        } else if (a == "--first-session") {
            value(v);
            o.first_session = static_cast<uint64_t>(v);
        } else if (a == "--sessions") {
            value(v);
            o.sessions = static_cast<uint64_t>(v);
        } else if (a == "--max-seconds") {
            value(o.max_seconds);
        } else if (a == "--watchdog") {
            value(o.watchdog_seconds);
        } else if (a == "--stuck") {
            value(o.stuck_seconds);
        } else if (a == "--start" && i + 1 < argc) {
            // The name is stored as given. A --start that is the last argument does not reach this
            // branch; it falls through to the unknown-option case and exits with 2.
            o.starts.push_back(argv[++i]);
        } else if (a == "--list") {
            for (const auto& s : soak::default_starts()) std::printf("%s\n", s.c_str());
            return 0;
        } else if (a == "--verbose") {
            o.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "gp_soak: unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    // Unlike --sessions and --max-seconds, zero does not mean "no limit" here. It is raised to 1,
    // as is a fraction such as 0.5 that the cast turned into 0, so a session has room for an
    // event.
    if (o.session_events == 0) o.session_events = 1;
    // Ctrl-C and kill end the soak: SDL's own handlers would turn them into a quit of the game,
    // which only ends the session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::set_log_quiet(true);
    // This has to come after parsing, because --verbose is what sets o.log; with it, engine
    // warnings stay visible among the event lines.
    if (!o.log) engine::set_log_warnings_quiet(true);

    const soak::Result r = soak::run(o);
    // The set iterates in sorted order, so two runs that visited the same scenes print the same
    // list.
    std::string scenes;
    for (const auto& s : r.scenes) scenes += (scenes.empty() ? "" : " ") + s;
    // Play time counts 60 frames as one second, so 3600 frames print as 60 s, while the last
    // figure is wall-clock time. The summary is printed before the result is looked at, so a
    // failed soak shows its counts too.
    std::printf(
        "soak: seed %llu: %llu events, %llu frames (%.0f s of play), %llu sessions, %llu baselines checked, "
        "%.1f s\n",
        static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(r.events),
        static_cast<unsigned long long>(r.frames), static_cast<double>(r.frames) / 60.0,
        static_cast<unsigned long long>(r.sessions), static_cast<unsigned long long>(r.baselines), r.seconds);
    std::printf("soak: %zu scenes visited: %s; %llu completion overlays\n", r.scenes.size(), scenes.c_str(),
                static_cast<unsigned long long>(r.completions));
    if (!r.ok) {
        std::fprintf(stderr, "soak: FAILED: %s", r.failure.c_str());
        return 1;
    }
    std::printf("soak: every check held\n");
    return 0;
}
