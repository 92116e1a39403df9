#pragma once
// Scripts that drive a run: one command per line,
//     at SECONDS COMMAND ARGS...
// SECONDS counts from launch; a command runs before the first frame that starts at or after that
// time (frame k starts at k / 60 s), in file order among commands due together. Blank lines and
// lines starting with # are ignored. A bad line makes the whole script fail to parse, with the
// line number and text in the message, so nothing of it ever runs.
//
// Built-in commands (X, Y are design points):
//     tap X Y                    down now, up one frame later
//     down X Y | move X Y | up X Y          finger 0 (the mouse's)
//     down ID X Y | move ID X Y | up ID X Y  finger ID, 0 to 9: two-finger play
//     drag X1 Y1 X2 Y2 SECONDS   down now, one move per frame along the line, up at the end
//     key back | key other       a key press and release
//     dump                       the node tree to the trace
//     screenshot FILE            relative names go to the screenshot folder; traces "screenshot"
//     quit                       ends the run before the next frame
// Other commands (the host's `call`, `host scale`, `host lacks`) are registered with
// ScriptCommands::add(); an unknown command is a bad line.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace engine {

class ScriptPlayer;
// What a parsed command does when it is due.
using ScriptAction = std::function<void(ScriptPlayer&)>;
// Turns the words after the command name into an action; on a bad argument it returns an empty
// action and says why in `error`.
using ScriptParser = std::function<ScriptAction(const std::vector<std::string>& args, std::string& error)>;

class ScriptCommands {
  public:
    static ScriptCommands& get();
    // Registers (or replaces) a command.
    void add(std::string name, ScriptParser parser);
    void remove(std::string_view name);
    bool has(std::string_view name) const;
    // Parses "NAME ARGS..." into an action; empty action and `error` set when it is bad.
    ScriptAction parse(std::string_view command, std::string& error) const;

    // Argument helpers for parsers: a finite number / a whole number, else false with `error` set.
    static bool number(const std::string& word, double& out, std::string& error);
    static bool integer(const std::string& word, int64_t& out, std::string& error);

  private:
    ScriptCommands();
    std::map<std::string, ScriptParser, std::less<>> parsers_;
};

struct ScriptStep {
    double at = 0;
    int line = 0;
    std::string text;
    ScriptAction action;
};

struct Script {
    std::vector<ScriptStep> steps;  // in the order they run

    // `source` names the script in messages. False with `error` = "SOURCE:LINE: bad line 'TEXT': why".
    static bool parse(std::string_view text, Script& out, std::string& error,
                      std::string_view source = "script");
    // Refuses (false, `error` says why) what is not a readable regular file, and a script
    // without a single command.
    static bool load(const std::string& path, Script& out, std::string& error);
};

class ScriptPlayer {
  public:
    explicit ScriptPlayer(Script script = {}, double frame_seconds = 1.0 / 60);

    // Runs what is due before the frame that follows `frames_done` stepped frames: first what
    // earlier commands left for this frame (the up of a tap, the moves of a drag), then the lines
    // that are due, in order.
    void run_due(uint64_t frames_done);
    // Runs fn before the frame `frames_ahead` frames after the current one (0: now).
    void later(int frames_ahead, std::function<void()> fn);
    // Adds more lines whose times count from `offset_seconds` after launch (the harness runs a
    // script from the current moment). Lines still run in time order.
    void append(Script script, double offset_seconds = 0);

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }
    // Every line has run and nothing is left for later frames.
    bool done() const { return next_ >= script_.steps.size() && pending_.empty(); }
    uint64_t current_frame() const { return frame_; }
    double frame_seconds() const { return frame_seconds_; }
    // The frame before which a command at `seconds` runs.
    uint64_t due_frame(double seconds) const;

    void set_screenshot_dir(std::string dir) { screenshot_dir_ = std::move(dir); }
    const std::string& screenshot_dir() const { return screenshot_dir_; }
    // Resolves a screenshot name: absolute names stay, relative ones go to the screenshot folder.
    std::string screenshot_path(const std::string& name) const;

    // Touches at design points through the window -> scene path of real input (touch 0, or the
    // finger given).
    static constexpr int kFingers = 10;
    static void touch_down(Vec2 design_point) { touch_down(0, design_point); }
    static void touch_move(Vec2 design_point) { touch_move(0, design_point); }
    static void touch_up(Vec2 design_point) { touch_up(0, design_point); }
    static void touch_down(int finger, Vec2 design_point);
    static void touch_move(int finger, Vec2 design_point);
    static void touch_up(int finger, Vec2 design_point);
    // A screenshot of the current frame; traces "screenshot" {"file", "ok"}.
    bool screenshot(const std::string& name);

  private:
    Script script_;
    size_t next_ = 0;
    double frame_seconds_;
    uint64_t frame_ = 0;
    std::multimap<uint64_t, std::function<void()>> pending_;
    bool quit_ = false;
    std::string screenshot_dir_;
};

}  // namespace engine
