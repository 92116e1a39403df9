#include <fstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/paths.h"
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
