// The desktop executable run headless where the environment names drivers this machine lacks.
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

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(HeadlessRun, UsesTheDummyDriversWhateverTheEnvironmentSays) {
    // Drivers this machine lacks: a headless run must not depend on them, nor go silent.
    const fs::path dir = fs::temp_directory_path() / ("gp_drivers_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << "at 0.2 quit\n";
    const std::string cmd =
        "cd '" + dir.string() +
        "' && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=nosuchdriver '" GP_EXECUTABLE
        "' --headless --script s.txt --trace trace.jsonl --data-dir data --assets '" GP_ASSETS
        "' --seed 3 2> err.txt";
    const int status = std::system(cmd.c_str());
    const std::string trace = read(dir / "trace.jsonl"), err = read(dir / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_EQ(err.find("sound is off"), std::string::npos) << err;
    EXPECT_NE(trace.find(R"("ev":"music")"), std::string::npos) << trace;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
