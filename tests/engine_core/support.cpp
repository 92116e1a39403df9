/*
 * Gives a case its own asset folder and a cleared trace, then checks afterwards that no node
 * outlived it. SetUp must run before write_png, which saves into the current asset folder. frames
 * steps the shared Director by a fixed amount, not by the wall clock.
 */
#include "support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"

namespace coretest {

void write_png(const std::string& name, int w, int h, engine::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string path = engine::paths::asset_dir() + "/" + name;
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::get().step(kFrame);
}

void CoreTest::SetUp() {
    engine::set_log_quiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and case name keep runs going on side by side out of each other's pictures.
    dir_ = (std::filesystem::temp_directory_path() /
            ("gp_core_" + std::to_string(getpid()) + "_" + info->name()))
               .string();
    std::filesystem::create_directories(dir_);
    engine::paths::set_asset_dir(dir_);
    engine::Trace::get().clear();
    engine::Trace::get().set_capture(true);
}

void CoreTest::TearDown() {
    // Shut down and drain before counting, or nodes still held by the director or the pool would
    // count as leaks.
    engine::Director::get().shutdown();
    engine::Node::drain_pool();
    EXPECT_EQ(engine::Node::live_count(), 0) << "nodes left alive after the case";
    engine::Trace::get().set_capture(false);
    engine::Trace::get().clear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace coretest
