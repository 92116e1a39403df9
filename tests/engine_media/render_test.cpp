// Pixels drawn by the media nodes, on each renderer available headless: OpenGL ES 2 (Mesa) and
// SDL's software renderer, which cannot erase on the GPU.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/particles.h"
#include "engine/paths.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/save_worker.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "test_util.h"

using engine::Color4B;

namespace {

// Each case runs on one renderer; "opengles2" skips itself where it cannot start.
class Render : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::paths::set_asset_dir(assets.path());
        engine::paths::set_data_dir(data.path());
        using media_test::write_png;
        write_png(assets.file("white.png"), 8, 8, [](int, int) { return 0xffffffffu; });
        // Left half opaque, right half half-transparent.
        write_png(assets.file("brush.png"), 16, 16,
                  [](int x, int) { return x < 8 ? 0xffffffffu : 0xffffff80u; });
        write_png(assets.file("bar.png"), 100, 20, [](int, int) { return 0x00ff00ffu; });
        // Top half red, bottom half blue: shows which way up a picture is.
        write_png(assets.file("updown.png"), 32, 32,
                  [](int, int y) { return y < 16 ? 0xff0000ffu : 0x0000ffffu; });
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
        engine::Director::get().shutdown();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        engine::set_log_quiet(false);
    }
    // A sprite of white.png stretched to w x h, centred at (x, y), tinted.
    static engine::Sprite* block(float x, float y, float w, float h, engine::Color3B c) {
        auto* s = engine::Sprite::create("white.png");
        s->set_position(x, y);
        s->set_scale(w / 8, h / 8);
        s->set_color(c);
        return s;
    }
    static void expect_near(Color4B got, Color4B want, int tol, const char* where) {
        EXPECT_NEAR(got.r, want.r, tol) << where;
        EXPECT_NEAR(got.g, want.g, tol) << where;
        EXPECT_NEAR(got.b, want.b, tol) << where;
        EXPECT_NEAR(got.a, want.a, tol) << where;
    }
    media_test::TempDir assets, data;
    engine::Scene* scene = nullptr;
};

// Pixel (x, y) of an image read top row first; y counted from the top.
Color4B at(const std::vector<uint8_t>& px, int width, int x, int y) {
    const uint8_t* p = px.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace

TEST_P(Render, EraseBrushClearsInProportionToItsAlpha) {
    // GLES2 erases on the GPU; the software renderer refuses the blend and takes the CPU path.
    EXPECT_EQ(engine::RenderTexture::renderer_can_erase(engine::Director::get().renderer()->sdl()),
              std::string(GetParam()) == "opengles2");
    auto* rt = engine::RenderTexture::create(64, 64);
    auto* paper = block(32, 32, 64, 64, {255, 0, 0});
    auto* brush = engine::Sprite::create("brush.png");
    brush->set_blend_func(engine::BlendFunc::erase());
    brush->set_scale(2);
    brush->set_position(32, 32);  // covers 16..48; opaque half 16..32, half-alpha half 32..48
    scene->add_child(paper);
    scene->add_child(brush);
    scene->add_child(rt);

    rt->begin_with_clear(Color4B(0, 0, 0, 0));
    rt->visit(*paper);
    rt->visit(*brush);
    rt->end();
    auto px = rt->read_pixels();
    ASSERT_EQ(px.size(), 64u * 64 * 4);
    expect_near(at(px, 64, 5, 5), {255, 0, 0, 255}, 1, "outside the brush");
    expect_near(at(px, 64, 22, 32), {0, 0, 0, 0}, 1, "under the opaque half");
    EXPECT_NEAR(at(px, 64, 42, 32).a, 127, 3) << "under the half-transparent half";
    EXPECT_NEAR(at(px, 64, 42, 32).r, 255, 4) << "colour kept where some is left";

    // A second stamp on the same place: what is left halves again.
    rt->visit(*brush);
    EXPECT_NEAR(rt->pixel_at(42, 32).a, 64, 3);

    // Stamps and ordinary drawing keep their order within one begin/end.
    auto* dot = block(22, 32, 6, 6, {0, 0, 255});
    scene->add_child(dot);
    rt->begin();
    rt->visit(*brush);
    rt->visit(*dot);
    rt->end();
    expect_near(rt->pixel_at(22, 32), {0, 0, 255, 255}, 1, "drawn after the stamp");
}

TEST_P(Render, InvisibleOrFadedNodesDrawAsTheyAreShown) {
    auto* rt = engine::RenderTexture::create(40, 20);
    auto* hidden = block(10, 10, 20, 20, {255, 0, 0});
    hidden->set_visible(false);
    auto* faded = block(30, 10, 20, 20, {255, 255, 255});
    faded->set_opacity(0);
    auto* layer = engine::Layer::create();
    layer->set_position(5, 0);  // the node's current scene transform counts
    auto* inner = block(5, 10, 10, 20, {0, 255, 0});
    layer->add_child(inner);
    scene->add_child(hidden);
    scene->add_child(faded);
    scene->add_child(layer);
    rt->visit(*hidden);
    rt->visit(*faded);
    rt->visit(*inner);
    auto px = rt->read_pixels();
    expect_near(at(px, 40, 2, 10), {0, 0, 0, 0}, 0, "left of the moved block");
    expect_near(at(px, 40, 7, 10), {0, 255, 0, 255}, 1, "moved block");
    expect_near(at(px, 40, 30, 10), {0, 0, 0, 0}, 0, "faded to nothing");
}

// Drawn in a space, a node leaves out the transforms of that space and of its ancestors: a texture
// shown inside a squeezed layer holds what the layer holds in the layer's own units, paint and
// erasing alike (the software renderer erases on the CPU).
TEST_P(Render, DrawnInASpaceTheSpacesTransformsAreLeftOut) {
    auto* layer = engine::Layer::create();
    layer->set_anchor_point(engine::Vec2(0, 0));
    layer->set_position(0, 10);
    layer->set_scale(1, 0.5f);  // a squeeze
    auto* holder = engine::Node::create();
    holder->set_position(2, 0);
    layer->add_child(holder);
    auto* paper = block(30, 32, 64, 64, {255, 0, 0});
    auto* dot = block(18, 40, 6, 6, {0, 0, 255});
    auto* brush = engine::Sprite::create("brush.png");
    brush->set_blend_func(engine::BlendFunc::erase());
    brush->set_position(38, 40);  // in the layer: 32..48 both ways, opaque left of 40
    for (engine::Node* n : {static_cast<engine::Node*>(paper), static_cast<engine::Node*>(dot),
                            static_cast<engine::Node*>(brush)})
        holder->add_child(n);
    scene->add_child(layer);

    auto* rt = engine::RenderTexture::create(64, 64);
    rt->begin_with_clear(Color4B(0, 0, 0, 0));
    for (engine::Node* n : {static_cast<engine::Node*>(paper), static_cast<engine::Node*>(dot),
                            static_cast<engine::Node*>(brush)})
        rt->visit(*n, *layer);
    rt->end();
    const auto px = rt->read_pixels();
    struct Case {
        int x, y;  // in the layer's units, y up
        Color4B want;
        const char* where;
    };
    for (const Case& c : {Case{20, 40, {0, 0, 255, 255}, "the dot, in the layer's units"},
                          Case{34, 40, {0, 0, 0, 0}, "under the opaque half of the brush"},
                          Case{20, 30, {255, 0, 0, 255}, "where the squeeze would put the dot"},
                          Case{34, 30, {255, 0, 0, 255}, "where the squeeze would put the brush"},
                          Case{60, 60, {255, 0, 0, 255}, "the paper's far corner"}})
        expect_near(at(px, 64, c.x, 63 - c.y), c.want, 2, c.where);

    // Drawn as the scene shows it, the same dot lands squeezed.
    auto* shown = engine::RenderTexture::create(64, 64);
    shown->visit(*dot);
    const auto seen = shown->read_pixels();
    expect_near(at(seen, 64, 20, 63 - 30), {0, 0, 255, 255}, 2, "squeezed: 10 + 40 / 2");
    expect_near(at(seen, 64, 20, 63 - 40), {0, 0, 0, 0}, 0, "squeezed: not at 40");
}

TEST_P(Render, SavedPngReadsBackWithItsAlpha) {
    auto* rt = engine::RenderTexture::create(16, 8);
    scene->add_child(rt);
    auto* half = block(4, 4, 8, 8, {255, 128, 0});
    half->set_opacity(128);
    scene->add_child(half);
    rt->visit(*half);
    ASSERT_TRUE(rt->save_png("Image_Save.png"));
    auto saved = engine::Trace::get().events("saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["file"].as_string(), "Image_Save.png");
    EXPECT_EQ(saved[0]["path"].as_string(), data.file("Image_Save.png"));

    SDL_Surface* raw = IMG_Load(data.file("Image_Save.png").c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 16);
    ASSERT_EQ(s->h, 8);
    auto px = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    expect_near(px(3, 3), {255, 128, 0, 128}, 3, "half-transparent orange kept as such");
    expect_near(px(12, 3), {0, 0, 0, 0}, 0, "transparent stays transparent");
    SDL_FreeSurface(s);

    // A failed save says so and is not traced as written.
    std::filesystem::create_directory(data.file("taken.png"));
    EXPECT_FALSE(rt->save_png("taken.png"));
    EXPECT_FALSE(rt->save_png("../outside.png"));
    EXPECT_FALSE(rt->save_png("/tmp/absolute.png"));
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 1u);
}

TEST_P(Render, APictureWithoutAlphaIsOpaqueInARenderTexture) {
    // A backdrop saved as plain RGB, as the pack's full-screen backdrops are.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 20, 200, 60));
    ASSERT_EQ(IMG_SavePNG(rgb, assets.file("rgb.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    auto* pic = engine::Sprite::create("rgb.png");
    pic->set_position(4, 4);
    scene->add_child(pic);
    auto* rt = engine::RenderTexture::create(8, 8);
    scene->add_child(rt);
    rt->visit(*pic);
    expect_near(rt->pixel_at(4, 4), {20, 200, 60, 255}, 1, "opaque, as on screen");
}

TEST_P(Render, BackgroundSavesWriteInTheOrderAskedAndReportOnTheMainThread) {
    auto* rt = engine::RenderTexture::create(8, 8);
    scene->add_child(rt);
    auto* paint = block(4, 4, 8, 8, {255, 0, 0});
    scene->add_child(paint);
    auto saved_red = [&](const std::string& file) {
        SDL_Surface* raw = IMG_Load(data.file(file).c_str());
        if (!raw) return -1;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        int red = static_cast<uint8_t*>(s->pixels)[0];
        SDL_FreeSurface(s);
        return red;
    };

    // Two saves of one file queued back to back: the later picture is the one that stays.
    std::vector<bool> results;
    rt->visit(*paint);
    ASSERT_TRUE(rt->save_png_async("Image_Save.png", [&](bool ok) { results.push_back(ok); }));
    rt->clear({0, 0, 0, 0});
    paint->set_color({40, 0, 0});
    rt->visit(*paint);
    ASSERT_TRUE(rt->save_png_async("Image_Save.png", [&](bool ok) { results.push_back(ok); }));
    // Results wait for the main thread; nothing is reported from the worker itself.
    engine::save_worker::finish();
    EXPECT_TRUE(results.empty());
    engine::drain_main_queue();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 2u);
    EXPECT_NEAR(saved_red("Image_Save.png"), 40, 1);

    // A failed write is reported as such; a refused name queues nothing; an owner that has gone
    // hears nothing, though the trace still tells.
    std::filesystem::create_directory(data.file("taken.png.part"));
    bool heard = false;
    {
        auto owner = std::make_shared<int>(0);
        ASSERT_TRUE(rt->save_png_async(
            "taken.png", [&](bool) { heard = true; }, owner));
    }
    EXPECT_FALSE(rt->save_png_async("../outside.png"));
    engine::save_worker::finish();
    engine::drain_main_queue();
    EXPECT_FALSE(heard);
    auto failed = engine::Trace::get().events("save_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["file"].as_string(), "taken.png");
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 2u);
    EXPECT_EQ(engine::save_worker::pending(), 0);
}

// On a full disk (/dev/full in place of the part file) both kinds of picture report failure and
// the picture saved before stays whole.
TEST_P(Render, SavesOnAFullDiskFailAndKeepTheOldPicture) {
    std::error_code ec;
    if (!std::filesystem::is_character_file("/dev/full", ec))
        GTEST_SKIP() << "/dev/full is not a character device on this machine: no full disk to write to";
    auto* rt = engine::RenderTexture::create(16, 8);
    scene->add_child(rt);
    auto* b = block(4, 4, 8, 8, {255, 128, 0});
    scene->add_child(b);
    rt->visit(*b);
    const std::string photo = data.file("Image_Save.png"), shot = data.file("shot.png");
    ASSERT_TRUE(rt->save_png("Image_Save.png"));
    ASSERT_TRUE(engine::Director::get().screenshot(shot));
    const std::string good_photo = media_test::read_file(photo), good_shot = media_test::read_file(shot);
    ASSERT_GT(good_photo.size(), 8u);

    for (const std::string& f : {photo, shot}) std::filesystem::create_symlink("/dev/full", f + ".part");
    EXPECT_FALSE(rt->save_png("Image_Save.png"));
    EXPECT_FALSE(engine::Director::get().screenshot(shot));
    for (const auto& [f, good] : {std::pair{photo, good_photo}, std::pair{shot, good_shot}}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(f)));
        EXPECT_EQ(media_test::read_file(f), good);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(f + ".part")));
    }
    EXPECT_EQ(engine::Trace::get().events("saved").size(), 1u);
    auto failed = engine::Trace::get().events("save_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["file"].as_string(), "Image_Save.png");
    EXPECT_NE(failed[0]["error"].as_string().find("No space left"), std::string::npos);
}

TEST_P(Render, CaptureOfTheSceneAndSpritesMadeFromItAreUpright) {
    auto* pic = engine::Sprite::create("updown.png");
    pic->set_scale(768 / 32.0f, 1024 / 32.0f);
    pic->set_position(384, 512);
    scene->add_child(pic);
    auto* capture = engine::RenderTexture::create(768, 1024);
    capture->capture_scene();
    EXPECT_EQ(capture->pixel_at(384, 100).r, 255);  // red at the top
    EXPECT_EQ(capture->pixel_at(384, 900).b, 255);

    // The capture shown as a sprite (the photo preview), drawn into a small texture.
    auto* preview = capture->create_sprite();
    preview->set_scale(0.05f);
    preview->set_position(20, 25);
    scene->add_child(preview);
    auto* check = engine::RenderTexture::create(40, 50);
    check->visit(*preview);
    EXPECT_GT(check->pixel_at(20, 18).r, 200) << "top of the preview";
    EXPECT_GT(check->pixel_at(20, 33).b, 200) << "bottom of the preview";

    // The render texture as a node of the scene shows upright too.
    auto* small = engine::Sprite::create("updown.png");
    small->set_position(16, 16);
    scene->add_child(small);
    auto* shown = engine::RenderTexture::create(32, 32);
    shown->visit(*small);
    shown->set_position(32, 32);  // covers 16..48 of `frame`
    scene->add_child(shown);
    auto* frame = engine::RenderTexture::create(64, 64);
    frame->visit(*shown);
    expect_near(frame->pixel_at(32, 22), {255, 0, 0, 255}, 2, "upper half of the shown texture");
    expect_near(frame->pixel_at(32, 42), {0, 0, 255, 255}, 2, "lower half");
    EXPECT_EQ(frame->pixel_at(32, 5).a, 0);
}

TEST_P(Render, ProgressBarShowsItsPercentageFromTheMidpoint) {
    struct Case {
        engine::Vec2 mid, rate;
        float percent;
        int shown_x0, shown_x1, shown_y0, shown_y1;  // picture pixels shown, y from the bottom
    };
    const Case cases[] = {
        {{-1, 0}, {1, 0}, 6, 0, 6, 0, 20},  // the splash bar: from the left edge
        {{-1, 0}, {1, 0}, 50, 0, 50, 0, 20},
        {{0, 0}, {1, 0}, 100, 0, 100, 0, 20},
        {{0, 0}, {1, 0}, 0, 0, 0, 0, 0},
        {{1, 0}, {1, 0}, 25, 75, 100, 0, 20},  // from the right edge
        {{0.5f, 0.5f}, {1, 0}, 40, 30, 70, 0, 20},
        {{0, 0}, {0, 1}, 50, 0, 100, 0, 10},  // only the height follows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "percent " << c.percent << " mid " << c.mid.x << "," << c.mid.y);
        auto* bar = engine::ProgressTimer::create("bar.png");
        bar->set_midpoint(c.mid);
        bar->set_bar_change_rate(c.rate);
        bar->set_percentage(c.percent);
        bar->set_position(60, 20);  // picture spans x 10..110, y 10..30
        scene->add_child(bar);
        auto* rt = engine::RenderTexture::create(120, 40);
        rt->visit(*bar);
        auto px = rt->read_pixels();
        for (int x = 0; x < 100; x += 3) {
            for (int y : {1, 5, 9, 11, 15, 18}) {
                bool inside = x >= c.shown_x0 && x < c.shown_x1 && y >= c.shown_y0 && y < c.shown_y1;
                bool edge = std::abs(x - c.shown_x0) < 2 || std::abs(x - c.shown_x1) < 2 ||
                            std::abs(y - c.shown_y0) < 2 || std::abs(y - c.shown_y1) < 2;
                if (edge && c.percent > 0) continue;  // filtering may blur the cut by a pixel
                Color4B p = at(px, 120, 10 + x, 40 - 10 - 1 - y);
                EXPECT_EQ(p.a > 128, inside) << "x " << x << " y " << y;
                if (inside) {
                    EXPECT_GT(p.g, 200);
                }
            }
        }
    }
}

TEST_P(Render, ParticlesAreTintedAndScaled) {
    engine::ParticleConfig c;
    c.texture_file = "white.png";
    c.max_particles = 150;
    c.emission_rate = 100000;
    c.life = 10;
    c.speed = 0;
    c.start_size = 10;
    c.start_color = {1, 1, 0.5f, 1};
    c.end_color = c.start_color;
    auto* p = engine::ParticleSystem::create(c, "test");
    p->set_position(20, 20);
    p->set_scale(2);
    p->set_color({255, 0, 255});  // tint multiplies: (1, 1, 0.5) x (1, 0, 1) = (1, 0, 0.5)
    scene->add_child(p);
    engine::Director::get().step(1.0 / 60);
    ASSERT_EQ(p->particle_count(), 150);
    auto* rt = engine::RenderTexture::create(40, 40);
    rt->visit(*p);
    expect_near(rt->pixel_at(20, 20), {255, 0, 128, 255}, 2, "centre");
    expect_near(rt->pixel_at(20 + 8, 20), {255, 0, 128, 255}, 2, "inside the scaled size (20 wide)");
    expect_near(rt->pixel_at(20 + 12, 20), {0, 0, 0, 0}, 0, "outside it");

    // Every system of one picture shares one decoded texture.
    const uint64_t decodes = engine::TextureCache::get().decode_count();
    for (int i = 0; i < 10; ++i) scene->add_child(engine::ParticleSystem::create(c, "again"));
    EXPECT_EQ(engine::TextureCache::get().decode_count(), decodes);

    // Moving the emitter leaves its particles where they were born.
    p->set_position(1500, -2000);
    auto* rt2 = engine::RenderTexture::create(40, 40);
    rt2->visit(*p);
    EXPECT_EQ(rt2->pixel_at(20, 20).a, 255);
}

INSTANTIATE_TEST_SUITE_P(Renderers, Render, ::testing::Values("opengles2", "software"),
                         [](const auto& info) { return std::string(info.param); });

// The window's own frame: the design space is stretched onto a window of another size.
TEST_P(Render, ParticlesAndBarsLandWhereTheDesignPutsThemInASmallerWindow) {
    engine::Director::get().shutdown();
    engine::ViewOptions o;
    o.headless = true;
    o.force_software = std::string(GetParam()) == "software";
    o.width = 384;
    o.height = 512;
    ASSERT_TRUE(engine::Director::get().create_view(o));
    auto* s = engine::Scene::create();
    engine::Director::get().run_with_scene(s);

    engine::ParticleConfig c;
    c.texture_file = "white.png";
    c.max_particles = 1;
    c.emission_rate = 1000;
    c.life = 10;
    c.speed = 0;
    c.start_size = 40;
    auto* p = engine::ParticleSystem::create(c, "one");
    p->set_position(600, 800);
    s->add_child(p);
    auto* bar = engine::ProgressTimer::create("bar.png");
    bar->set_midpoint({-1, 0});
    bar->set_bar_change_rate({1, 0});
    bar->set_percentage(50);
    bar->set_position(384, 300);  // picture x 334..434, shown 334..384
    s->add_child(bar);
    engine::Director::get().step(1.0 / 60);

    ASSERT_TRUE(engine::Director::get().screenshot(data.file("frame.png")));
    SDL_Surface* raw = IMG_Load(data.file("frame.png").c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(shot->w, 384);
    auto px = [&](int x, int y) {
        auto* q = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return Color4B(q[0], q[1], q[2], q[3]);
    };
    // Design (600, 800) is window pixel (300, 112); the particle is 20 px wide there.
    EXPECT_GT(px(300, 112).r, 200);
    EXPECT_GT(px(308, 112).r, 200);
    EXPECT_LT(px(315, 112).r, 50);
    // Bar: design y 300 is window row 362; shown x 334..384 is 167..192.
    EXPECT_GT(px(175, 362).g, 200);
    EXPECT_LT(px(200, 362).g, 50);
    SDL_FreeSurface(shot);
}

// Where one particle is after a while, for each emitter mode (angle 0 = +x, counter-clockwise).
TEST_P(Render, ParticlesMoveByTheirEmitterMode) {
    struct Case {
        const char* name;
        bool radius;
        float angle, speed, gravity_y, radius0, rotate;
        double seconds;
        int x, y;  // expected position relative to the emitter, design units (y up)
    };
    const Case cases[] = {
        {"speed along +x", false, 0, 60, 0, 0, 0, 0.5, 30, 0},
        {"speed straight up", false, 90, 40, 0, 0, 0, 0.5, 0, 20},
        {"falling", false, 0, 0, -160, 0, 0, 0.5, 0, -20},
        {"radius at angle 0", true, 0, 0, 0, 40, 0, 0.25, 40, 0},
        {"radius turned 90 degrees", true, 0, 0, 0, 40, 90, 1.0, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ParticleConfig cfg;
        cfg.texture_file = "white.png";
        cfg.max_particles = 1;
        cfg.emission_rate = 1000;
        cfg.life = 10;
        cfg.start_size = 6;
        cfg.radius_mode = c.radius;
        cfg.angle = c.angle;
        cfg.speed = c.speed;
        cfg.gravity = engine::Vec2(0, c.gravity_y);
        cfg.start_radius = c.radius0;
        cfg.rotate_per_second = c.rotate;
        auto* p = engine::ParticleSystem::create(cfg, c.name);
        p->set_position(50, 50);
        scene->add_child(p);
        // Born in the first frame, then moved for the given time.
        for (int f = 0; f < static_cast<int>(c.seconds * 60 + 0.5) + 1; ++f)
            engine::Director::get().step(1.0 / 60);
        auto* rt = engine::RenderTexture::create(100, 100);
        rt->visit(*p);
        auto px = rt->read_pixels();
        const int ex = 50 + c.x, ey = 100 - (50 + c.y);
        EXPECT_GT(at(px, 100, ex, ey).a, 200) << "at " << ex << "," << ey;
        EXPECT_EQ(at(px, 100, 50, 50).a, (c.x == 0 && c.y == 0) ? 255 : 0) << "at the emitter";
        p->remove_from_parent();
    }
}
