// The measured scene (sprite_scene.h) on the engine: 300 sprites on a layer, a third turning, and
// 20 particle systems, each one draw of 150 quads as the engine's particle systems send them.
//
//     DISPLAY=:N figures_engine_scene ASSETS_DIR [--redraw on|off] [--frames N] [--shot FILE] [--shapes
//     on|off]
//     [--gl-batcher on|off] [--pictures runs|interleaved]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clocks.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "sprite_scene.h"

namespace {

// One emitter's particles, recomputed from the frame number and drawn as one batch.
class Emitter : public engine::Node {
  public:
    // create_node takes no arguments here, so the emitter number and picture are filled in
    // afterwards; both must be set before the first draw.
    static Emitter* create(int e, engine::TexturePtr tex) {
        auto* n = engine::create_node<Emitter>();
        n->e_ = e;
        n->tex_ = std::move(tex);
        return n;
    }
    // Written by main before each step; draw derives every particle from it and keeps no state
    // between frames.
    int frame = 0;

    // Rebuilds the whole batch on each call. Clearing the vectors keeps their capacity, so later
    // frames refill the same 600 vertices and 900 indices without allocating.
    void draw(engine::RenderContext& ctx) override {
        verts_.clear();
        indices_.clear();
        const float h = scene::kParticleSize / 2;
        for (int k = 0; k < scene::kParticles; ++k) {
            const scene::Particle p = scene::particle(e_, k, frame);
            const engine::Color4B c(255, 220, 180, p.alpha);
            const float y = static_cast<float>(scene::kHeight) - p.y;  // design units grow upwards
            const int base = static_cast<int>(verts_.size());
            // Corner order is bottom-left, bottom-right, top-left, top-right. The bottom corners
            // take v = 1 because y was flipped above while the picture's rows still run downwards.
            verts_.push_back({engine::Vec2(p.x - h, y - h), c, 0, 1});
            verts_.push_back({engine::Vec2(p.x + h, y - h), c, 1, 1});
            verts_.push_back({engine::Vec2(p.x - h, y + h), c, 0, 0});
            verts_.push_back({engine::Vec2(p.x + h, y + h), c, 1, 0});
            // Two triangles share the diagonal between corners 1 and 2. Indices count from the
            // batch's start: the second particle has base 4 and adds 4, 5, 6, 5, 7, 6.
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        }
        ctx.renderer.draw_triangles(tex_.get(), verts_.data(), static_cast<int>(verts_.size()),
                                    indices_.data(), static_cast<int>(indices_.size()),
                                    engine::BlendFunc::normal());
    }

  private:
    // Picks the centre and the starting angle in scene::particle: emitter 7 sits at x = 80 + 2 *
    // 152 = 384, y = 120 + 240 = 360 from the top.
    int e_ = 0;
    engine::TexturePtr tex_;
    std::vector<engine::Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: figures_engine_scene ASSETS_DIR [--redraw on|off] [--frames N] [--shot FILE]\n");
        return 2;
    }
    engine::platform::set_up();
    engine::paths::set_asset_dir(argv[1]);
    std::string redraw = "off", shot;
    bool shapes = true, gl_batcher = true;
    int frames = 600;
    // Options are read as name and value pairs. A last name without a value is ignored, and an
    // unknown name is skipped together with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--redraw")) redraw = argv[i + 1];
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        if (!std::strcmp(argv[i], "--shapes")) shapes = std::strcmp(argv[i + 1], "off") != 0;
        if (!std::strcmp(argv[i], "--gl-batcher")) gl_batcher = std::strcmp(argv[i + 1], "off") != 0;
        // Has to be set before the sprites are created, since picture_of reads it there.
        if (!std::strcmp(argv[i], "--pictures"))
            scene::g_interleaved = !std::strcmp(argv[i + 1], "interleaved");
    }
    auto& d = engine::Director::get();
    engine::ViewOptions o;
    o.width = scene::kWidth;
    o.height = scene::kHeight;
    if (!d.create_view(o)) return 1;
    d.renderer()->set_redraw(redraw == "on" ? engine::Renderer::Redraw::Changes
                                            : engine::Renderer::Redraw::Whole);
    d.renderer()->set_shapes(shapes);
    d.renderer()->set_gl_batcher(gl_batcher);

    auto* layer = engine::Layer::create();
    layer->add_child(engine::ColorLayer::create(engine::Color4B(scene::kBackground[0], scene::kBackground[1],
                                                                scene::kBackground[2], 255)),
                     -1);
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < scene::kSprites; ++i) {
        auto* s = engine::Sprite::create(scene::kPictures[scene::picture_of(i)]);
        // Flips the top-left origin: sprite 1 is at (137, 101) in the scene, so it is placed at
        // (137, 923).
        s->set_position(scene::sprite_x(i), static_cast<float>(scene::kHeight) - scene::sprite_y(i));
        s->set_scale(scene::kSpriteScale);
        layer->add_child(s);
        sprites.push_back(s);
    }
    std::vector<Emitter*> emitters;
    // Loaded once, and the handle is shared by all the emitters.
    engine::TexturePtr dot = engine::TextureCache::get().load(scene::kParticlePicture);
    for (int e = 0; e < scene::kEmitters; ++e) {
        emitters.push_back(Emitter::create(e, dot));
        layer->add_child(emitters.back(), 1);
    }
    d.run_with_scene(engine::Scene::create_with(layer));

    constexpr int kWarmUp = 60;
    figures::Clocks from;
    for (int f = 0; f < kWarmUp + frames; ++f) {
        // Restarts the clocks after frames 0 to 59, so loading and first-use costs stay out. By
        // default frames 60 to 659 are measured, matching the count report divides by.
        if (f == kWarmUp) from = figures::Clocks();
        // Stepping by 3 visits exactly the sprites for which turning() holds; the others keep
        // their initial rotation.
        for (int i = 0; i < scene::kSprites; i += 3)
            sprites[static_cast<size_t>(i)]->set_rotation(scene::sprite_angle(i, f));
        for (Emitter* e : emitters) e->frame = f;
        // A fixed step, however long the frame really took, keeps runs comparable.
        d.step(1.0 / 60);
        d.render();
    }
    figures::report(redraw == "on" ? "engine, redraw on"
                    : gl_batcher   ? "engine, redraw off"
                                   : "engine, redraw off, through SDL's renderer",
                    from, frames);
    // Taken after the report so that its cost is not measured; it follows the last frame drawn.
    if (!shot.empty() && !d.screenshot(shot)) return 1;
    d.shutdown();
    return 0;
}
