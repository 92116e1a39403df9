// The built game as a process, the way a player's machine or a hostile file meets it: a damaged
// picture in the pack, a stop signal while a worker is stuck, output files that cannot be written.
// Every run has a cap of its own (a run still going at its cap is killed and counts as hung).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
    bool hung = false;  // still running at its cap (then killed)
    bool exited = false;
    int code = -1;   // exit code when exited
    int signal = 0;  // the signal that ended it otherwise
    std::string err;
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Whether the process has a handler of its own for `sig` (its "SigCgt" mask in /proc).
bool catches(pid_t pid, int sig) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

class GameProcess : public ::testing::Test {
  protected:
    void SetUp() override { fresh_dir(); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // An empty folder for this case (again for each row of a table).
    void fresh_dir() {
        dir_ = fs::temp_directory_path() / ("gp_process_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    // An asset pack like the built one, every file linked, with `own` files of this test's making
    // (returned paths) in place of the pack's.
    fs::path pack_with(const std::vector<std::string>& own) {
        const fs::path pack = dir_ / "pack";
        fs::create_directories(pack);
        for (const auto& e : fs::recursive_directory_iterator(GP_ASSETS)) {
            const fs::path rel = fs::relative(e.path(), GP_ASSETS);
            if (e.is_directory())
                fs::create_directories(pack / rel);
            else if (std::find(own.begin(), own.end(), rel.string()) == own.end())
                fs::create_symlink(e.path(), pack / rel);
        }
        return pack;
    }

    // Starts the game headless with `args`; standard output and error go to files in the folder.
    pid_t start(const std::vector<std::string>& args) {
        std::vector<std::string> words = {GP_EXECUTABLE, "--headless", "--data-dir",
                                          (dir_ / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, (dir_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&io, 2, (dir_ / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // Stop signals as a terminal gives them, whatever this test process was started with.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGTERM);
        sigaddset(&stops, SIGINT);
        posix_spawnattr_setsigdefault(&attr, &stops);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &io, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&io);
        return failed ? -1 : pid;
    }

    // Waits for the process to end, at most `cap` seconds (then kills it).
    Outcome wait(pid_t pid, double cap) {
        Outcome r;
        const auto until = Clock::now() + std::chrono::duration<double>(cap);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                r.hung = true;
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!r.hung) {
            r.exited = WIFEXITED(status);
            r.code = r.exited ? WEXITSTATUS(status) : -1;
            r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        r.err = read(dir_ / "err.txt");
        return r;
    }

    Outcome run(const std::vector<std::string>& args, double cap) {
        const pid_t pid = start(args);
        EXPECT_GT(pid, 0);
        return pid > 0 ? wait(pid, cap) : Outcome{};
    }

    fs::path dir_;
};

// A pack picture with one flipped bit: its ancillary chunk (bKGD, right after the header) then
// says it runs far past the end of the file.
void write_flipped_chunk_length(const std::string& picture, const fs::path& to) {
    std::string bytes = read(fs::path(GP_ASSETS) / picture);
    ASSERT_GT(bytes.size(), 45u);
    ASSERT_EQ(bytes.substr(37, 4), "bKGD") << picture;
    bytes[34] = static_cast<char>(bytes[34] ^ 0x40);
    std::ofstream(to, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(GameProcess, ADamagedPictureIsLoggedOnceAndTheRunGoesOn) {
    // One the photo studio shows from the start, and one loaded ahead on a worker when it opens
    // and shown only once the camera is tapped (the popup's close button). The screenshot draws
    // the popup, with the pictures it shows.
    for (const std::string picture : {"Camera-Button.png", "Setting_close.png"}) {
        SCOPED_TRACE(picture);
        fresh_dir();
        const fs::path pack = pack_with({picture});
        write_flipped_chunk_length(picture, pack / picture);
        std::ofstream(dir_ / "s.txt")
            << "at 1.5 tap 85 750\nat 3 screenshot " << (dir_ / "shot.png").string() << "\nat 3.1 quit\n";
        const Outcome r = run({"--assets", pack.string(), "--scene", "photo_view_playarea", "--script",
                               (dir_ / "s.txt").string()},
                              60);
        ASSERT_FALSE(r.hung) << r.err.substr(0, 2000);
        EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
        EXPECT_EQ(occurrences(r.err, "cannot load picture " + picture), 1u) << r.err.substr(0, 2000);
        EXPECT_EQ(occurrences(r.err, "\n"), occurrences(r.err, "[info]") + 1)
            << "only that line besides " << r.err.substr(0, 2000);
    }
}

TEST_F(GameProcess, AStopSignalEndsTheGameWhateverAWorkerIsDoing) {
    // The photo studio's capture is written on the save worker beside its target first; here that
    // file is a FIFO no one reads, as a stalled disk would be: the worker's open never returns, and
    // an ending run waits for the capture it has.
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        fresh_dir();
        fs::create_directories(dir_ / "data");
        ASSERT_EQ(mkfifo((dir_ / "data" / "Image_Save.png.part").c_str(), 0644), 0);
        std::ofstream(dir_ / "s.txt") << "at 1 tap 85 750\n";
        const pid_t pid =
            start({"--scene", "photo_view_playarea", "--script", (dir_ / "s.txt").string(), "--trace", "-"});
        ASSERT_GT(pid, 0);
        // Once the camera has been tapped and the capture has had a moment to reach the worker.
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (read(dir_ / "out.txt").find("camera_Click.wav") == std::string::npos && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_TRUE(catches(pid, sig));
        kill(pid, sig);
        const Outcome r = wait(pid, 15);
        ASSERT_FALSE(r.hung) << r.err.substr(0, 2000);
        EXPECT_TRUE(r.signal == sig || (r.exited && r.code == 0)) << r.code << " " << r.signal;
    }
}

TEST_F(GameProcess, OutputThatCannotBeWrittenIsRefusedBeforeTheRun) {
    struct stat st {};
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full device here";
    for (const std::string option : {"--trace", "--frame-log"}) {
        SCOPED_TRACE(option);
        const Outcome r = run({"--scene", "photo_view_playarea", "--frames", "30", option, "/dev/full"}, 60);
        ASSERT_FALSE(r.hung);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("render view"), std::string::npos) << "refused before the run: " << r.err;
    }
}
