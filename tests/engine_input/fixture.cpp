/*
 * Builds the small world an input case runs in and takes it down afterwards. SetUp writes four
 * one-colour pictures to a temporary folder before it starts the harness on that folder; a case
 * then calls start_scene for a running layer and listen to record in one shared log what reaches a
 * node. The recording callbacks keep a pointer to the fixture, and TearDown drops the harness
 * before anything else.
 */
#include "fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/node.h"

namespace inputtest {

void write_png(const std::string& path, int w, int h, engine::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT returns from this function alone, so a failure is recorded but SetUp carries on.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void InputTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets_ = (std::filesystem::temp_directory_path() /
               ("gp_input_" + std::to_string(getpid()) + "_" + info->name()))
                  .string();
    std::filesystem::create_directories(assets_);
    write_png(assets_ + "/item.png", 100, 50, engine::Color4B(200, 0, 0, 255));
    write_png(assets_ + "/item_sel.png", 100, 50, engine::Color4B(0, 200, 0, 255));
    write_png(assets_ + "/button.png", 150, 100, engine::Color4B(0, 0, 200, 255));
    write_png(assets_ + "/button_down.png", 150, 100, engine::Color4B(0, 0, 90, 255));
    gp::Harness::Options o;
    o.assets = assets_;
    h_ = std::make_unique<gp::Harness>(o);
}

void InputTest::TearDown() {
    // The harness has to go first: nodes it still holds would otherwise be counted as left alive.
    h_.reset();
    EXPECT_EQ(engine::Node::live_count(), 0) << "nodes left alive after the case";
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
}

engine::Layer* InputTest::start_scene() {
    engine::Scene* s = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    s->add_child(layer);
    h_->run_scene(s);
    h_->frames(1);
    return layer;
}

void InputTest::listen(engine::Node* node, const std::string& name, bool claim, bool swallow) {
    engine::TouchListener l;
    l.swallow = swallow;
    // The name is captured by value because the parameter is a reference that may not outlive the
    // call.
    l.began = [this, name, claim](const engine::Touch&) {
        log_.push_back(name + ":began");
        return claim;
    };
    l.moved = [this, name](const engine::Touch&) { log_.push_back(name + ":moved"); };
    l.ended = [this, name](const engine::Touch&) { log_.push_back(name + ":ended"); };
    l.cancelled = [this, name](const engine::Touch&) { log_.push_back(name + ":cancelled"); };
    engine::Input::get().set_touch_listener(node, std::move(l));
}

}  // namespace inputtest
