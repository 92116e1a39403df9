// Key-value store: values round-trip, damaged files are kept aside, and a flushed value survives
// SIGKILL at any moment.
#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/trace.h"
#include "test_util.h"

using media_test::TempDir;

TEST(Store, ValuesRoundTripWithAnyKeyText) {
    TempDir dir;
    const std::string path = dir.file("store.txt");
    {
        engine::Store s(path);
        EXPECT_EQ(s.get_int("temp"), 0);
        EXPECT_EQ(s.get_int("temp", 7), 7);
        EXPECT_FALSE(s.get_bool("boydress[4]"));
        s.set_int("temp", 1);
        s.set_bool("boydress[4]", true);
        s.set_bool("boydress[6]", false);
        s.set_int("set_language", -11);
        s.set_int("odd key with spaces\\and\nnew\rlines", 2147483647);
        s.set_int("becomes bool", 5);
        s.set_bool("becomes bool", true);
        ASSERT_TRUE(s.flush());
    }
    engine::Store s(path);
    EXPECT_FALSE(s.damaged_copy());
    EXPECT_EQ(s.get_int("temp"), 1);
    EXPECT_TRUE(s.get_bool("boydress[4]"));
    EXPECT_TRUE(s.has("boydress[6]"));
    EXPECT_FALSE(s.get_bool("boydress[6]", true));
    EXPECT_FALSE(s.has("boydress[2]"));
    EXPECT_EQ(s.get_int("set_language"), -11);
    EXPECT_EQ(s.get_int("odd key with spaces\\and\nnew\rlines"), 2147483647);
    EXPECT_TRUE(s.get_bool("becomes bool"));
    EXPECT_EQ(s.get_int("becomes bool"), 1);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Store, TracesEverySetAndFlush) {
    TempDir dir;
    auto& tr = engine::Trace::get();
    tr.set_capture(true);
    tr.clear();
    {
        engine::Store s(dir.file("store.txt"));
        s.set_int("temp", 1);
        s.set_bool("boydress[2]", true);
        s.set_int("temp", 1);  // same value again still traces: the game did set it
        s.flush();
    }
    auto sets = tr.events("store");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]["key"].as_string(), "temp");
    EXPECT_EQ(sets[0]["value"].as_int(), 1);
    EXPECT_EQ(sets[1]["key"].as_string(), "boydress[2]");
    EXPECT_TRUE(sets[1]["value"].is_bool());
    EXPECT_TRUE(sets[1]["value"].as_bool());
    EXPECT_EQ(tr.events("flush").size(), 1u);  // nothing was left unflushed at destruction
    tr.set_capture(false);
    tr.clear();
}

TEST(Store, UnflushedValuesAreWrittenWhenTheStoreCloses) {
    TempDir dir;
    { engine::Store(dir.file("store.txt")).set_int("temp", 1); }
    EXPECT_EQ(engine::Store(dir.file("store.txt")).get_int("temp"), 1);
}

TEST(Store, GameStoreLivesInTheWritableFolder) {
    TempDir a, b;
    engine::paths::set_data_dir(a.path());
    engine::Store::get().set_int("temp", 1);
    ASSERT_TRUE(engine::Store::get().flush());
    EXPECT_EQ(engine::Store::get().path(), a.file(engine::Store::kFileName));
    EXPECT_TRUE(std::filesystem::exists(a.file(engine::Store::kFileName)));

    engine::paths::set_data_dir(b.path());
    EXPECT_EQ(engine::Store::get().get_int("temp"), 0);  // a new folder holds a new store
    engine::paths::set_data_dir(a.path());
    EXPECT_EQ(engine::Store::get().get_int("temp"), 1);
}

// Each damaged form opens empty, keeps the original aside untouched, and can be written again.
TEST(Store, DamagedFileIsKeptAsideAndStoreStartsFromDefaults) {
    engine::set_log_quiet(true);
    std::string good;
    {
        TempDir d;
        engine::Store s(d.file("store.txt"));
        s.set_int("temp", 1);
        s.set_bool("boydress[4]", true);
        s.flush();
        good = media_test::read_file(d.file("store.txt"));
    }
    ASSERT_GT(good.size(), 20u);
    std::string flipped = good;
    flipped[flipped.find("i 1") + 2] = '3';  // value changed, checksum now wrong

    struct Case {
        const char* name;
        std::string content;  // written as the file; nullptr-like "folder" makes a folder
        bool folder;
    };
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0junk", 14), false},
        {"truncated", good.substr(0, good.size() / 2), false},
        {"truncated at a line end", good.substr(0, good.find('\n', 20) + 1), false},
        {"empty", "", false},
        {"checksum mismatch", flipped, false},
        {"trailing data", good + "i 2 extra\n", false},
        {"folder in its place", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const std::string path = d.file("store.txt");
        if (c.folder) {
            std::filesystem::create_directory(path);
            media_test::write_file(path + "/inside", "x");
        } else {
            media_test::write_file(path, c.content);
        }
        {
            engine::Store s(path);
            ASSERT_TRUE(s.damaged_copy());
            EXPECT_EQ(s.get_int("temp"), 0);
            EXPECT_FALSE(s.get_bool("boydress[4]"));
            if (c.folder)
                EXPECT_TRUE(std::filesystem::exists(*s.damaged_copy() + "/inside"));
            else
                EXPECT_EQ(media_test::read_file(*s.damaged_copy()), c.content);
            s.set_int("temp", 1);
            EXPECT_TRUE(s.flush());
        }
        engine::Store again(path);
        EXPECT_FALSE(again.damaged_copy());
        EXPECT_EQ(again.get_int("temp"), 1);
    }
    engine::set_log_quiet(false);
}

// A store damaged again and again keeps only its newest few copies; other files stay.
TEST(Store, OnlyTheNewestDamagedCopiesAreKept) {
    engine::set_log_quiet(true);
    TempDir d;
    const std::string path = d.file("store.txt");
    // Copies from earlier runs, one from the same second as another, and files that only look alike.
    for (const char* old : {"store.txt.damaged-20250101-000000", "store.txt.damaged-20250101-000000-1",
                            "store.txt.damaged-20250101-000000-10"})
        media_test::write_file(d.file(old), "old");
    for (const char* other : {"store.txt.damaged-notes", "other.txt.damaged-20250101-000000"})
        media_test::write_file(d.file(other), "keep");
    std::vector<std::string> made;
    for (int round = 0; round < 5; ++round) {
        media_test::write_file(path, "damaged " + std::to_string(round));
        engine::Store s(path);
        ASSERT_TRUE(s.damaged_copy());
        made.push_back(*s.damaged_copy());
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(d.path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("store.txt.damaged-2", 0) == 0) left.push_back(e.path().string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> newest(made.end() - engine::Store::kDamagedCopiesKept, made.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(left, newest);
    EXPECT_EQ(media_test::read_file(made.back()), "damaged 4");
    EXPECT_TRUE(std::filesystem::exists(d.file("store.txt.damaged-notes")));
    EXPECT_TRUE(std::filesystem::exists(d.file("other.txt.damaged-20250101-000000")));
    engine::set_log_quiet(false);
}

TEST(Store, FlushThatCannotWriteFailsAndKeepsTheValues) {
    engine::set_log_quiet(true);
    TempDir d;
    // The store's folder is a plain file: nothing can be written under it, even as root.
    const std::string blocker = d.file("sub");
    media_test::write_file(blocker, "x");
    const std::string path = blocker + "/store.txt";
    {
        engine::Store s(path);
        s.set_int("temp", 2);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(s.get_int("temp"), 2);
        std::filesystem::remove(blocker);
        EXPECT_TRUE(s.flush());  // the next flush retries
    }
    EXPECT_EQ(engine::Store(path).get_int("temp"), 2);
    engine::set_log_quiet(false);
}

TEST(Store, FlushReplacesNothingButAFile) {
    engine::set_log_quiet(true);
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"a socket",
         [](const std::string& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::strncpy(addr.sun_path, p.c_str(), sizeof addr.sun_path - 1);
             const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
             if (fd >= 0) ::close(fd);
             return ok;
         }},
        {"a folder", [](const std::string& p) { return std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        const std::string path = d.file("store.txt");
        engine::Store s(path);
        s.set_int("temp", 2);
        // Put there while the game runs, after the store was read.
        ASSERT_TRUE(c.make(path));
        const auto before = std::filesystem::symlink_status(path).type();
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        EXPECT_EQ(s.get_int("temp"), 2);
        std::filesystem::remove(path);
        EXPECT_TRUE(s.flush());  // the next flush, with the way clear, writes
        EXPECT_EQ(engine::Store(path).get_int("temp"), 2);
    }
    engine::set_log_quiet(false);
}

namespace {

// The child: continues the counternamespace {

// The child: continues the counter from whatever is stored, sets and flushes in a loop, and
// reports each value on the pipe only after flush() returned true.
[[noreturn]] void flush_forever(const std::string& path, int report_fd) {
    engine::Store s(path);
    if (s.damaged_copy()) _exit(3);
    int i = s.get_int("counter");
    s.set_bool("boydress[4]", true);
    for (;;) {
        ++i;
        s.set_int("counter", i);
        s.set_int("mark[" + std::to_string(i % 8) + "]", i);
        if (!s.flush()) _exit(4);
        if (::write(report_fd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

}  // namespace

TEST(Store, FlushedValuesSurviveSigkillAtAnyMoment) {
    TempDir d;
    const std::string path = d.file("store.txt");
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delay_us(0, 12000);
    int last_flushed = 0;
    int kills_after_a_flush = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            flush_forever(path, fds[1]);
        }
        ::close(fds[1]);
        // Every other round lets the loop get going first, so those kills land between flushes
        // however slow the machine is; the others may also hit the child while it starts.
        int reported = last_flushed, v = 0;
        if (round % 2 == 0 && ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
        ::usleep(static_cast<useconds_t>(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
        ::close(fds[0]);
        if (reported > last_flushed) ++kills_after_a_flush;

        engine::Store s(path);
        ASSERT_FALSE(s.damaged_copy()) << "round " << round;
        int c = s.get_int("counter");
        // Everything reported is on disk; at most the one flush in progress may have landed too.
        ASSERT_GE(c, reported) << "round " << round;
        ASSERT_LE(c, reported + 1) << "round " << round;
        if (c > 0) {
            EXPECT_EQ(s.get_int("mark[" + std::to_string(c % 8) + "]"), c);
            EXPECT_TRUE(s.get_bool("boydress[4]"));
        }
        last_flushed = c;
    }
    EXPECT_GE(kills_after_a_flush, 100);
}
