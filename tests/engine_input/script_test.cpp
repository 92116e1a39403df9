// Scripts and options: parsing (good and bad lines), when commands run against frames, the tap
// and drag commands, and the runner refusing a bad script before anything runs.
#include "engine/script.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/director.h"
#include "engine/runner.h"
#include "fixture.h"

using engine::Script;
using inputtest::InputTest;

// Text without commands parses well and yields no steps; refusing such a script is left to
// Script::load(). The cases also cover CRLF line ends, leading blanks, a last line without a
// newline, exponents (4e2 is 400) and the optional finger number before X and Y.
TEST(ScriptParse, GoodScripts) {
    struct Case {
        const char* text;
        size_t steps;
    };
    const Case cases[] = {
        {"", 0},
        {"# only a comment\n\n   \n", 0},
        {"at 0 tap 384 512", 1},
        {"at 0.5 down 1 2\r\nat 0.6 move -3.5 4e2\nat 0.7 up 5 6\n", 3},
        {"at 0.5 down 1 10 20\nat 0.6 move 9 11 21\nat 0.7 up 0 12 22\n", 3},
        {"at 1 drag 0 0 100 100 0.25\nat 2 key back\nat 2 key other\n", 3},
        {"  at 3 dump\nat 3 screenshot shots/a.png\n\tat 4 quit", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script s;
        std::string error;
        EXPECT_TRUE(Script::parse(c.text, s, error)) << error;
        EXPECT_EQ(s.steps.size(), c.steps);
    }
}

TEST(ScriptParse, BadLinesNameTheirNumberAndText) {
    struct Case {
        const char* text;
        const char* where;  // expected in the message
    };
    // Only a fragment of each message is compared, so the wording around it may change, but the
    // fragments themselves are fixed by this table.
    const Case cases[] = {
        {"tap 1 2", "script:1: bad line 'tap 1 2'"},
        {"at 0 tap 1 2\n\nat x tap 1 2", "script:3:"},
        {"at -1 tap 1 2", "before launch"},
        {"at 1", "no command"},
        {"at 1 tap 1", "tap: expects 2 arguments"},
        {"at 1 tap 1 2 3", "tap: expects 2"},
        {"at 1 tap one 2", "'one' is not a number"},
        {"at nan tap 1 2", "not a number"},
        {"at 1 drag 0 0 1 1 0", "duration"},
        {"at 1 drag 0 0 1 1 1e12", "at most 3600"},
        {"at 1 key home", "'back' or 'other'"},
        {"at 1 dance", "unknown command 'dance'"},
        {"at 1 dump now", "dump: expects 0"},
        {"at 1 screenshot", "screenshot: expects 1"},
        {"at 1 quit # bye", "quit: expects 0"},
        {"at 1 down 10 1 2", "the finger is 0 to 9, not 10"},
        {"at 1 move -1 1 2", "the finger is 0 to 9"},
        {"at 1 up 1.5 1 2", "'1.5' is not a whole number"},
        {"at 1 down 1 2 3 4", "expects X Y or FINGER X Y"},
        {"at 1 move 1", "expects X Y or FINGER X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script s;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, s, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_TRUE(s.steps.empty());
    }
}

// A command has two stages. The function given to add() runs while the script is parsed and checks
// the arguments; the action it returns runs later, when the player reaches the step.
TEST(ScriptParse, HostCommandsCanBeAdded) {
    int ran = 0;
    engine::ScriptCommands::get().add(
        "wave", [&](const std::vector<std::string>& args, std::string& error) -> engine::ScriptAction {
            // The arguments come without the command's own name. Setting the error and returning
            // an empty action makes parse() fail, and parse() puts "wave: " in front of the text.
            if (args.size() != 1) {
                error = "one hand";
                return {};
            }
            return [&ran](engine::ScriptPlayer&) { ++ran; };
        });
    Script s;
    std::string error;
    EXPECT_FALSE(Script::parse("at 0 wave", s, error));
    EXPECT_NE(error.find("wave: one hand"), std::string::npos) << error;
    ASSERT_TRUE(Script::parse("at 0 wave left", s, error)) << error;
    // Parsing alone has not raised the counter; run_due() does that, and the script is moved into
    // the player first.
    engine::ScriptPlayer p(std::move(s));
    p.run_due(0);
    EXPECT_EQ(ran, 1);
    // The command table is shared by the whole process and the action refers to a local counter,
    // so the command must not outlive this test.
    engine::ScriptCommands::get().remove("wave");
    EXPECT_FALSE(Script::parse("at 0 wave left", s, error));
}

// The due frame is the time multiplied by 60 and rounded up, so a command never runs early: 0.51 *
// 60 = 30.6 gives frame 31, and 0.001 gives 1. Times that land on a frame stay there, as 0.5 gives
// 30. What does not fit in 64 bits is held at the maximum: 4e17 * 60 = 2.4e19 is above the limit
// of about 1.8e19.
TEST(ScriptTiming, CommandsRunBeforeTheFirstFrameAtOrAfterTheirTime) {
    struct Case {
        double at;
        uint64_t frame;
    };
    const Case cases[] = {{0, 0},      {0.001, 1},          {0.1, 6},
                          {0.5, 30},   {0.51, 31},          {1.0, 60},
                          {10.0, 600}, {1e300, UINT64_MAX}, {4e17, UINT64_MAX}};
    engine::ScriptPlayer p;
    for (const Case& c : cases) EXPECT_EQ(p.due_frame(c.at), c.frame) << c.at;

    // A line far in the future waits; it does not run at once.
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("at 1e300 quit", s, error)) << error;
    engine::ScriptPlayer far(std::move(s));
    // Converting so large a time to an integer without the limit would have no defined result, and
    // a small one would quit the run at once.
    far.run_due(0);
    far.run_due(1000);
    EXPECT_FALSE(far.quit_requested());
}

TEST(Options, CommandLines) {
    bool host_scale_seen = false;
    // The true says that the option takes a value. The callback judges that value, and returning
    // false with an error set makes parse_args() fail like a bad built-in option.
    engine::Runner::add_option("--test-scale", true, "V: a host setting",
                               [&](const std::string& v, std::string& error) {
                                   if (v != "0.9") {
                                       error = "only 0.9 here";
                                       return false;
                                   }
                                   host_scale_seen = true;
                                   return true;
                               });
    using Args = std::vector<std::string>;
    engine::RunOptions o;
    std::string error;
    // Values may follow as the next argument or after an equals sign, as --size does here. The
    // lone "-" after --trace is taken as a value, not as an option.
    ASSERT_TRUE(engine::Runner::parse_args(Args{"--headless",
                                                "--script",
                                                "s.txt",
                                                "--trace",
                                                "-",
                                                "--seed",
                                                "7",
                                                "--frames",
                                                "120",
                                                "--scene",
                                                "Demo",
                                                "--data-dir",
                                                "d",
                                                "--assets",
                                                "a",
                                                "--screenshot-dir",
                                                "shots",
                                                "--size=600x800",
                                                "--test-scale",
                                                "0.9"},
                                           o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script_file, "s.txt");
    EXPECT_EQ(o.trace_file, "-");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.asset_dir, "a");
    EXPECT_EQ(o.screenshot_dir, "shots");
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 800);
    EXPECT_TRUE(host_scale_seen);

    // The ways to fail: values that don't parse or are negative, a missing value, an unknown
    // option, a stray word, a value given to a plain switch, a refusal by the host's callback, an
    // empty file name and a word outside the allowed set.
    const Args bad[] = {
        {"--frames", "ten"}, {"--frames", "-1"},    {"--seed"},        {"--nope"},
        {"stray"},           {"--headless=yes"},    {"--size", "big"}, {"--test-scale", "2"},
        {"--script", ""},    {"--redraw", "maybe"},
    };
    for (const Args& a : bad) {
        SCOPED_TRACE(a[0]);
        EXPECT_FALSE(engine::Runner::parse_args(a, o, error));
        EXPECT_FALSE(error.empty());
    }
    // Options added by the host are listed in the usage text next to the built-in ones.
    EXPECT_NE(engine::Runner::usage().find("--test-scale"), std::string::npos);

    // What is redrawn: the renderer's choice unless asked; --whole-frames is the old name of off.
    using R = engine::RunOptions::Redraw;
    const std::pair<Args, R> redraws[] = {
        {{}, R::Auto},
        {{"--redraw", "on"}, R::On},
        {{"--redraw=off"}, R::Off},
        {{"--whole-frames"}, R::Off},
        {{"--redraw", "auto"}, R::Auto},
    };
    for (const auto& [args, want] : redraws) {
        SCOPED_TRACE(args.empty() ? "none" : args[0]);
        // Fresh options for each case, so that the empty command line shows the default and not
        // the choice of the case before.
        engine::RunOptions r;
        ASSERT_TRUE(engine::Runner::parse_args(args, r, error)) << error;
        EXPECT_EQ(r.redraw, want);
    }
}

TEST(Runner, ABadScriptStopsTheRunBeforeAnythingRuns) {
    const auto dir = std::filesystem::temp_directory_path() / ("gp_script_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "s.txt").string();
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // runner reads it. Only its third line is bad; the first would dump if scripts were run as
    // they were read.
    std::ofstream(script) << "at 0 dump\n# fine so far\nat 1 tap 1\n";
    engine::RunOptions o;
    o.headless = true;
    o.script_file = script;
    o.trace_file = (dir / "trace.jsonl").string();
    o.view = false;
    bool launched = false;
    engine::Runner r(o);
    r.set_launch([&] {
        launched = true;
        return true;
    });
    // The script is checked before the launch function is called and before the trace file is
    // made, so a refused run leaves no output behind.
    EXPECT_EQ(r.run(), 2);
    EXPECT_FALSE(launched);
    EXPECT_FALSE(std::filesystem::exists(o.trace_file));
    std::filesystem::remove_all(dir);
}

// Each path is tried twice: on Script::load(), for the reason it gives, and on a whole run, for
// the exit code 2 and the launch that must not happen.
TEST(Runner, AScriptThatIsNoReadableFileWithCommandsIsRefusedWithExitTwo) {
    const auto dir = std::filesystem::temp_directory_path() / ("gp_noscript_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "a folder");
    std::ofstream(dir / "empty.txt").close();
    std::ofstream(dir / "notes.txt") << "# only a note\n\n";
    // A device is taken only where /dev/null is one (some containers make it a plain file).
    std::error_code ec;
    // The overload with an error code returns false instead of throwing when the path can't be
    // examined, and the device case is then left out.
    const bool null_is_a_device = std::filesystem::is_character_file("/dev/null", ec);
    std::vector<std::pair<std::string, const char*>> cases = {
        {(dir / "a folder").string(), "not a file"},
        {(dir / "missing.txt").string(), "not a file"},
        {(dir / "empty.txt").string(), "has no commands"},
        {(dir / "notes.txt").string(), "has no commands"},
    };
    if (null_is_a_device) cases.emplace_back("/dev/null", "not a file");
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        engine::Script s;
        std::string error;
        EXPECT_FALSE(Script::load(path, s, error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
        engine::RunOptions o;
        o.headless = true;
        o.view = false;
        o.frames = 5;  // a bound, should the script be taken after all
        o.script_file = path;
        bool launched = false;
        engine::Runner r(o);
        r.set_launch([&] {
            launched = true;
            return true;
        });
        EXPECT_EQ(r.run(), 2);
        EXPECT_FALSE(launched);
    }
    std::filesystem::remove_all(dir);
    // GTEST_SKIP returns from the test, so it stands last, after the other cases have been checked
    // and the folder removed.
    if (!null_is_a_device) GTEST_SKIP() << "/dev/null is not a character device here: its case was left out";
}

TEST(Runner, MinimisingTheWindowStopsTheFrameLoopUntilItIsRestored) {
    // Events are handed straight to the runner, as a headless run has no user to minimise a
    // window. The braces zero the fields that are not set here.
    auto window_event = [](engine::Runner& r, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        r.handle_event(e);
    };
    engine::RunOptions o;
    o.headless = true;
    o.view = false;
    int ticks = 0;
    {
        // Without hooks of its own the runner stops and starts the director itself.
        engine::Runner r(o);
        r.set_launch([&] {
            engine::Scene* s = engine::Scene::create();
            // An interval of 0 means once per frame, which makes the counter a measure of the
            // frames the scene really lived through.
            s->schedule([&](float) { ++ticks; }, 0, "tick");
            engine::Director::get().run_with_scene(s);
            return true;
        });
        std::string error;
        ASSERT_TRUE(r.start(error)) << error;
        r.frame();
        r.frame();
        window_event(r, SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_FALSE(engine::Director::get().is_animating());
        // Counting from here keeps the test independent of whether the scene already ticked in its
        // very first frame.
        const int before = ticks;
        for (int i = 0; i < 5; ++i) r.frame();
        EXPECT_EQ(ticks, before);
        window_event(r, SDL_WINDOWEVENT_RESTORED);
        EXPECT_TRUE(engine::Director::get().is_animating());
        r.frame();
        // Exactly one more tick: the five frames asked for while minimised are dropped, not made
        // up for afterwards.
        EXPECT_EQ(ticks, before + 1);
        r.finish();
    }
    // The game's hooks take over, once per change.
    int background = 0, foreground = 0;
    // The first runner went out of scope with its block, so the two never share the director. This
    // one needs no launch function, since only the hooks are watched.
    engine::Runner r(o);
    r.set_background_hook([&] { ++background; });
    r.set_foreground_hook([&] { ++foreground; });
    std::string error;
    ASSERT_TRUE(r.start(error)) << error;
    window_event(r, SDL_WINDOWEVENT_MINIMIZED);
    window_event(r, SDL_WINDOWEVENT_MINIMIZED);
    window_event(r, SDL_WINDOWEVENT_RESTORED);
    // The restore already brought the game to the foreground, so maximising is no change and the
    // count stays at 1; the repeated minimise above is likewise counted once.
    window_event(r, SDL_WINDOWEVENT_MAXIMIZED);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
    r.finish();
}

TEST_F(InputTest, TapIsDownAndUpOneFrameApartAndDragMovesOncePerFrame) {
    engine::Layer* layer = start_scene();
    struct Seen {
        std::string what;
        uint64_t frame;
        engine::Vec2 at;
    };
    std::vector<Seen> seen;
    auto frame = [] { return engine::Director::get().frames(); };
    engine::TouchListener l;
    l.began = [&](const engine::Touch& t) {
        seen.push_back({"down", frame(), t.location});
        // Claiming the touch here is what brings its moves and its end to this listener.
        return true;
    };
    l.moved = [&](const engine::Touch& t) { seen.push_back({"move", frame(), t.location}); };
    l.ended = [&](const engine::Touch& t) { seen.push_back({"up", frame(), t.location}); };
    engine::Input::get().set_touch_listener(layer, l);

    // Script times count from the moment the harness is given the script, so the expected frames
    // are all relative to this one.
    const uint64_t f0 = frame();
    std::string error;
    ASSERT_TRUE(h_->script("at 0 tap 100 200\nat 0.5 drag 100 100 400 100 0.25\n", &error)) << error;
    // Two events for the tap, then the drag's down, its moves and its up. At 60 frames a second
    // 0.25 s is 15 frames, hence 15 moves and 19 events in all.
    ASSERT_EQ(seen.size(), 2u + 1 + 15 + 1);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_EQ(seen[0].frame, f0);
    EXPECT_EQ(seen[1].what, "up");
    EXPECT_EQ(seen[1].frame, f0 + 1);
    EXPECT_EQ(seen[2].what, "down");
    EXPECT_EQ(seen[2].frame, f0 + 30);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(seen[3 + i].what, "move");
        EXPECT_EQ(seen[3 + i].frame, f0 + 31 + i);
        // The 300 units are shared evenly: 20 per frame, from x = 120 in frame f0 + 31 to x = 400
        // in frame f0 + 45. The tolerance allows for float rounding.
        EXPECT_NEAR(seen[3 + i].at.x, 100 + 20 * static_cast<float>(i + 1), 1e-3);
    }
    EXPECT_EQ(seen.back().what, "up");
    EXPECT_EQ(seen.back().frame, f0 + 45);  // right after the last move, 0.25 s after the down
    EXPECT_EQ(seen.back().at, engine::Vec2(400, 100));
}

TEST_F(InputTest, ScriptKeysDumpAndScreenshot) {
    engine::Layer* layer = start_scene();
    layer->set_class_name("HelloWorld");
    layer->set_tag(3);
    std::vector<engine::KeyCode> keys;
    engine::KeyListener k;
    // A script key is seen through its release, and one release is expected for each command.
    k.released = [&](engine::KeyCode c) { keys.push_back(c); };
    engine::Input::get().set_key_listener(layer, k);
    std::string error;
    ASSERT_TRUE(
        h_->script("at 0 key back\nat 0.1 key other\nat 0.2 dump\nat 0.2 screenshot s/shot.png\n", &error))
        << error;
    EXPECT_EQ(keys, (std::vector<engine::KeyCode>{engine::KeyCode::Back, engine::KeyCode::Other}));
    const auto nodes = h_->events("node");
    // The dump writes one event per node, parent before child, and a single "textures" event for
    // the whole dump. A layer has no picture, which shows as null and not as an empty string.
    ASSERT_EQ(nodes.size(), 2u);  // the scene and its layer
    EXPECT_EQ(nodes[0]["type"].as_string(), "Scene");
    EXPECT_EQ(nodes[1]["depth"].as_int(), 1);
    EXPECT_EQ(nodes[1]["class"].as_string(), "HelloWorld");
    EXPECT_EQ(nodes[1]["tag"].as_int(), 3);
    EXPECT_TRUE(nodes[1]["picture"].is_null());
    EXPECT_EQ(h_->count("textures"), 1u);
    const auto shot = h_->last("screenshot");
    EXPECT_TRUE(shot["ok"].as_bool());
    EXPECT_TRUE(std::filesystem::exists(shot["file"].as_string()));
    // A relative name is placed under the harness's temporary folder, and the "s" folder is made
    // on the way, since nothing in the test creates it.
    EXPECT_EQ(shot["file"].as_string(), h_->temp_dir() + "/s/shot.png");
}
