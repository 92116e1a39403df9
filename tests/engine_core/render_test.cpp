#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/recorder.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support.h"

using namespace engine;

namespace {
class Render : public coretest::CoreTest {
  protected:
    // A small scene: a red background, a blue square rotated 45 degrees, a two-colour picture
    // flipped, a tinted faded square inside a scaled parent, and a missing picture.
    void build_scene() {
        coretest::write_png("blue.png", 100, 100, Color4B(0, 0, 255, 255));
        coretest::write_png("white.png", 40, 40, Color4B(255, 255, 255, 255));
        write_halves("halves.png");
        Layer* layer = Layer::create();
        layer->add_child(ColorLayer::create(Color4B(255, 0, 0, 255)), -1);
        Sprite* blue = Sprite::create("blue.png");
        blue->set_position(200, 800);
        blue->set_rotation(45);
        layer->add_child(blue, 1);
        Sprite* halves = Sprite::create("halves.png");  // green left, white right
        halves->set_position(600, 800);
        halves->set_flipped_x(true);
        layer->add_child(halves, 1);
        Node* parent = Node::create();
        parent->set_position(400, 300);
        parent->set_scale(3.0f);
        layer->add_child(parent, 2);
        Sprite* tinted = Sprite::create("white.png");
        tinted->set_color(Color3B(0, 255, 0));
        tinted->set_opacity(128);
        parent->add_child(tinted);
        Sprite* missing = Sprite::create("missing.png");
        missing->set_position(100, 100);
        layer->add_child(missing, 3);
        Director::get().run_with_scene(Scene::create_with(layer));
    }

    static void write_halves(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 50, 50}, right{50, 0, 50, 50};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, (engine::paths::asset_dir() + "/" + name).c_str());
        SDL_FreeSurface(s);
    }

    // Pixel at a design point of a 768 x 1024 screenshot.
    static Color4B pixel(SDL_Surface* s, float x, float y) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const int px = static_cast<int>(x), py = 1023 - static_cast<int>(y);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
        Color4B c(p[0], p[1], p[2], p[3]);
        SDL_FreeSurface(rgba);
        return c;
    }

    // Clears a brush's square out of a red 64 x 64 render target with the erase blend.
    static void erase_a_corner_of_a_target() {
        Renderer& r = *Director::get().renderer();
        coretest::write_png("brush.png", 16, 16, Color4B(255, 255, 255, 255));
        SDL_Texture* target =
            SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
        ASSERT_NE(target, nullptr);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        ASSERT_TRUE(r.begin_target(target, 64, 64));
        r.clear(Color4B(255, 0, 0, 255));
        Sprite* brush = Sprite::create("brush.png");
        brush->set_position(16, 16);
        brush->set_blend_func(BlendFunc::erase());
        r.draw_node(*brush);
        r.flush();
        std::vector<uint8_t> px(64 * 64 * 4);
        ASSERT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), 64 * 4), 0);
        r.end_target();
        auto alpha_at = [&](int x, int y_up) { return px[((63 - y_up) * 64 + x) * 4 + 3]; };
        EXPECT_EQ(alpha_at(16, 16), 0) << "erased under the brush";
        EXPECT_EQ(alpha_at(50, 50), 255) << "untouched elsewhere";
        SDL_DestroyTexture(target);
    }

    static void expect_color(Color4B got, Color4B want, int tol, const char* what) {
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }

    void check_scene_pixels() {
        const std::string shot = dir_ + "/shot.png";
        ASSERT_TRUE(Director::get().screenshot(shot));
        SDL_Surface* s = IMG_Load(shot.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 768);
        EXPECT_EQ(s->h, 1024);
        expect_color(pixel(s, 10, 10), Color4B(255, 0, 0, 255), 2, "background");
        expect_color(pixel(s, 200, 800), Color4B(0, 0, 255, 255), 2, "square centre");
        // Rotated 45 degrees: the diamond reaches 70 px up, and the square's corner area is empty.
        expect_color(pixel(s, 200, 865), Color4B(0, 0, 255, 255), 2, "diamond tip");
        expect_color(pixel(s, 155, 755), Color4B(255, 0, 0, 255), 2, "outside the diamond");
        // Flipped: white on the left, green on the right.
        expect_color(pixel(s, 570, 800), Color4B(255, 255, 255, 255), 2, "flipped left");
        expect_color(pixel(s, 630, 800), Color4B(0, 255, 0, 255), 2, "flipped right");
        // Green at half opacity over red, drawn 3x as big by its parent (120 px across).
        expect_color(pixel(s, 400 + 55, 300 - 55), Color4B(127, 128, 0, 255), 4, "tinted");
        expect_color(pixel(s, 400 + 65, 300), Color4B(255, 0, 0, 255), 2, "beside the tinted square");
        expect_color(pixel(s, 100, 100), Color4B(255, 0, 0, 255), 2, "missing picture draws nothing");
        SDL_FreeSurface(s);
    }
};
}  // namespace

TEST_F(Render, HeadlessGles2DrawsTheSceneRight) {
    ViewOptions o;
    o.headless = true;
    ASSERT_TRUE(Director::get().create_view(o));
    EXPECT_EQ(Director::get().renderer()->backend(), "opengles2");
    EXPECT_EQ(Director::get().frame_size(), Size(768, 1024));
    // The redraw machinery is on by default only on a software rasteriser (Mesa's here).
    Renderer& r = *Director::get().renderer();
    EXPECT_FALSE(r.gl_renderer().empty());
    EXPECT_EQ(r.recorder() != nullptr, r.software_rasteriser()) << r.gl_renderer();
    build_scene();
    coretest::frames(1);
    check_scene_pixels();
    EXPECT_GT(TextureCache::get().texture_bytes(), 0u);
    // The same with it off and on again.
    for (Renderer::Redraw mode : {Renderer::Redraw::Whole, Renderer::Redraw::Changes}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Whole ? "whole" : "changes");
        r.set_redraw(mode);
        EXPECT_EQ(r.recorder() != nullptr, mode == Renderer::Redraw::Changes);
        coretest::frames(2);
        check_scene_pixels();
    }
    // Statistics on: white digits over a dark box in the bottom-left corner, nothing elsewhere.
    Director::get().set_display_stats(true);
    const std::string shot = dir_ + "/stats.png";
    ASSERT_TRUE(Director::get().screenshot(shot));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const Color4B c = pixel(s, static_cast<float>(x), static_cast<float>(y));
            white += c.r > 240 && c.g > 240 && c.b > 240;
        }
    EXPECT_GT(white, 20);
    expect_color(pixel(s, 200, 800), Color4B(0, 0, 255, 255), 2, "scene still drawn");
    SDL_FreeSurface(s);
}

TEST_F(Render, SoftwareFallbackDrawsTheSameScene) {
    // Built before the view exists, as a logic-only run would: pictures upload when first drawn.
    build_scene();
    ViewOptions o;
    o.headless = true;
    o.force_software = true;
    ASSERT_TRUE(Director::get().create_view(o));
    EXPECT_TRUE(Director::get().renderer()->is_software());
    // SDL's software renderer draws every frame whole, even when asked to redraw only changes.
    EXPECT_EQ(Director::get().renderer()->recorder(), nullptr);
    Director::get().renderer()->set_redraw(Renderer::Redraw::Changes);
    EXPECT_EQ(Director::get().renderer()->recorder(), nullptr);
    // A large, rotated, tinted picture: the case that crashes SDL 2.26's software renderer
    // unless it is cut up.
    coretest::write_png("big.png", 768, 1024, Color4B(255, 255, 255, 255));
    Sprite* big = Sprite::create("big.png");
    big->set_position(384, 512);
    big->set_rotation(30);
    big->set_scale(1.4f);
    big->set_color(Color3B(200, 100, 50));
    big->set_opacity(0);  // drawn, but invisible so the checks below still hold
    Director::get().running_scene()->add_child(big, -10);
    Sprite* big2 = Sprite::create("big.png");
    big2->set_rotation(33);
    big2->set_color(Color3B(200, 100, 50));
    big2->set_opacity(200);
    big2->set_position(5000, 5000);  // far off screen
    Director::get().running_scene()->add_child(big2);
    coretest::frames(1);
    check_scene_pixels();
}

TEST_F(Render, EraseBlendClearsARenderTarget) {
    ViewOptions o;
    o.headless = true;
    ASSERT_TRUE(Director::get().create_view(o));
    erase_a_corner_of_a_target();
    Node::drain_pool();
}

// The software driver's shader compiler is code that runs at launch and seldom after: its pages
// leave the process's memory at a trim, and it works as before when it is needed again (a
// blend never drawn before, into a render target), with the scene still drawn right.
TEST_F(Render, TheDriversCompilerCodeLeavesMemoryAndWorksWhenNeededAgain) {
    ViewOptions o;
    o.headless = true;
    ASSERT_TRUE(Director::get().create_view(o));
    build_scene();
    coretest::frames(1);
    check_scene_pixels();
    auto compiler_kb = [] {
        std::ifstream in("/proc/self/smaps");
        std::string line;
        bool in_llvm = false;
        long kb = 0, total = 0;
        while (std::getline(in, line)) {
            if (line.find('-') < 17 && line.find(" r") != std::string::npos && line.find(':') > 17)
                in_llvm = line.find("/libLLVM") != std::string::npos;
            else if (in_llvm && std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1)
                total += kb;
        }
        return total;
    };
    const long before = compiler_kb();
    if (before == 0) GTEST_SKIP() << "this driver has no LLVM";
    const uint64_t released = platform::release_idle_compiler_code();
    EXPECT_GT(released, 0u);
    EXPECT_LT(compiler_kb(), before / 2) << "its pages are still resident";

    erase_a_corner_of_a_target();
    coretest::frames(1);
    check_scene_pixels();
    Node::drain_pool();
}

TEST_F(Render, CustomBlendRefusedBySoftwareRendererIsSkipped) {
    ViewOptions o;
    o.headless = true;
    o.force_software = true;
    ASSERT_TRUE(Director::get().create_view(o));
    coretest::write_png("brush.png", 16, 16, Color4B(255, 255, 255, 255));
    Layer* layer = Layer::create();
    layer->add_child(ColorLayer::create(Color4B(0, 0, 0, 255)));
    Sprite* brush = Sprite::create("brush.png");
    brush->set_position(50, 50);
    brush->set_blend_func(BlendFunc::erase());
    layer->add_child(brush, 1);
    Director::get().run_with_scene(Scene::create_with(layer));
    const std::string shot = dir_ + "/erase.png";
    ASSERT_TRUE(Director::get().screenshot(shot));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    // Not painted white as a plain blend would.
    EXPECT_LT(pixel(s, 50, 50).r, 10);
    SDL_FreeSurface(s);
}

// A window of another shape shows the whole picture evenly scaled between black bars (a square
// stays square, nothing spills onto a bar), and a window point maps back to the same design point.
TEST_F(Render, WindowOfAnotherShapeKeepsThePictureBetweenBars) {
    struct Case {
        int w, h;
        SDL_Rect picture;  // where the 768 x 1024 picture lands, in window pixels
    };
    // Drawn from what changed, and whole through the GL batcher.
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::Whole})
        for (const Case& c : {Case{1024, 768, {224, 0, 576, 768}}, Case{384, 768, {0, 128, 384, 512}}}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                         (mode == Renderer::Redraw::Whole ? ", whole" : ", changes"));
            ViewOptions o;
            o.headless = true;
            o.width = c.w;
            o.height = c.h;
            ASSERT_TRUE(Director::get().create_view(o));
            Director::get().renderer()->set_redraw(mode);
            coretest::write_png("blue.png", 100, 100, Color4B(0, 0, 255, 255));
            Layer* layer = Layer::create();
            layer->add_child(ColorLayer::create(Color4B(255, 0, 0, 255)), -1);
            Sprite* square = Sprite::create("blue.png");
            square->set_position(384, 512);
            layer->add_child(square);
            Sprite* spill = Sprite::create("blue.png");  // half of it beyond the left edge
            spill->set_position(0, 100);
            layer->add_child(spill);
            Director::get().run_with_scene(Scene::create_with(layer));
            coretest::frames(1);
            const std::string shot = dir_ + "/shape.png";
            ASSERT_TRUE(Director::get().screenshot(shot));
            SDL_Surface* raw = IMG_Load(shot.c_str());
            ASSERT_NE(raw, nullptr);
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            ASSERT_EQ(s->w, c.w);
            auto at = [&](int x, int y) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                return Color4B(p[0], p[1], p[2], p[3]);
            };
            const SDL_Rect& r = c.picture;
            expect_color(at(r.x + 2, r.y + 2), Color4B(255, 0, 0, 255), 2, "picture's top-left corner");
            expect_color(at(r.x + r.w - 3, r.y + r.h - 3), Color4B(255, 0, 0, 255), 2,
                         "picture's bottom-right");
            if (r.x > 0) {
                expect_color(at(r.x - 2, r.y + r.h / 2), Color4B(0, 0, 0, 255), 2, "left bar");
                expect_color(at(r.x + r.w + 1, r.y + r.h / 2), Color4B(0, 0, 0, 255), 2, "right bar");
            } else {
                expect_color(at(r.w / 2, r.y - 2), Color4B(0, 0, 0, 255), 2, "top bar");
                expect_color(at(r.w / 2, r.y + r.h + 1), Color4B(0, 0, 0, 255), 2, "bottom bar");
            }
            // The spilling square shows inside the picture and not on the bar beside it.
            const int spill_row = r.y + r.h - r.h * 100 / 1024;
            expect_color(at(r.x + 3, spill_row), Color4B(0, 0, 255, 255), 2, "spill inside");
            if (r.x > 0)
                expect_color(at(r.x - 3, spill_row), Color4B(0, 0, 0, 255), 2, "spill kept off the bar");
            // The square is as wide as it is tall.
            int wide = 0, tall = 0;
            const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            for (int x = 0; x < c.w; ++x) wide += at(x, cy).b > 200;
            for (int y = 0; y < c.h; ++y) tall += at(cx, y).b > 200 && at(cx, y).r < 50;
            EXPECT_NEAR(wide, tall, 1);
            EXPECT_NEAR(wide, 100.0 * r.w / 768, 2);
            SDL_FreeSurface(s);
            // Touches: the window's centre is the design's centre; a bar lies outside the design.
            coretest::expect_near(Director::get().convert_to_scene(Vec2(cx, cy)), Vec2(384, 512));
            const Vec2 corner = Director::get().convert_to_scene(Vec2(r.x, r.y));
            coretest::expect_near(corner, Vec2(0, 1024));
            const Vec2 back = Input::get().design_to_view(Vec2(600, 100));
            coretest::expect_near(Director::get().convert_to_scene(back), Vec2(600, 100));
            // The window's clip to the picture does not reach an off-screen picture (the photo's
            // capture): all of it is drawn, also where the window has a bar.
            auto* rt = RenderTexture::create(64, 64);
            layer->add_child(rt);
            Sprite* fill = Sprite::create("blue.png");  // 100 x 100 over the whole texture
            fill->set_position(32, 32);
            layer->add_child(fill);
            rt->begin_with_clear(Color4B(0, 0, 0, 0));
            rt->visit(*fill);
            rt->end();
            for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 62}})
                expect_color(rt->pixel_at(x, y), Color4B(0, 0, 255, 255), 2, "off-screen picture");
            Director::get().shutdown();
        }
}

// The renderer skips blending for opaque batches and filtering for pictures drawn texel for
// pixel; neither may change a pixel. A picture with one clear pixel still blends, and a picture
// half a pixel off still filters.
TEST_F(Render, ShortcutsForOpaqueAndPixelExactPicturesLeaveThePixelsAlone) {
    ViewOptions o;
    o.headless = true;
    ASSERT_TRUE(Director::get().create_view(o));
    write_halves("halves.png");  // 100 x 50: green left, white right
    SDL_Surface* holed = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(holed, nullptr, SDL_MapRGBA(holed->format, 0, 0, 255, 255));
    SDL_Rect last{19, 19, 1, 1};  // the bottom-right pixel only: a scan that stops early misses it
    SDL_FillRect(holed, &last, SDL_MapRGBA(holed->format, 0, 0, 0, 0));
    IMG_SavePNG(holed, (engine::paths::asset_dir() + "/holed.png").c_str());
    SDL_FreeSurface(holed);

    Layer* layer = Layer::create();
    layer->add_child(ColorLayer::create(Color4B(255, 0, 0, 255)), -1);
    Sprite* exact = Sprite::create("halves.png");  // corners on whole pixels: 50..150, 700..750
    exact->set_position(100, 725);
    layer->add_child(exact);
    Sprite* half_off = Sprite::create("halves.png");  // half a pixel to the right: 350.5..450.5
    half_off->set_position(400.5f, 725);
    layer->add_child(half_off);
    Sprite* holed_sprite = Sprite::create("holed.png");  // 590..610, 490..510
    holed_sprite->set_position(600, 500);
    layer->add_child(holed_sprite);
    // Mostly clear, a white 4 x 4 centre, drawn three times as big: only the centre's box is
    // drawn, yet the filtered fringe around it stays.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 255, 255, 255, 0));
    SDL_Rect centre{18, 18, 4, 4};
    SDL_FillRect(dot, &centre, SDL_MapRGBA(dot->format, 255, 255, 255, 255));
    IMG_SavePNG(dot, (engine::paths::asset_dir() + "/dot.png").c_str());
    SDL_FreeSurface(dot);
    Sprite* dot_sprite = Sprite::create("dot.png");  // centre 294..306 wide, fringe beyond
    dot_sprite->set_position(300, 300);
    dot_sprite->set_scale(3.0f);
    layer->add_child(dot_sprite);
    Director::get().run_with_scene(Scene::create_with(layer));
    coretest::frames(1);
    const std::string shot = dir_ + "/shortcuts.png";
    ASSERT_TRUE(Director::get().screenshot(shot));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    expect_color(pixel(s, 99, 725), Color4B(0, 255, 0, 255), 0, "exact: last green column");
    expect_color(pixel(s, 100, 725), Color4B(255, 255, 255, 255), 0, "exact: first white column");
    // The column that straddles the seam mixes green and white half and half.
    const Color4B seam = pixel(s, 400, 725);
    EXPECT_NEAR(seam.r, 128, 8) << "half a pixel off is filtered";
    EXPECT_EQ(seam.g, 255);
    expect_color(pixel(s, 595, 495), Color4B(0, 0, 255, 255), 0, "opaque part of the holed picture");
    expect_color(pixel(s, 609, 490), Color4B(255, 0, 0, 255), 0, "its one clear pixel shows the red");
    expect_color(pixel(s, 300, 300), Color4B(255, 255, 255, 255), 0, "the dot's centre");
    const Color4B fringe = pixel(s, 306, 300);
    EXPECT_GT(fringe.g, 20) << "the filtered edge just outside the dot";
    EXPECT_LT(fringe.g, 235) << "the filtered edge just outside the dot";
    expect_color(pixel(s, 312, 300), Color4B(255, 0, 0, 255), 0, "clear beyond the fringe");
    SDL_FreeSurface(s);
}
