// Redrawing only what changed must give the very pixels a whole redraw gives. Each case changes a
// scene in one of the ways a game does between frames, draws the frame (only the changes) and
// has the renderer draw the same frame whole over it and compare the two to the byte; the quiet
// frames must really have been partial.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/particles.h"
#include "engine/paths.h"
#include "engine/recorder.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "support.h"

using namespace engine;

namespace {

// Saves a w x h RGBA picture whose pixels `pixel(x, y, rgba)` fills in.
void write_picture(const std::string& name, int w, int h,
                   const std::function<void(int, int, uint8_t*)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixel(x, y, px + y * s->pitch + x * 4);
    IMG_SavePNG(s, (paths::asset_dir() + "/" + name).c_str());
    SDL_FreeSurface(s);
}

// A w x h picture with a diagonal colour ramp and a transparent border, so that a draw at the
// wrong place, with the wrong filter or in the wrong order shows.
void write_ramp(const std::string& name, int w, int h, uint8_t tint) {
    write_picture(name, w, h, [&](int x, int y, uint8_t* p) {
        const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
        p[0] = static_cast<uint8_t>(x * 255 / w);
        p[1] = static_cast<uint8_t>(y * 255 / h);
        p[2] = tint;
        p[3] = border ? 0 : static_cast<uint8_t>(160 + (x + y) % 96);
    });
}

void write_particles(const std::string& name) {
    std::ofstream f(paths::asset_dir() + "/" + name);
    f << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>texture_file</key><string>dot.png</string><key>emitter_mode</key><string>gravity</string>
<key>max_particles</key><integer>40</integer><key>emission_rate</key><real>30</real>
<key>duration</key><real>-1</real><key>lifespan</key><real>2</real><key>angle</key><real>90</real>
<key>angle_variance</key><real>180</real><key>speed</key><real>60</real>
<key>position_var_x</key><real>300</real><key>position_var_y</key><real>400</real>
<key>start_size</key><real>24</real><key>end_size</key><real>8</real>
<key>start_spin_variance</key><real>90</real><key>start_color_r</key><real>1</real>
<key>start_color_g</key><real>0.6</real><key>start_color_b</key><real>0.2</real>
<key>start_color_a</key><real>0.9</real><key>end_color_a</key><real>0</real>
<key>blend_src</key><integer>770</integer><key>blend_dst</key><integer>771</integer></dict></plist>)";
}

// An opaque w x h picture with a transparent square window of side `hole` in its middle.
void write_wall(const std::string& name, int w, int h, int hole) {
    write_picture(name, w, h, [&](int x, int y, uint8_t* p) {
        const bool window = std::abs(x - w / 2) < hole / 2 && std::abs(y - h / 2) < hole / 2;
        p[0] = static_cast<uint8_t>(90 + x % 64);
        p[1] = static_cast<uint8_t>(200 - y % 64);
        p[2] = 120;
        p[3] = window ? 0 : 255;
    });
}

class Redraw : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        write_ramp("ramp.png", 200, 150, 40);
        write_ramp("ramp2.png", 200, 150, 220);
        write_ramp("dot.png", 16, 16, 255);
        write_particles("dots.plist");
        write_wall("wall.png", 320, 320, 96);
    }

    void open(Renderer::Redraw mode) {
        ViewOptions o;
        o.headless = true;
        ASSERT_TRUE(Director::get().create_view(o));
        r_ = Director::get().renderer();
        ASSERT_EQ(r_->backend(), "opengles2");
        r_->set_redraw(mode);
        layer_ = Layer::create();
        layer_->add_child(ColorLayer::create(Color4B(30, 60, 90, 255)), -1);
        Director::get().run_with_scene(Scene::create_with(layer_));
    }

    // Steps a frame, draws only what changed and checks it against the same frame drawn whole.
    // Returns the pixels sent again.
    int64_t frame(const char* what) {
        Director::get().step(coretest::kFrame);
        draw();
        sent_ = r_->batches();               // the check below sends the whole frame again
        if (!r_->recorder()) return kWhole;  // every frame is drawn whole
        const int64_t redrawn = rec().redrawn_pixels();
        int x = -1, y = -1;
        EXPECT_TRUE(rec().check_last_frame(&x, &y))
            << what << ": first difference at pixel (" << x << ", " << y << ")";
        return redrawn;
    }

    void draw() {
        // As Director::render draws, without showing (reading happens in between).
        Director::get().render();
    }

    // Six screenfuls of blended picture over the screen, at z 0 to 5: more than a frame should
    // draw.
    static void add_costly_layers(Node* parent) {
        for (int i = 0; i < 6; ++i) {
            Sprite* s = Sprite::create(i % 2 ? "ramp.png" : "ramp2.png");
            s->set_position(384, 512);
            s->set_scale(3.9f, 6.9f);
            s->set_opacity(static_cast<uint8_t>(120 + 20 * i));
            parent->add_child(s, i);
        }
    }

    Sprite* sprite(const char* pic, float x, float y, int z = 0) {
        Sprite* s = Sprite::create(pic);
        s->set_position(x, y);
        layer_->add_child(s, z);
        return s;
    }

    // The redraw machinery, on in every case but one.
    Recorder& rec() { return *r_->recorder(); }
    static constexpr int64_t kWhole = 768 * 1024;

    Renderer* r_ = nullptr;
    Layer* layer_ = nullptr;
    int sent_ = 0;  // draws sent for the last frame()
};

constexpr int64_t kScreen = 768 * 1024;

}  // namespace

TEST_F(Redraw, EveryKindOfChangeGivesTheWholeRedrawsPixels) {
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::ChangesInTexture}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Changes ? "kept window" : "picture of its own");
        open(mode);
        Sprite* a = sprite("ramp.png", 200, 700, 1);
        Sprite* b = sprite("ramp2.png", 260, 740, 2);  // overlaps a
        Sprite* c = sprite("ramp.png", 600, 300, 1);
        c->set_rotation(30);
        frame("first frame");
        EXPECT_EQ(frame("nothing changed"), 0);

        a->set_position(210, 690);
        EXPECT_LT(frame("a moved"), kScreen / 4);
        b->set_opacity(90);
        frame("b faded");
        b->set_local_z_order(0);  // now under a: same draws, other order
        frame("a and b swapped");
        c->set_scale(1.3f);
        frame("c grew");
        b->set_texture("ramp2.png");
        c->set_texture("ramp2.png");
        frame("c shows another picture");
        a->set_color(Color3B(255, 120, 120));
        frame("a tinted");
        b->remove_from_parent();
        frame("b removed");
        Sprite* d = sprite("ramp2.png", 500, 500, 3);
        frame("d added");
        d->set_visible(false);
        frame("d hidden");
        d->set_visible(true);
        d->set_flipped_x(true);
        frame("d shown flipped");

        // A picture drawn into between frames, shown on screen.
        RenderTexture* rt = RenderTexture::create(300, 200);
        rt->set_position(400, 150);
        layer_->add_child(rt, 4);
        rt->clear(Color4B(0, 0, 0, 0));
        frame("empty render texture");
        Sprite* brush = Sprite::create("dot.png");
        brush->retain();
        for (int i = 0; i < 4; ++i) {
            rt->begin();
            brush->set_position(40.0f + 50 * i, 100);
            rt->visit(*brush);
            rt->end();
            EXPECT_LT(frame("a dot painted"), kScreen / 4);
        }
        brush->release();

        // Particles, a clipped scrolling list and a slow move for a while.
        ParticleSystem* p = ParticleSystem::create("dots.plist");
        p->set_position(384, 512);
        layer_->add_child(p, 5);
        ListView* list = ListView::create();
        list->set_content_size(Size(300, 160));
        list->set_position(50, 850);
        for (int i = 0; i < 6; ++i) {
            Sprite* item = Sprite::create(i % 2 ? "ramp.png" : "ramp2.png");
            list->push_back_item(item);
        }
        layer_->add_child(list, 6);
        c->run_action(MoveBy::create(0.5f, Vec2(-120, 80)));
        int from_still = 0;
        for (int i = 0; i < 30; ++i) {
            list->jump_to_offset(-7.0f * static_cast<float>(i));
            frame("particles, list, move");
            from_still += rec().still_draws() > 0;
        }
        EXPECT_GT(from_still, 20) << "the draws under what moves come from the still picture";
        p->remove_from_parent();
        frame("particles gone");

        // A scene change with a fade: the whole picture changes every frame.
        Layer* next = Layer::create();
        next->add_child(ColorLayer::create(Color4B(200, 180, 40, 255)), -1);
        Director::get().replace_scene_fade(Scene::create_with(next), 0.2f);
        for (int i = 0; i < 16; ++i) frame("fade");
        layer_ = next;
        sprite("ramp.png", 384, 512);
        frame("after the fade");
        EXPECT_EQ(frame("quiet again"), 0);
        Director::get().shutdown();
        Node::drain_pool();
    }
}

TEST_F(Redraw, WhatAnOpaquePictureHidesIsNotDrawnAgain) {
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::ChangesInTexture}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Changes ? "kept window" : "picture of its own");
        open(mode);
        Sprite* behind = sprite("dot.png", 300, 600, 1);
        Sprite* wall = sprite("wall.png", 384, 600, 2);  // x 224..544, y 440..760; window 336..432
        frame("first frame");
        frame("settled");
        behind->set_position(260, 620);  // moves within the opaque part
        EXPECT_EQ(frame("moved behind the wall"), 0);
        behind->set_position(384, 600);  // into the window
        EXPECT_GT(frame("moved into the window"), 0);
        behind->set_position(270, 500);
        EXPECT_GT(frame("moved out of the window"), 0);
        behind->set_position(280, 520);
        EXPECT_EQ(frame("moved behind the wall again"), 0);
        wall->set_opacity(200);  // what is behind shows through now
        frame("wall faded");
        behind->set_position(290, 530);
        EXPECT_GT(frame("moved behind the faded wall"), 0);
        wall->set_opacity(255);
        wall->set_rotation(10);  // hides, but not as a rectangle of pixels: not trusted to
        frame("wall turned");
        behind->set_position(300, 540);
        EXPECT_GT(frame("moved behind the turned wall"), 0);
        Director::get().shutdown();
        Node::drain_pool();
    }
}

// A picture of an uneven shape (here a ring in its square) is drawn upright as the parts of it
// that have something to see: the pixels are those of the picture drawn as one rectangle, but
// for a rounding step at a few, and what its opaque part hides is still not drawn again.
TEST_F(Redraw, APictureOfAnUnevenShapeIsDrawnAsItsParts) {
    write_picture("ring.png", 480, 480, [](int x, int y, uint8_t* p) {
        const int dx = x - 240, dy = y - 240;
        const int d2 = dx * dx + dy * dy;
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 90;
        p[3] = d2 < 110 * 110   ? 0
               : d2 < 190 * 190 ? 255
               : d2 < 200 * 200 ? static_cast<uint8_t>((d2 - 190 * 190) % 251)
                                : 0;
    });
    open(Renderer::Redraw::Changes);
    Sprite* behind = sprite("dot.png", 450, 600, 1);
    Sprite* ring = sprite("ring.png", 300.3f, 600.6f, 2);  // its centre; x 60..540, y 360..840
    Sprite* tinted = sprite("ring.png", 560.25f, 280.5f, 3);
    tinted->set_scale(-1.37f, 0.81f);  // flipped and scaled
    tinted->set_opacity(170);
    sprite("ring.png", 600, 760, 3)->set_rotation(20);  // turned: drawn as one rectangle
    frame("first frame");
    const std::vector<Rect>& parts = ring->texture()->shape();
    ASSERT_GT(parts.size(), 4u);
    double area = 0;
    for (const Rect& part : parts) area += part.size.width * part.size.height;
    const Rect& seen = ring->texture()->visible();
    EXPECT_LT(area, 0.8 * seen.size.width * seen.size.height) << "its middle and corners are left out";

    auto screen = [this] {
        std::vector<uint8_t> px(static_cast<size_t>(kScreen) * 4);
        SDL_RenderReadPixels(r_->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), 768 * 4);
        return px;
    };
    const std::vector<uint8_t> in_parts = screen();
    r_->set_shapes(false);
    rec().invalidate();
    draw();
    const std::vector<uint8_t> whole = screen();
    r_->set_shapes(true);
    rec().invalidate();
    frame("in parts again");
    int differ = 0, most = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i] != in_parts[i]) ++differ, most = std::max(most, std::abs(whole[i] - in_parts[i]));
    EXPECT_LT(differ, kScreen / 1000) << "bytes that differ from the pictures drawn as one rectangle";
    EXPECT_LE(most, 2);

    frame("settled");
    behind->set_position(440, 612);  // within the ring's opaque part
    EXPECT_EQ(frame("moved behind the ring"), 0);
    behind->set_position(310, 590);  // into its clear middle
    EXPECT_GT(frame("moved into the middle"), 0);
    ring->set_position(320, 590);
    EXPECT_GT(frame("the ring moved"), 0);
    Director::get().shutdown();
    Node::drain_pool();
}

TEST_F(Redraw, WholeFramesDrawEverythingEveryTime) {
    open(Renderer::Redraw::Whole);
    EXPECT_EQ(r_->redraw(), Renderer::Redraw::Whole);
    // Off, none of the machinery is kept.
    EXPECT_EQ(r_->recorder(), nullptr);
    sprite("ramp.png", 200, 700);
    frame("first");
    Director::get().step(coretest::kFrame);
    draw();
    EXPECT_GT(r_->batches(), 1);
}

TEST_F(Redraw, AHoleInTheStillPictureThatAPassTakesInIsDrawnAgain) {
    // Twenty pulsing dots make more pieces of change than there are passes, so passes over the
    // still picture are merged across the gaps between them; a picture under the still picture's
    // end that moved left a hole there, in such a gap, that did not change this frame.
    open(Renderer::Redraw::Changes);
    for (int i = 0; i < 4; ++i) sprite(i % 2 ? "ramp.png" : "ramp2.png", 150.0f + 160 * i, 600, 1);
    Sprite* low = sprite("ramp.png", 119, 600, 2);  // not a dot: a draw of its own
    low->set_scale(0.1f);
    std::vector<Sprite*> dots;
    for (int i = 0; i < 20; ++i) {
        Sprite* d = sprite("dot.png", 40.0f + 36 * i, 600, 3);
        d->run_action(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.0f)})));
        dots.push_back(d);
    }
    int from_still = 0;
    for (int i = 0; i < 60; ++i) {
        if (i % 12 == 6) low->set_position(low->position().x + 36, 600 + (i % 24 == 6 ? 20 : 0));
        frame("dots pulse, the low picture moves now and then");
        from_still += rec().still_draws() > 0;
    }
    EXPECT_GT(from_still, 50) << "the draws under the dots come from the still picture";
    Director::get().shutdown();
    Node::drain_pool();
}

TEST_F(Redraw, AStillPictureMadeAgainIsMendedWhereItDiffers) {
    // Forty pictures under a pulsing dot come from the still picture. The one under the dot
    // moves once: the hole it leaves is drawn from scratch with the dot until a new still
    // picture is made, which only draws again where the old one no longer holds, not all forty.
    open(Renderer::Redraw::Changes);
    std::vector<Sprite*> low;
    for (int i = 0; i < 40; ++i)
        low.push_back(
            sprite(i % 2 ? "ramp.png" : "ramp2.png", 90.0f + 150 * (i % 5), 100.0f + 110 * (i / 5), 1));
    Sprite* dot = sprite("dot.png", 390, 320, 3);  // over low[12]
    auto pulse = [] {
        return RepeatForever::create(
            Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.0f)}));
    };
    dot->run_action(pulse());
    for (int i = 0; i < 10; ++i) frame("the dot pulses");
    ASSERT_GT(rec().still_draws(), 0);

    low[12]->set_position(low[12]->position().x + 30, low[12]->position().y);
    int most_sent = 0;
    for (int i = 0; i < 12; ++i) {
        frame("a picture under the still picture's end moved");
        most_sent = std::max(most_sent, sent_);
    }
    EXPECT_LT(most_sent, 20) << "a new still picture draws only where the old one no longer holds";

    // A dimming over the whole screen, pictures on it and a dot pulsing above them: the still
    // picture takes them in, drawn over the kept one rather than all forty again.
    layer_->add_child(ColorLayer::create(Color4B(0, 0, 0, 100)), 4);
    for (int i = 0; i < 4; ++i) sprite("ramp.png", 150.0f + 160 * i, 900, 4);
    Sprite* top = sprite("dot.png", 384, 900, 5);
    dot->stop_all_actions();
    top->run_action(pulse());
    const int before = rec().still_draws();
    most_sent = 0;
    for (int i = 0; i < 12; ++i) {
        frame("another dot pulses above a dimming and more pictures");
        if (i > 0) most_sent = std::max(most_sent, sent_);  // the first frame is drawn whole
    }
    EXPECT_GT(rec().still_draws(), before) << "the still picture took in the dimming and the pictures on it";
    EXPECT_LT(most_sent, 20);
    Director::get().shutdown();
    Node::drain_pool();
}

TEST_F(Redraw, APictureAppearingUnderTheStillPictureLeavesOnlyAHoleWhereItLies) {
    // Forty pictures under a pulsing dot come from the still picture. A picture appears under
    // them all (as one waiting at opacity 0 is faded in): every draw of the still picture comes
    // one later in the frame, yet the still picture holds but where the new one lies, and no new
    // still picture is drawn whole.
    open(Renderer::Redraw::Changes);
    for (int i = 0; i < 40; ++i)
        sprite(i % 2 ? "ramp.png" : "ramp2.png", 90.0f + 150 * (i % 5), 100.0f + 110 * (i / 5), 1);
    Sprite* dot = sprite("dot.png", 390, 320, 3);
    dot->run_action(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.0f)})));
    for (int i = 0; i < 10; ++i) frame("the dot pulses");
    ASSERT_GT(rec().still_draws(), 40);

    Sprite* appearing = sprite("dot.png", 700, 950, 0);
    appearing->set_opacity(0);
    frame("a picture waits, invisible, under the others");
    appearing->run_action(FadeTo::create(0.2f, 255));
    int most_sent = 0, from_still = 0;
    for (int i = 0; i < 20; ++i) {
        frame("it fades in while the dot pulses");
        most_sent = std::max(most_sent, sent_);
        from_still += rec().still_draws() > 40;
    }
    EXPECT_LT(most_sent, 20) << "nothing is drawn whole again for it";
    EXPECT_EQ(from_still, 20);
    Director::get().shutdown();
    Node::drain_pool();
}

TEST_F(Redraw, ANewScenesCostlyFirstPictureIsMadeOverAFewFramesBehindTheLastOne) {
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::ChangesInTexture}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Changes ? "kept window" : "picture of its own");
        open(mode);
        sprite("ramp.png", 384, 512);
        frame("the first scene");
        frame("the first scene, settled");
        auto costly = [] {
            Layer* next = Layer::create();
            next->add_child(ColorLayer::create(Color4B(20, 40, 60, 255)), -1);
            add_costly_layers(next);
            return Scene::create_with(next);
        };
        Director::get().replace_scene(costly());
        int behind = 0, shown_at = -1;
        for (int i = 0; i < 8 && shown_at < 0; ++i) {
            frame("the new scene's first picture");  // a frame not shown checks as the old picture
            if (rec().deferred())
                ++behind;
            else
                shown_at = i;
        }
        EXPECT_GT(behind, 0) << "the first picture was made behind the last one";
        EXPECT_LE(behind, 6);  // a tenth of a second at most
        ASSERT_GE(shown_at, 0);
        EXPECT_GT(rec().still_draws(), 0) << "the frame that shows it copies what the frames before made";
        EXPECT_EQ(frame("the new scene, settled"), 0);

        // A screenshot shows the new scene at once.
        Director::get().replace_scene(costly());
        Director::get().step(coretest::kFrame);
        ASSERT_TRUE(Director::get().screenshot(dir_ + "/new_scene.png"));
        EXPECT_FALSE(rec().deferred());
        EXPECT_TRUE(rec().check_last_frame());
        Director::get().shutdown();
        Node::drain_pool();
    }
}

TEST_F(Redraw, APictureOfOneColourAndAFrameWithAWindowShowWhatTheirPixelsSay) {
    // One is drawn as its colour, the other as the strips around its window: the pixels are
    // still the pictures'.
    write_picture("tint.png", 64, 64,
                  [](int, int, uint8_t* p) { p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 128; });
    write_picture("frame.png", 320, 320, [](int x, int y, uint8_t* p) {
        const bool window = x >= 40 && x < 280 && y >= 40 && y < 280;
        p[0] = 10, p[1] = 200, p[2] = 30, p[3] = window ? 0 : 255;
    });
    open(Renderer::Redraw::Changes);  // over a background of (30, 60, 90)
    Sprite* tint = sprite("tint.png", 200, 800);
    tint->set_scale(3);
    tint->set_opacity(150);
    Sprite* frame_pic = sprite("frame.png", 500, 300);
    frame("a tint and a frame");
    EXPECT_TRUE(tint->texture()->uniform().has_value());
    // Its top, its two sides and its bottom.
    EXPECT_EQ(frame_pic->texture()->shape().size(), 4u);
    auto pixel = [this](int x, int y) {  // design point, y up
        uint8_t p[4] = {0, 0, 0, 0};
        const SDL_Rect one{x, 1024 - y, 1, 1};
        SDL_RenderReadPixels(r_->sdl(), &one, SDL_PIXELFORMAT_ABGR8888, p, 4);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Alpha 128 at opacity 150 is 75 of 255: (200, 100, 50) over (30, 60, 90).
    const std::array<int, 3> tinted = pixel(200, 800);
    const int want[3] = {80, 72, 78};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(tinted[k], want[k], 2) << "channel " << k;
    EXPECT_EQ(pixel(500, 300), (std::array<int, 3>{30, 60, 90})) << "the window shows what is behind";
    EXPECT_EQ(pixel(500 - 145, 300), (std::array<int, 3>{10, 200, 30})) << "the frame's side";
    EXPECT_EQ(pixel(500, 300 + 145), (std::array<int, 3>{10, 200, 30})) << "the frame's top";
    frame_pic->set_position(520, 330);
    frame("the frame moved");
    tint->set_opacity(60);
    frame("the tint faded");
    Director::get().shutdown();
    Node::drain_pool();
}

// A still picture that costs more than a frame should draw is made a few rows a frame while the
// frames are drawn without one; a picture in it that moves meanwhile is drawn again where it was
// and where it is, and the still picture still comes, with the pixels of the whole frame.
TEST_F(Redraw, ACostlyStillPictureIsMadeAFewRowsAFrame) {
    for (bool slow_mover : {false, true}) {
        SCOPED_TRACE(slow_mover ? "a picture in it moving slowly, in a window's own picture"
                                : "nothing in it moving");
        open(slow_mover ? Renderer::Redraw::ChangesInTexture : Renderer::Redraw::Changes);
        add_costly_layers(layer_);
        Sprite* cloud = sprite("wall.png", 200, 700, 6);  // not drawn with the layers in one batch
        Sprite* moving = sprite("dot.png", 100, 100, 10);
        frame("the scene");
        int growing = 0, made_at = -1;
        for (int f = 0; f < 40 && made_at < 0; ++f) {
            moving->set_position(100.0f + static_cast<float>(f % 7), 100);
            // Once, while the still picture is being made, after the rows it lies in.
            if (slow_mover && growing == 7) cloud->set_position(230, 690);
            frame("a small picture moving over the scene");
            if (rec().growing_still()) ++growing;
            if (rec().still_draws() > 0) made_at = f;
        }
        ASSERT_GE(made_at, 0) << "no still picture";
        EXPECT_GE(growing, 2) << "the still picture was made in fewer frames than it costs";
        Director::get().shutdown();
        Node::drain_pool();
    }
}

// A popup opens by growing with its dimming, a picture of one colour many times the screen's
// size: once the dimming covers the screen it looks the same every frame, and only what grows
// over it is drawn again, with the pixels of the whole frame (the dimming's edges too, while
// they are still on the screen).
TEST_F(Redraw, ADimmingGrowingBeyondTheScreenIsNotDrawnAgain) {
    write_picture("dim.png", 64, 64, [](int, int, uint8_t* p) { p[0] = 0, p[1] = 0, p[2] = 0, p[3] = 255; });
    open(Renderer::Redraw::Changes);
    sprite("ramp.png", 300, 600)->set_scale(2);
    frame("the scene");
    frame("the scene, still");
    Layer* popup = Layer::create();
    layer_->add_child(popup, 10);
    Sprite* dim = Sprite::create("dim.png");
    dim->set_position(384, 512);
    dim->set_scale(10, 12);  // 640 x 768 at the popup's full size
    dim->set_opacity(150);
    popup->add_child(dim);
    Sprite* card = Sprite::create("ramp2.png");
    card->set_position(384, 512);
    popup->add_child(card);
    popup->set_scale(0.5f);  // the dimming's edges on the screen
    frame("the popup at half size");
    popup->set_scale(2.0f);
    frame("the dimming over the whole screen");
    int64_t worst = 0;
    for (float s : {2.1f, 2.25f, 2.2f}) {
        popup->set_scale(s);  // the dimming beyond every edge
        worst = std::max(worst, frame("the popup growing"));
    }
    EXPECT_LT(worst, kScreen / 2) << "the dimming covering the screen was drawn again";
    Director::get().shutdown();
    Node::drain_pool();
}

namespace {
// The running scene captured as the photo studio does (capture_scene), or drawn whole into a
// texture of its own; its pixels.
std::vector<uint8_t> capture_pixels(bool whole) {
    auto* rt = RenderTexture::create(768, 1024);
    if (whole) {
        rt->begin_with_clear(Color4B(0, 0, 0, 0));
        rt->visit(*Director::get().running_scene());
        rt->end();
    } else {
        rt->capture_scene();
    }
    return rt->read_pixels();
}

// Within a rounding step, at a few edges: what is copied is the window's own pixels, drawn the
// window's way up, and the rest is drawn the texture's way up.
bool nearly_same(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return false;
    size_t off = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        if (d > 1) return false;
        off += d != 0;
    }
    return off * 1000 < a.size();
}
}  // namespace

// A capture of a still scene (the photo studio's) copies the still picture of the last frames
// and draws only what lies above it, and from scratch only where a draw under it is gone (the
// controls the studio hides for a capture) or changed: the pixels of the capture drawn whole.
TEST_F(Redraw, ACaptureOfAStillSceneComesFromTheStillPicture) {
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::ChangesInTexture}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Changes ? "kept window" : "picture of its own");
        open(mode);
        sprite("ramp.png", 200, 700, 1);
        sprite("ramp2.png", 260, 740, 2);
        Sprite* c = sprite("ramp.png", 600, 300, 1);
        c->set_rotation(30);
        Sprite* button = sprite("wall.png", 400, 200, 6);  // still, so in the still picture
        Sprite* moving = sprite("dot.png", 100, 100, 7);
        moving->set_scale(3.3f);
        for (int i = 0; i < 6; ++i) {
            moving->set_position(100.0f + 10.5f * static_cast<float>(i), 100);
            frame("the scene settling under a moving dot");
        }
        ASSERT_GT(rec().still_draws(), 4) << "the button is part of the still picture";
        button->set_visible(false);  // hidden for the capture, as the studio hides its buttons
        moving->set_position(180.25f, 120);
        const int before = rec().captures_from_still();
        EXPECT_TRUE(nearly_same(capture_pixels(false), capture_pixels(true)))
            << "the capture from the still picture differs from one drawn whole";
        EXPECT_EQ(rec().captures_from_still(), before + 1);
        // Two of the pictures under it are drawn as one: changing one makes holes where the two
        // lie, not over the box around both.
        c->set_opacity(100);
        EXPECT_TRUE(nearly_same(capture_pixels(false), capture_pixels(true)));
        EXPECT_EQ(rec().captures_from_still(), before + 2);
        EXPECT_EQ(rec().captures_from_last_frame(), 0);
        Director::get().shutdown();
        Node::drain_pool();
    }
}

// With no still picture yet (a scene's first frames; a new backdrop under everything), a capture
// copies the last frame the window shows and draws from scratch only where the scene differs
// from it; where the window's picture is not known, it is drawn whole.
TEST_F(Redraw, ACaptureWithNoStillPictureComesFromTheLastFrame) {
    for (Renderer::Redraw mode : {Renderer::Redraw::Changes, Renderer::Redraw::ChangesInTexture}) {
        SCOPED_TRACE(mode == Renderer::Redraw::Changes ? "kept window" : "picture of its own");
        open(mode);
        sprite("ramp.png", 200, 700, 1);
        sprite("ramp2.png", 260, 740, 2);
        Sprite* button = sprite("wall.png", 400, 200, 6);
        Sprite* moving = sprite("dot.png", 100, 100, 7);
        moving->set_scale(3.3f);
        frame("the scene's first frame");
        ASSERT_EQ(rec().still_draws(), 0);
        button->set_visible(false);
        moving->set_position(180.25f, 120);
        EXPECT_TRUE(nearly_same(capture_pixels(false), capture_pixels(true)))
            << "the capture from the last frame differs from one drawn whole";
        EXPECT_EQ(rec().captures_from_last_frame(), 1);
        EXPECT_EQ(rec().captures_from_still(), 0);
        rec().invalidate();  // drawn over outside a frame
        EXPECT_TRUE(capture_pixels(false) == capture_pixels(true));
        EXPECT_EQ(rec().captures_from_last_frame(), 1);
        Director::get().shutdown();
        Node::drain_pool();
    }
}
