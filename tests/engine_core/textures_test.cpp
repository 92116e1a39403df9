#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/background.h"
#include "engine/director.h"
#include "engine/paths.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support.h"

using namespace engine;
using coretest::frames;

namespace {
class Textures : public coretest::CoreTest {};

Scene* scene_with(std::initializer_list<const char*> pictures) {
    Layer* layer = Layer::create();
    for (const char* p : pictures) layer->add_child(Sprite::create(p));
    return Scene::create_with(layer);
}
}  // namespace

TEST_F(Textures, OnePictureIsDecodedOnceAndShared) {
    coretest::write_png("tool.png", 30, 40, Color4B(1, 2, 3, 255));
    TextureCache& cache = TextureCache::get();
    const uint64_t before = cache.decode_count();
    Sprite* a = Sprite::create("tool.png");
    Sprite* b = Sprite::create("tool.png");
    EXPECT_EQ(cache.decode_count(), before + 1);
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->content_size(), Size(30, 40));  // known without a renderer
    EXPECT_EQ(a->texture_rect(), Rect(0, 0, 30, 40));
    ASSERT_TRUE(cache.picture_size("tool.png").has_value());
    EXPECT_EQ(*cache.picture_size("tool.png"), Size(30, 40));
    EXPECT_EQ(cache.decode_count(), before + 1);
    // Swapping takes the new picture's size.
    coretest::write_png("tool_wet.png", 50, 20, Color4B(1, 2, 3, 255));
    a->set_texture("tool_wet.png");
    EXPECT_EQ(a->content_size(), Size(50, 20));
    EXPECT_EQ(a->picture(), "tool_wet.png");
    // Without a renderer there are no pixels to wait for: a choice is taken at once.
    b->set_texture_soon("tool_wet.png");
    EXPECT_EQ(b->texture(), a->texture());
    EXPECT_EQ(b->coming_texture(), nullptr);
    Node::drain_pool();
}

TEST_F(Textures, UnusedPicturesAreDroppedAfterASceneChange) {
    coretest::write_png("room_a.png", 8, 8, Color4B(255, 0, 0, 255));
    coretest::write_png("room_b.png", 8, 8, Color4B(0, 255, 0, 255));
    coretest::write_png("shared.png", 8, 8, Color4B(0, 0, 255, 255));
    TextureCache& cache = TextureCache::get();
    Director& d = Director::get();
    d.run_with_scene(scene_with({"room_a.png", "shared.png"}));
    frames(1);
    std::weak_ptr<Texture> a = cache.load("room_a.png");
    std::weak_ptr<Texture> shared = cache.load("shared.png");
    d.replace_scene(scene_with({"room_b.png", "shared.png"}));
    frames(1);
    EXPECT_TRUE(a.expired());
    EXPECT_FALSE(shared.expired());
    EXPECT_EQ(cache.cached_count(), 2u);
    // The size stays known without decoding again.
    const uint64_t decodes = cache.decode_count();
    EXPECT_EQ(*cache.picture_size("room_a.png"), Size(8, 8));
    EXPECT_EQ(cache.decode_count(), decodes);
}

TEST_F(Textures, MissingAndUnsafePicturesGiveEmptySprites) {
    for (const char* name : {"no_such_picture.png", "../outside.png", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture(), nullptr);
        EXPECT_EQ(s->content_size(), Size(0, 0));
        EXPECT_EQ(s->picture(), name);
        EXPECT_FALSE(TextureCache::get().picture_size(name).has_value());
    }
    // A file that is not a picture.
    {
        FILE* f = std::fopen((dir_ + "/broken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_EQ(Sprite::create("broken.png")->texture(), nullptr);
    Node::drain_pool();
}

// Launch decodes the first scene's pictures on a worker while the render view opens: what load()
// then gets must be exactly what it would have decoded itself, whatever the list holds.
TEST_F(Textures, PrefetchedPicturesLoadAsTheirOwnFiles) {
    coretest::write_png("sky.png", 30, 40, Color4B(1, 2, 3, 255));
    coretest::write_png("cloud.png", 8, 6, Color4B(1, 2, 3, 255));
    coretest::write_png("later.png", 5, 5, Color4B(1, 2, 3, 255));
    std::ofstream(engine::paths::asset_dir() + "/torn.png", std::ios::binary)
        << "\x89PNG\r\n\x1a\n half a header";
    TextureCache& cache = TextureCache::get();
    cache.prefetch({"sky.png", "nowhere.png", "torn.png", "cloud.png"});
    const uint64_t before = cache.decode_count();
    TexturePtr cloud = cache.load("cloud.png");  // out of order: waits for the worker if need be
    TexturePtr sky = cache.load("sky.png");
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(cloud->size(), Size(8, 6));
    EXPECT_EQ(sky->size(), Size(30, 40));
    EXPECT_EQ(cache.load("torn.png"), nullptr);
    EXPECT_EQ(cache.load("nowhere.png"), nullptr);
    ASSERT_NE(cache.load("later.png"), nullptr);  // not in the list: decoded as usual
    EXPECT_EQ(cache.decode_count(), before + 5);
    // Everything taken: the next launch-like prefetch starts afresh.
    cache.clear();
    cache.prefetch({"later.png"});
    ASSERT_NE(cache.load("later.png"), nullptr);
    EXPECT_EQ(cache.load("later.png")->size(), Size(5, 5));
}

// A run that ends (or changes scene) before its first scene took the pictures frees them and
// stops the worker: nothing leaks or outlives the cache's contents.
TEST_F(Textures, PrefetchNotTakenIsDroppedWithTheCache) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        coretest::write_png(names.back(), 64, 64, Color4B(9, 9, 9, 255));
    }
    TextureCache& cache = TextureCache::get();
    cache.prefetch(names);
    cache.clear();  // at once, the worker mid-way
    cache.prefetch(names);
    ASSERT_NE(cache.load("p39.png"), nullptr);
    cache.clear();
}

namespace {
// A drawn run: pictures decode on the workers and upload as they are ready.
class DrawnTextures : public coretest::CoreTest {
  protected:
    void SetUp() override {
        coretest::CoreTest::SetUp();
        ViewOptions o;
        o.headless = true;
        ASSERT_TRUE(Director::get().create_view(o));
    }
    // The picture `name` drawn alone at the centre of a render texture of its size.
    static Color4B drawn_centre(const TexturePtr& tex) {
        Sprite* s = Sprite::create_with_texture(tex);
        auto* rt = RenderTexture::create(tex->width(), tex->height());
        s->set_position(tex->width() / 2.0f, tex->height() / 2.0f);
        rt->begin_with_clear(Color4B(0, 0, 0, 0));
        rt->visit(*s);
        rt->end();
        return rt->pixel_at(tex->width() / 2, tex->height() / 2);
    }
};

Color4B colour_of(int i) {
    return Color4B(static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i * 3),
                   static_cast<uint8_t>(i * 7 % 256), 255);
}
}  // namespace

// Sizes come from the headers at once; a picture drawn before a worker got to it (or while one is
// at it) waits for its own pixels, so every first draw is right; the rest upload frame by frame.
TEST_F(DrawnTextures, APictureDrawnOrSizedBeforeItsDecodeFinishedIsRight) {
    constexpr int kCount = 24;
    for (int i = 0; i < kCount; ++i)
        coretest::write_png("p" + std::to_string(i) + ".png", 300 + i, 200 + i, colour_of(i));
    TextureCache& cache = TextureCache::get();
    std::vector<TexturePtr> textures;
    for (int i = 0; i < kCount; ++i) textures.push_back(cache.load("p" + std::to_string(i) + ".png"));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_NE(textures[i], nullptr);
        EXPECT_EQ(textures[i]->size(), Size(300.0f + i, 200.0f + i));  // before any pixel is decoded
        EXPECT_EQ(*cache.picture_size("p" + std::to_string(i) + ".png"), Size(300.0f + i, 200.0f + i));
    }
    // Counted as uploaded from the start, so the figure does not depend on the workers' progress.
    const uint64_t bytes = cache.texture_bytes();
    uint64_t want = 0;
    for (int i = 0; i < kCount; ++i) want += static_cast<uint64_t>(300 + i) * (200 + i) * 4;
    EXPECT_GE(bytes, want);
    // The last one is the workers' last: most likely still queued, decoded here.
    for (int i : {kCount - 1, 0, kCount / 2}) {
        SCOPED_TRACE(i);
        const Color4B c = drawn_centre(textures[i]);
        const Color4B w = colour_of(i);
        EXPECT_EQ(c.r, w.r);
        EXPECT_EQ(c.g, w.g);
        EXPECT_EQ(c.b, w.b);
        EXPECT_FALSE(textures[i]->is_pending());
    }
    cache.finish_pending();
    EXPECT_EQ(cache.pending_count(), 0u);
    Node::drain_pool();  // the render textures
    EXPECT_EQ(cache.texture_bytes(), bytes);
    for (int i = 0; i < kCount; ++i) EXPECT_NE(textures[i]->sdl_if_loaded(), nullptr) << i;
}

// The frame loop uploads what the workers finished without anybody drawing it.
TEST_F(DrawnTextures, FramesUploadDecodedPicturesAFewAtATime) {
    for (int i = 0; i < 6; ++i) coretest::write_png("f" + std::to_string(i) + ".png", 64, 64, colour_of(i));
    std::vector<TexturePtr> textures;
    for (int i = 0; i < 6; ++i)
        textures.push_back(TextureCache::get().load("f" + std::to_string(i) + ".png"));
    for (int n = 0; n < 600 && TextureCache::get().pending_count() > 0; ++n) {
        coretest::frames(1);
        SDL_Delay(1);
    }
    EXPECT_EQ(TextureCache::get().pending_count(), 0u);
    for (const auto& t : textures) EXPECT_NE(t->sdl_if_loaded(), nullptr) << t->name();
}

// A choice of a picture not shown yet keeps the picture shown until the new one is decoded and
// uploaded, and shows it from the frame after: in a window the frame after its upload; on the
// fixed step the frame after its due frame, drawn or not, however fast the workers were. A
// hidden sprite takes it at once.
TEST_F(DrawnTextures, AChosenPictureShowsOnceItsPixelsAreReady) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed step" : "window");
        background::set_fixed_step(fixed);
        const std::string old_pic = fixed ? "f_old.png" : "w_old.png",
                          new_pic = fixed ? "f_new.png" : "w_new.png";
        const std::string hidden_pic = fixed ? "f_hidden.png" : "w_hidden.png";
        coretest::write_png(old_pic, 64, 64, Color4B(255, 0, 0, 255));
        coretest::write_png(new_pic, 96, 64, Color4B(0, 255, 0, 255));
        coretest::write_png(hidden_pic, 32, 32, Color4B(0, 0, 255, 255));
        Layer* layer = Layer::create();
        Sprite* worn = Sprite::create(old_pic);
        Sprite* hidden = Sprite::create(old_pic);
        hidden->set_visible(false);
        layer->add_child(worn);
        layer->add_child(hidden);
        Director& d = Director::get();
        if (!d.has_view()) ASSERT_TRUE(d.create_view(ViewOptions{.headless = true}));
        d.run_with_scene(Scene::create_with(layer));
        auto frame = [&d](bool draw) {
            d.step(coretest::kFrame);
            if (draw) d.render();
        };
        frame(true);
        ASSERT_NE(worn->texture()->sdl_if_loaded(), nullptr);

        worn->set_texture_soon(new_pic);
        const uint64_t asked = d.frames();
        hidden->set_texture_soon(hidden_pic);
        EXPECT_EQ(worn->picture(), new_pic);
        EXPECT_EQ(worn->texture()->name(), old_pic) << "still the old picture";
        EXPECT_EQ(worn->content_size(), Size(64, 64));
        ASSERT_NE(worn->coming_texture(), nullptr);
        EXPECT_EQ(hidden->texture()->name(), hidden_pic) << "nothing shown to keep meanwhile";
        EXPECT_EQ(hidden->coming_texture(), nullptr);

        if (fixed) {
            // Its due frame waits for it and still shows the old one; the next shows the new one.
            // Drawing some frames (the picture uploaded as it is drawn) changes nothing of that.
            while (d.frames() < asked + TextureCache::kDueFrames) frame(d.frames() % 2 == 0);
            EXPECT_FALSE(worn->coming_texture()->is_pending()) << "the due frame waited for it";
            EXPECT_EQ(worn->texture()->name(), old_pic);
        } else {
            int n = 0;
            while (worn->coming_texture() && worn->coming_texture()->is_pending() && n++ < 600) {
                frame(true);
                SDL_Delay(1);
            }
            ASSERT_NE(worn->coming_texture(), nullptr) << "uploaded and drawn in the same frame";
            EXPECT_EQ(worn->texture()->name(), old_pic) << "the upload's own frame shows the old one";
        }
        frame(false);
        EXPECT_EQ(worn->coming_texture(), nullptr);
        ASSERT_NE(worn->texture(), nullptr);
        EXPECT_EQ(worn->texture()->name(), new_pic);
        EXPECT_EQ(worn->content_size(), Size(96, 64));

        // A picture ready already, or the one shown, is taken at once.
        worn->set_texture_soon(old_pic);
        EXPECT_EQ(worn->texture()->name(), old_pic);
        EXPECT_EQ(worn->coming_texture(), nullptr);
        d.run_with_scene(Scene::create());
        frame(false);
    }
    background::set_fixed_step(true);
    Director::get().shutdown();
    Node::drain_pool();
}

// A picture the renderer skips around (its transparent margin) is measured on the worker: the
// first draw already knows it.
TEST_F(DrawnTextures, ThePartWorthDrawingIsKnownAtTheFirstDraw) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect inner{20, 10, 30, 40};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 9, 200, 9, 255));
    ASSERT_EQ(IMG_SavePNG(s, (paths::asset_dir() + "/margin.png").c_str()), 0);
    SDL_FreeSurface(s);
    TexturePtr t = TextureCache::get().load("margin.png");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->sdl(), nullptr);
    coretest::expect_rect(t->visible(), 18, 8, 34, 44);
}

// A JPEG's size comes from its frame header; a PNG torn after its header is the size its header
// says and draws nothing (logged), the same in a logic-only run as in a drawn one.
TEST_F(DrawnTextures, JpegHeadersAndTornPictures) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_EQ(IMG_SaveJPG(s, (paths::asset_dir() + "/backdrop.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    TexturePtr jpg = TextureCache::get().load("backdrop.jpg");
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->size(), Size(120, 90));
    const Color4B c = drawn_centre(jpg);
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 100, 3);
    EXPECT_NEAR(c.b, 50, 3);
    EXPECT_EQ(c.a, 255);  // a picture without alpha is opaque

    coretest::write_png("whole.png", 50, 60, Color4B(1, 2, 3, 255));
    const std::string torn = paths::asset_dir() + "/torn.png";
    std::filesystem::copy_file(paths::asset_dir() + "/whole.png", torn);
    std::filesystem::resize_file(torn, 40);  // past the header, before the pixels
    TexturePtr t = TextureCache::get().load("torn.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), Size(50, 60));
    EXPECT_EQ(t->sdl(), nullptr);
    EXPECT_FALSE(t->is_pending());
    EXPECT_EQ(t->bytes(), 0u);
}

// A PNG with an extra chunk whose length runs past the end of the file: no reader is given it
// (SDL_image's libpng would read that chunk for ever), whatever its name says it is.
TEST_F(DrawnTextures, ADamagedPngIsMissingWhateverItsName) {
    coretest::write_png("whole.png", 50, 60, Color4B(1, 2, 3, 255));
    std::ifstream in(paths::asset_dir() + "/whole.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    // After the header: a chunk "tEXt" said to be 2 GB long, with a few bytes of it there.
    bytes.insert(33, std::string("\x7f\xff\xff\x00tEXtComment", 15));
    for (const char* name : {"damaged.png", "damaged.jpg"}) {
        SCOPED_TRACE(name);
        std::ofstream(paths::asset_dir() + "/" + name, std::ios::binary) << bytes;
        TexturePtr t = TextureCache::get().load(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->sdl(), nullptr);
        EXPECT_FALSE(t->is_pending());
        EXPECT_EQ(t->bytes(), 0u);
    }
}

// The pictures a scene change leaves unused go in the frames after it, not in the frame of the
// change (freeing a scene's pictures at once makes that frame long); one that a node takes
// again meanwhile stays, and is not decoded again.
TEST_F(DrawnTextures, TheLastScenesPicturesGoInTheFramesAfterTheChange) {
    std::vector<std::string> a;
    for (int i = 0; i < 6; ++i) {
        a.push_back("old" + std::to_string(i) + ".png");
        coretest::write_png(a.back(), 100, 100, colour_of(i));
    }
    coretest::write_png("new.png", 100, 100, colour_of(9));
    TextureCache& cache = TextureCache::get();
    Director& d = Director::get();
    d.run_with_scene(
        scene_with({a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(), a[5].c_str()}));
    coretest::frames(1);
    const uint64_t decodes = cache.decode_count();
    d.replace_scene(scene_with({"new.png", a[0].c_str()}));
    coretest::frames(1);
    EXPECT_EQ(cache.retiring_count(), 5u);
    EXPECT_EQ(cache.cached_count(), 7u);  // still held in the frame of the change
    Sprite* again = Sprite::create(a[4]);
    d.running_scene()->add_child(again);
    for (int i = 0; i < 60 && cache.retiring_count() > 0; ++i) coretest::frames(1);
    EXPECT_EQ(cache.retiring_count(), 0u);
    std::vector<std::string> want = {"new.png", a[0], a[4]};
    EXPECT_EQ(cache.cached_names(), want);
    EXPECT_EQ(cache.decode_count(), decodes + 1);  // new.png only
    EXPECT_EQ(cache.texture_bytes(), 3u * 100 * 100 * 4);
    const Color4B c = drawn_centre(again->texture());
    EXPECT_EQ(c.r, colour_of(4).r);
    EXPECT_EQ(c.g, colour_of(4).g);
}

// A child trying dress after dress: the ones taken off stay cached up to kKeepUnusedBytes, the
// latest taken off first to stay, and the one worn is never dropped.
TEST_F(DrawnTextures, PicturesTakenOffWithinASceneAreKeptUpToABudget) {
    std::vector<std::string> dresses;
    for (int i = 0; i < 10; ++i) {
        dresses.push_back("dress" + std::to_string(i) + ".png");
        coretest::write_png(dresses.back(), 560, 800, colour_of(i));  // 1.7 MiB each
    }
    TextureCache& cache = TextureCache::get();
    Director& d = Director::get();
    d.run_with_scene(scene_with({dresses[0].c_str()}));
    coretest::frames(1);
    auto* worn = static_cast<Sprite*>(d.running_scene()->children().front()->children().front());
    for (int i = 1; i < 10; ++i) {
        worn->set_texture(dresses[i]);
        coretest::frames(3);
    }
    for (int i = 0; i < 120 && (cache.retiring_count() > 0 || i < 40); ++i) coretest::frames(1);
    uint64_t unused = 0;
    std::vector<std::string> kept = cache.cached_names();
    for (const std::string& n : kept)
        if (n != dresses[9]) unused += 560u * 800 * 4;
    EXPECT_LE(unused, TextureCache::kKeepUnusedBytes);
    EXPECT_GE(unused + 560u * 800 * 4, TextureCache::kKeepUnusedBytes);  // no more dropped than needed
    EXPECT_EQ(kept.back(), dresses[9]);
    EXPECT_EQ(kept[kept.size() - 2], dresses[8]);  // the latest taken off
    EXPECT_EQ(std::find(kept.begin(), kept.end(), dresses[0]), kept.end());
    const Color4B c = drawn_centre(worn->texture());
    EXPECT_EQ(c.g, colour_of(9).g);
}

// Scenes replaced while their pictures are still on the workers, a fade cut short by another
// change, a prefetch no scene takes: what ends up showing is right, and nothing the shown scene
// does not use is left in the cache or on its way.
TEST_F(DrawnTextures, SceneChangesDuringOthersLeaveOnlyTheShownScenesPictures) {
    std::vector<std::string> a, b, c;
    for (int i = 0; i < 8; ++i) {
        a.push_back("a" + std::to_string(i) + ".png");
        b.push_back("b" + std::to_string(i) + ".png");
        c.push_back("c" + std::to_string(i) + ".png");
        coretest::write_png(a.back(), 200, 200, Color4B(255, 0, 0, 255));
        coretest::write_png(b.back(), 200, 200, Color4B(0, 255, 0, 255));
        coretest::write_png(c.back(), 200, 200, Color4B(0, 0, 255, 255));
    }
    auto scene_of = [](const std::vector<std::string>& pictures) {
        Layer* layer = Layer::create();
        for (const auto& p : pictures) {
            Sprite* s = Sprite::create(p);
            s->set_position(384, 512);
            layer->add_child(s);
        }
        return Scene::create_with(layer);
    };
    TextureCache& cache = TextureCache::get();
    Director& d = Director::get();
    d.run_with_scene(scene_of(a));
    coretest::frames(1);
    cache.prefetch(b);                        // asked for and never taken
    d.replace_scene_fade(scene_of(b), 0.3f);  // b's pictures on their way...
    coretest::frames(3);
    d.replace_scene(scene_of(c));  // ...and c cuts the fade short
    // The pictures no scene uses go in the frames after, with what the uploads leave of each.
    coretest::frames(1);
    for (int i = 0; i < 60 && cache.retiring_count() > 0; ++i) coretest::frames(1);
    const std::string shot = dir_ + "/c.png";
    ASSERT_TRUE(d.screenshot(shot));
    SDL_Surface* px = IMG_Load(shot.c_str());
    ASSERT_NE(px, nullptr);
    const auto* centre = static_cast<const uint8_t*>(px->pixels) + 512 * px->pitch + 384 * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 255);
    SDL_FreeSurface(px);
    EXPECT_EQ(cache.cached_names(), c);
    EXPECT_EQ(cache.pending_count(), 0u);
    EXPECT_EQ(cache.texture_bytes(), 8u * 200 * 200 * 4);
}
