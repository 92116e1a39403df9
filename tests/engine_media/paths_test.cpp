// Asset and writable folders, and the rule that a file name never leaves its folder.
#include "engine/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "test_util.h"

namespace fs = std::filesystem;

// Checks which names may be joined to the asset and data folders, then how those folders are
// created and chosen by default. The name check judges the text alone, since none of these files
// exist, and two dots count only as a whole path component. The folders, the program name and the
// environment belong to the whole process, so the last test puts the environment back.
TEST(Paths, OnlyRelativeNamesInsideTheFolderAreSafe) {
    const std::pair<const char*, bool> cases[] = {
        {"Image_Save.png", true}, {"Lence 3_Use.png", true},  // spaces, as the game's pictures have
        {"boydress[4]", true},    {"sub/dir/file.png", true},
        {"./file.png", true},     {"..hidden", true},
        {"file..png", true},      {"", false},
        {"/etc/passwd", false},   {"..", false},
        {"../store.txt", false},  {"sub/../../x", false},
        {"sub/..", false},        {"a/../b", false},  // stays inside, but ".." is refused outright
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(engine::paths::is_safe_name(name), safe) << '"' << name << '"';
    // The explicit length keeps the zero byte in the name; a C string would end at "a" and pass.
    EXPECT_FALSE(engine::paths::is_safe_name(std::string_view("a\0b", 3)));
}

TEST(Paths, AssetAndDataPathsJoinSafeNamesAndRefuseTheRest) {
    engine::set_log_quiet(true);
    media_test::TempDir a, d;
    engine::paths::set_asset_dir(a.path());
    engine::paths::set_data_dir(d.path());
    EXPECT_EQ(engine::paths::asset_path("click.mp3"), fs::path(a.path()) / "click.mp3");
    EXPECT_EQ(engine::paths::data_path("Image_Save.png"), fs::path(d.path()) / "Image_Save.png");
    EXPECT_FALSE(engine::paths::asset_path("../secret"));
    EXPECT_FALSE(engine::paths::data_path("/tmp/x"));
    EXPECT_FALSE(engine::paths::data_path(""));
    engine::set_log_quiet(false);
}

TEST(Paths, WritableFolderIsCreatedWhenMissing) {
    media_test::TempDir t;
    // Three levels are missing, and set_data_dir alone must create them before anything is
    // written.
    const std::string deep = t.file("a/b/glimmer_parlour");
    engine::paths::set_data_dir(deep);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(engine::paths::data_dir(), deep);
}

TEST(Paths, DefaultFolders) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    // Copied because setenv may overwrite the text getenv pointed to. Afterwards the old pointers
    // only tell whether a variable was set.
    std::string keep_xdg = old_xdg ? old_xdg : "", keep_home = old_home ? old_home : "";

    // Named after the program, which the game gives the engine.
    engine::paths::set_app_name("glimmer_parlour");
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(engine::paths::default_data_dir(), "/srv/xdg/glimmer_parlour");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // not absolute: ignored, as XDG says
    setenv("HOME", "/home/child", 1);
    EXPECT_EQ(engine::paths::default_data_dir(), "/home/child/.local/share/glimmer_parlour");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::paths::default_data_dir(), "/home/child/.local/share/glimmer_parlour");

    // The asset pack sits next to the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(engine::paths::default_asset_dir()), exe.parent_path() / "assets");

    engine::paths::set_app_name("engine");
    // A variable that was unset is removed again, not left as an empty string.
    if (old_xdg)
        setenv("XDG_DATA_HOME", keep_xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (old_home)
        setenv("HOME", keep_home.c_str(), 1);
    else
        unsetenv("HOME");
}
