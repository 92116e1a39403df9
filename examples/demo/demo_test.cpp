// The example run headless with a script: it writes the trace and a screenshot whose pixels are
// checked at a few points; a bad script stops it with exit code 2.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the program did not exit normally, for instance when a signal ended it.
    int code = -1;
    std::string trace;
    std::string err;
};

// Each test gets its own folder, runs the demo in it as a separate process and reads back what it
// wrote.
class DemoRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("gp_demo_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // `env` holds extra VAR=value words for the executable, after (so over) the defaults.
    Outcome run(const std::string& script, const std::string& extra = "", const std::string& env = "") {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir_ / "s.txt") << script;
        // The extra options come last so that they can override the defaults, which the unknown
        // scene test relies on. The cd makes the relative output paths land in the test's folder.
        const std::string cmd =
            "cd '" + dir_.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " '" +
            DEMO_EXECUTABLE + "' --headless --scene Demo --script s.txt --trace trace.jsonl" +
            " --data-dir data --screenshot-dir shots --assets '" + DEMO_ASSETS + "' --seed 3 " + extra +
            " 2> err.txt";
        const int status = std::system(cmd.c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code, so it has to be unpacked.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.trace = read(dir_ / "trace.jsonl");
        r.err = read(dir_ / "err.txt");
        return r;
    }

    // A missing file reads as an empty string, which the bad script test uses to show that no
    // trace was written.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// RGB of the picture under a design point of a 768 x 1024 screenshot.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
    // Design points count y upwards and image rows count downwards: y 1000 is row 23.
    const int py = 1024 - 1 - y;
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(py) * s->pitch;
    const uint8_t* p = row + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

}  // namespace

// The tap lands on the button's centre, and the screenshot comes a second later, when the button
// shows its normal picture again.
TEST_F(DemoRun, AScriptedHeadlessRunWritesItsTraceAndScreenshot) {
    const Outcome r =
        run("# tap the button, press back, look\n"
            "at 0.5 tap 384 200\n"
            "at 1.0 key back\n"
            "at 1.2 dump\n"
            "at 1.5 screenshot demo.png\n"
            "at 2 quit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.trace, R"({"t":0.000,"ev":"scene","class":"Demo"})")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("ev":"demo_tap","tag":1,"count":1)")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"({"t":1.000,"ev":"demo_key","back":true})")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("ev":"node","depth":1,"type":"Layer")")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("picture":"demo/demo_button.png")")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("ev":"textures")")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("ev":"screenshot")")) << r.trace;
    EXPECT_TRUE(has(r.trace, R"("ok":true)")) << r.trace;

    const fs::path shot = dir_ / "shots" / "demo.png";
    ASSERT_TRUE(fs::exists(shot));
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loaded format may differ, and pixel() needs four bytes per pixel in R, G, B, A order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 768);
    ASSERT_EQ(s->h, 1024);
    struct Expect {
        int x, y;
        uint8_t r, g, b;
    };
    // Background, the button (released again), and its edge.
    const Expect points[] = {
        {20, 1000, 30, 30, 60}, {384, 200, 40, 180, 60}, {300, 200, 40, 180, 60}, {384, 250, 30, 30, 60}};
    // The button is 200 x 80 around (384, 200), so it covers x 284 to 484 and y 160 to 240. Thus
    // (300, 200) lies just inside and (384, 250) just above it, on the background.
    for (const Expect& e : points) {
        const SDL_Color c = pixel(s, e.x, e.y);
        EXPECT_NEAR(c.r, e.r, 3) << e.x << "," << e.y;
        EXPECT_NEAR(c.g, e.g, 3) << e.x << "," << e.y;
        EXPECT_NEAR(c.b, e.b, 3) << e.x << "," << e.y;
    }
    SDL_FreeSurface(s);
}

// The first two lines are valid, yet the trace must be empty: the whole script is checked before
// the first frame.
TEST_F(DemoRun, ABadLineStopsTheRunWithItsNumber) {
    const Outcome r = run("at 0 dump\nat 1 tap 1 2\nat 2 jump\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "s.txt:3: bad line 'at 2 jump'")) << r.err;
    EXPECT_TRUE(r.trace.empty()) << r.trace;  // nothing ran
}

TEST_F(DemoRun, FramesEndTheRunAndUnknownScenesAreRefused) {
    const Outcome r = run("at 0 dump\nat 1 dump\n", "--frames 30");
    EXPECT_EQ(r.code, 0) << r.err;
    size_t dumps = 0;
    // Each dump writes one "textures" entry, so counting these counts the dumps.
    for (size_t at = r.trace.find("\"textures\""); at != std::string::npos;
         at = r.trace.find("\"textures\"", at + 1))
        ++dumps;
    EXPECT_EQ(dumps, 1u) << r.trace;  // the run ended at 0.5 s, before the second dump

    // This second --scene follows the default one on the command line and must win.
    const Outcome bad = run("at 0 quit\n", "--scene Nowhere");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(has(bad.err, "no scene called 'Nowhere'")) << bad.err;
}
