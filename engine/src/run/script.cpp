/*
 * Parses timed text scripts and plays them against the running engine, frame by frame.
 * Script::parse() turns each command line into a step whose action ScriptCommands has already
 * checked and bound to its values, so bad arguments surface at load time with a line number.
 * ScriptPlayer holds the steps in time order, and run_due() runs those whose frame has come. An
 * action that lasts several frames queues the rest of its work with later(), and run_due() serves
 * that queue before new steps.
 */
#include "engine/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "engine/dump.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

namespace {

std::vector<std::string> split_words(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

bool want_args(const std::vector<std::string>& args, size_t n, std::string& error) {
    if (args.size() == n) return true;
    error = "expects " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", got " +
            std::to_string(args.size());
    return false;
}

// Needs exactly n words and stops at the first that is not a number; out may then be partly
// filled, so callers drop it on false.
bool points(const std::vector<std::string>& args, size_t n, std::vector<double>& out, std::string& error) {
    if (!want_args(args, n, error)) return false;
    out.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (!ScriptCommands::number(args[i], out[i], error)) return false;
    return true;
}

Vec2 pt(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

using Touch1 = void (*)(int, Vec2);

// "X Y" for finger 0, or "ID X Y" for any finger.
ScriptParser touch_command(Touch1 fn) {
    return [fn](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        int64_t id = 0;
        std::vector<std::string> xy = args;
        if (args.size() == 3) {
            if (!ScriptCommands::integer(args[0], id, error)) return {};
            // Compared as 64-bit before the cast to int below, so a huge number is refused and not
            // wrapped into range.
            if (id < 0 || id >= ScriptPlayer::kFingers) {
                error =
                    "the finger is 0 to " + std::to_string(ScriptPlayer::kFingers - 1) + ", not " + args[0];
                return {};
            }
            xy.erase(xy.begin());
        } else if (args.size() != 2) {
            error = "expects X Y or FINGER X Y, got " + std::to_string(args.size()) + " arguments";
            return {};
        }
        std::vector<double> v;
        if (!points(xy, 2, v, error)) return {};
        const Vec2 p = pt(v[0], v[1]);
        const int finger = static_cast<int>(id);
        return [fn, finger, p](ScriptPlayer&) { fn(finger, p); };
    };
}

}  // namespace

// ---- commands ----

bool ScriptCommands::number(const std::string& word, double& out, std::string& error) {
    double v = 0;
    const char* b = word.data();
    const char* e = b + word.size();
    // from_chars takes a minus sign but no plus, so one leading plus is skipped by hand.
    if (b != e && *b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, e, v);
    // The whole word must be used up, so '10px' fails; 'inf' and 'nan', which from_chars accepts,
    // are refused as not finite. On failure out keeps its old value.
    if (ec != std::errc() || ptr != e || !std::isfinite(v)) {
        error = "'" + word + "' is not a number";
        return false;
    }
    out = v;
    return true;
}

// Unlike number(), this takes no plus sign, and '1.5' fails because parsing stops at the point.
bool ScriptCommands::integer(const std::string& word, int64_t& out, std::string& error) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || ptr != word.data() + word.size()) {
        error = "'" + word + "' is not a whole number";
        return false;
    }
    out = v;
    return true;
}

ScriptCommands& ScriptCommands::get() {
    static auto* c = new ScriptCommands();  // hosts add commands from static initialisers
    return *c;
}

ScriptCommands::ScriptCommands() {
    add("tap", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        std::vector<double> v;
        if (!points(args, 2, v, error)) return {};
        const Vec2 p = pt(v[0], v[1]);
        return [p](ScriptPlayer& sp) {
            ScriptPlayer::touch_down(p);
            // The release is put off by one frame, so that press and release do not land on the
            // same one.
            sp.later(1, [p] { ScriptPlayer::touch_up(p); });
        };
    });
    add("down", touch_command(&ScriptPlayer::touch_down));
    add("move", touch_command(&ScriptPlayer::touch_move));
    add("up", touch_command(&ScriptPlayer::touch_up));
    add("drag", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        std::vector<double> v;
        if (!points(args, 5, v, error)) return {};
        // One move per frame is queued up front: a day-long drag would be millions of them.
        if (v[4] <= 0 || v[4] > 3600) {
            error = "the drag needs a duration above 0 seconds and at most 3600";
            return {};
        }
        const Vec2 a = pt(v[0], v[1]), b = pt(v[2], v[3]);
        const double seconds = v[4];
        return [a, b, seconds](ScriptPlayer& sp) {
            // Half a second at 1/60 s a frame gives n = 30. A duration under half a frame rounds
            // to 0 and is raised to 1, so the drag still makes a move and f does not divide by
            // zero.
            const int n = std::max(1, static_cast<int>(std::lround(seconds / sp.frame_seconds())));
            ScriptPlayer::touch_down(a);
            for (int i = 1; i <= n; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(n);
                // The last point is b itself, not the blend, so float rounding cannot leave the
                // finger slightly off the target.
                const Vec2 p = i == n ? b : a + (b - a) * f;
                sp.later(i, [p] { ScriptPlayer::touch_move(p); });
            }
            // Queued after the last move for the same frame n, so the finger reaches b before it
            // lifts.
            sp.later(n, [b] { ScriptPlayer::touch_up(b); });
        };
    });
    add("key", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        if (!want_args(args, 1, error)) return {};
        if (args[0] == "back") return [](ScriptPlayer&) { Input::get().key_press(KeyCode::Back); };
        if (args[0] == "other") return [](ScriptPlayer&) { Input::get().key_press(KeyCode::Other); };
        error = "the key is 'back' or 'other', not '" + args[0] + "'";
        return {};
    });
    add("dump", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        if (!want_args(args, 0, error)) return {};
        return [](ScriptPlayer&) { dump_scene(); };
    });
    add("screenshot", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        if (!want_args(args, 1, error)) return {};
        const std::string name = args[0];
        return [name](ScriptPlayer& sp) { sp.screenshot(name); };
    });
    add("quit", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
        if (!want_args(args, 0, error)) return {};
        return [](ScriptPlayer& sp) { sp.request_quit(); };
    });
}

// The constructor has added the built-in commands by the time get() returns, so a host that adds
// one of those names replaces it.
void ScriptCommands::add(std::string name, ScriptParser parser) {
    parsers_[std::move(name)] = std::move(parser);
}

void ScriptCommands::remove(std::string_view name) {
    auto it = parsers_.find(name);
    if (it != parsers_.end()) parsers_.erase(it);
}

bool ScriptCommands::has(std::string_view name) const { return parsers_.find(name) != parsers_.end(); }

// An empty action is the sign of failure, and error then says why. A parser must therefore return
// a callable on success, even for a command with nothing to do.
ScriptAction ScriptCommands::parse(std::string_view command, std::string& error) const {
    std::vector<std::string> words = split_words(command);
    if (words.empty()) {
        error = "no command";
        return {};
    }
    auto it = parsers_.find(words[0]);
    if (it == parsers_.end() || !it->second) {
        error = "unknown command '" + words[0] + "'";
        return {};
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    std::string why;
    ScriptAction action = it->second(args, why);
    // The command name leads the message, as in 'tap: expects 2 arguments, got 1'.
    if (!action) error = words[0] + ": " + (why.empty() ? "bad arguments" : why);
    return action;
}

// ---- parsing ----

bool Script::parse(std::string_view text, Script& out, std::string& error, std::string_view source) {
    // Built in a local and moved to out at the end, so a bad line leaves the caller's script as it
    // was.
    Script s;
    int line_no = 0;
    size_t pos = 0;
    // pos may equal the size: text that is empty or ends in a newline gives one last empty line,
    // and the break below ends the loop there.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        // With CRLF line ends the carriage return would otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto bad = [&](const std::string& why) {
            error = std::string(source) + ":" + std::to_string(line_no) + ": bad line '" + std::string(line) +
                    "': " + why;
            return false;
        };
        std::vector<std::string> words = split_words(line);
        if (words[0] != "at") return bad("a line reads 'at SECONDS COMMAND'");
        if (words.size() < 3) return bad(words.size() < 2 ? "no time and no command" : "no command");
        double at = 0;
        std::string why;
        if (!ScriptCommands::number(words[1], at, why)) return bad("the time " + why);
        if (at < 0) return bad("the time is before launch");
        // The command text after "at SECONDS".
        size_t cut = line.find(words[1], line.find("at") + 2) + words[1].size();
        // For 'at 0.5 tap 10 20' the time is found at index 3 and cut is 6, which leaves ' tap 10
        // 20'; split_words() drops the leading blank.
        std::string_view command = line.substr(cut);
        ScriptAction action = ScriptCommands::get().parse(command, why);
        if (!action) return bad(why);
        s.steps.push_back(ScriptStep{at, line_no, std::string(line), std::move(action)});
        if (end == text.size()) break;
    }
    // Lines may be written in any time order. The sort is stable, so steps with equal times run as
    // written, and run_due() relies on the ascending order to stop at the first step not yet due.
    std::stable_sort(s.steps.begin(), s.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    out = std::move(s);
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    // A folder, a device or an empty file would otherwise read as a script with nothing in it,
    // and a headless run without quit or --frames would then never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the script " + path + " is not a file" + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    // parse() accepts text that holds nothing but comments and blank lines; the check after it
    // refuses that for files.
    if (!parse(ss.str(), out, error, path)) return false;
    if (out.steps.empty()) {
        error = "the script " + path + " has no commands";
        return false;
    }
    return true;
}

// ---- playing ----

ScriptPlayer::ScriptPlayer(Script script, double frame_seconds)
    : script_(std::move(script)), frame_seconds_(frame_seconds > 0 ? frame_seconds : 1.0 / 60) {}

// Gives the first frame at or after the time: at 1/60 s a frame, 0.11 s is 6.6 frames and becomes
// 7. The constructor keeps frame_seconds_ above zero, which the division needs.
uint64_t ScriptPlayer::due_frame(double seconds) const {
    if (seconds <= 0) return 0;
    // A small tolerance so that 0.1 s (not exact in binary) is frame 6, not 7.
    const double frame = std::ceil(seconds / frame_seconds_ - 1e-6);
    // Beyond what a frame count can hold the line is never due (the cast alone would be
    // undefined, and in practice ran such a line at once).
    if (!(frame < 18446744073709549568.0)) return UINT64_MAX;
    return static_cast<uint64_t>(frame);
}

void ScriptPlayer::append(Script script, double offset_seconds) {
    // Steps before next_ have already been taken and are dropped here, which is why next_ goes
    // back to 0 at the end.
    std::vector<ScriptStep> rest(script_.steps.begin() + static_cast<std::ptrdiff_t>(next_),
                                 script_.steps.end());
    for (ScriptStep& st : script.steps) {
        // A step at 2 s with an offset of 5 is due at 7 s on the player's clock. At equal times
        // the steps already waiting stay ahead of the new ones, since they come first and the sort
        // is stable.
        st.at += offset_seconds;
        rest.push_back(std::move(st));
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    script_.steps = std::move(rest);
    next_ = 0;
}

// Zero or fewer frames runs fn at once, inside the call. Otherwise it is keyed by absolute frame:
// at frame 10, later(3, fn) is due at 13.
void ScriptPlayer::later(int frames_ahead, std::function<void()> fn) {
    if (!fn) return;
    if (frames_ahead <= 0) {
        fn();
        return;
    }
    pending_.emplace(frame_ + static_cast<uint64_t>(frames_ahead), std::move(fn));
}

void ScriptPlayer::run_due(uint64_t frames_done) {
    frame_ = frames_done;
    // Continuations first, in the order they were queued.
    while (!pending_.empty() && pending_.begin()->first <= frame_) {
        // Taken out of the queue before it runs, so the call can itself use later(). What that
        // adds is at least one frame ahead, so this loop still ends.
        auto node = pending_.extract(pending_.begin());
        node.mapped()();
    }
    while (next_ < script_.steps.size() && due_frame(script_.steps[next_].at) <= frame_) {
        ScriptStep& st = script_.steps[next_++];
        if (st.action) st.action(*this);
        // Once quit_ is set the remaining steps stay unrun, even those due on this same frame.
        if (quit_) return;
    }
}

std::string ScriptPlayer::screenshot_path(const std::string& name) const {
    std::filesystem::path p(name);
    if (p.is_absolute() || screenshot_dir_.empty()) return p.string();
    return (std::filesystem::path(screenshot_dir_) / p).string();
}

bool ScriptPlayer::screenshot(const std::string& name) {
    const std::string path = screenshot_path(name);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // ec is not looked at: if the folder cannot be made, the result of the screenshot call below
    // is what gets reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const bool ok = Director::get().screenshot(path);
    if (!ok) log_warn("screenshot %s was not written", path.c_str());
    trace("screenshot", {{"file", path}, {"ok", ok}});
    return ok;
}

void ScriptPlayer::touch_down(int finger, Vec2 p) {
    Input::get().touch_down(finger, Input::get().design_to_view(p));
}
void ScriptPlayer::touch_move(int finger, Vec2 p) {
    Input::get().touch_move(finger, Input::get().design_to_view(p));
}
void ScriptPlayer::touch_up(int finger, Vec2 p) {
    Input::get().touch_up(finger, Input::get().design_to_view(p));
}

}  // namespace engine
