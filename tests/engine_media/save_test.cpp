// Saves off the frame loop: a render texture read back a strip a frame and handed to the save
// worker, on each renderer available headless (OpenGL ES 2 on Mesa, SDL's software renderer).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/paths.h"
#include "engine/render_texture.h"
#include "engine/save_worker.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"
#include "test_util.h"

namespace {

// Each case runs on one renderer; "opengles2" skips itself where it cannot start.
class Saves : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::paths::set_asset_dir(assets.path());
        engine::paths::set_data_dir(data.path());
        media_test::write_png(assets.file("white.png"), 8, 8, [](int, int) { return 0xffffffffu; });
        const std::string backend = media_test::open_headless_view(GetParam());
        ASSERT_FALSE(backend.empty());
        if (backend != GetParam())
            GTEST_SKIP() << "renderer " << GetParam() << " not available (got " << backend << ")";
        scene = engine::Scene::create();
        engine::Director::get().run_with_scene(scene);
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
    }
    void TearDown() override {
        engine::save_worker::finish();
        engine::Director::get().shutdown();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        engine::set_log_quiet(false);
    }
    media_test::TempDir assets, data;
    engine::Scene* scene = nullptr;
};

}  // namespace

namespace {

// A PNG file's pixels as RGBA bytes, top row first (what read_pixels gives).
std::vector<uint8_t> file_pixels(const std::string& path) {
    std::vector<uint8_t> px;
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0)) {
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                px.insert(px.end(), row, row + s->w * 4);
            }
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(raw);
    }
    return px;
}

// Bands of colour down a texture, one half-transparent, so that a strip read into the wrong rows
// or a colour left premultiplied shows.
void draw_bands(engine::RenderTexture* rt, engine::Scene* scene, int salt) {
    rt->begin_with_clear({0, 0, 0, 0});
    for (int i = 0; i < 6; ++i) {
        auto* band = engine::Sprite::create("white.png");
        band->set_position(rt->width() / 2.0f, 50.0f + 100 * i);
        band->set_scale(rt->width() / 8.0f, 100 / 8.0f);
        band->set_color({static_cast<uint8_t>(40 * i + salt), static_cast<uint8_t>(200 - 30 * i), 90});
        if (i == 2) band->set_opacity(128);
        scene->add_child(band);
        rt->visit(*band);
        band->remove_from_parent();
    }
    rt->end();
}

}  // namespace

TEST_P(Saves, BackgroundSavesReadThePictureBackAStripAFrameAndSaveItAsItWasAsked) {
    auto* rt = engine::RenderTexture::create(768, 600);
    scene->add_child(rt);
    draw_bands(rt, scene, 0);
    const std::vector<uint8_t> first = rt->read_pixels();
    ASSERT_TRUE(rt->save_png_async("first.png"));
    // Nothing is read in the frame that asks; the frames after read a strip each.
    EXPECT_EQ(engine::save_worker::gathering(), 1);
    engine::Director::get().step(1.0 / 60);
    EXPECT_EQ(engine::save_worker::gathering(), 1) << "the whole picture was read in one frame";

    // Drawn into before the last strip is in: the rest of the first picture is read first.
    draw_bands(rt, scene, 15);
    const std::vector<uint8_t> second = rt->read_pixels();
    ASSERT_NE(first, second);
    EXPECT_EQ(engine::save_worker::gathering(), 0);
    ASSERT_TRUE(rt->save_png_async("second.png"));
    // A save queued behind one still reading waits for it (the worker writes in the order asked).
    ASSERT_TRUE(rt->save_png_async("third.png"));
    int frames = 0;
    while (engine::save_worker::gathering() > 0 && frames < 100) {
        engine::Director::get().step(1.0 / 60);
        ++frames;
    }
    EXPECT_GT(frames, 2) << "each save reads a strip a frame, one save at a time";
    engine::save_worker::finish();
    engine::drain_main_queue();
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 3u);
    EXPECT_TRUE(file_pixels(data.file("first.png")) == first);
    EXPECT_TRUE(file_pixels(data.file("second.png")) == second);
    EXPECT_TRUE(file_pixels(data.file("third.png")) == second);
}

TEST_P(Saves, ABackgroundSaveOutlivesItsNodeAndThenLetsTheTextureGo) {
    auto* rt = engine::RenderTexture::create(768, 600);  // held by the frame's pool only
    draw_bands(rt, scene, 30);
    const uint64_t bytes_before = engine::TextureCache::get().texture_bytes() - 768 * 600 * 4;
    const std::vector<uint8_t> picture = rt->read_pixels();
    ASSERT_TRUE(rt->save_png_async("Image_Save.png"));
    engine::Node::drain_pool();  // the node goes before any strip is read
    EXPECT_GT(engine::TextureCache::get().texture_bytes(), bytes_before) << "the save holds the texture";
    // Nothing shows the picture any more: the next frame reads the rest and lets the texture go.
    engine::Director::get().step(1.0 / 60);
    EXPECT_EQ(engine::save_worker::gathering(), 0);
    EXPECT_EQ(engine::TextureCache::get().texture_bytes(), bytes_before);
    engine::save_worker::finish();
    engine::drain_main_queue();
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 1u);
    EXPECT_TRUE(file_pixels(data.file("Image_Save.png")) == picture);
}

INSTANTIATE_TEST_SUITE_P(Renderers, Saves, ::testing::Values("opengles2", "software"),
                         [](const auto& info) { return std::string(info.param); });
