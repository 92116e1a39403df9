// One finger move of the paste painting: 30 eraser stamps into a 768 x 1024 render texture, on
// the headless OpenGL ES 2 renderer (GPU blend) and on the software renderer (CPU erase).
//
//     SDL_VIDEODRIVER=offscreen build/bin/media_erase_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "soft_dot.h"

namespace {

void BM_EraseStroke(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    engine::set_log_quiet(true);
    const std::string dir = bench::soft_dot_asset_dir("/tmp/gp-erase-bench-XXXXXX", "brush.png");

    engine::ViewOptions o;
    o.headless = true;
    o.force_software = software;
    if (!engine::Director::get().create_view(o)) {
        state.SkipWithError("no view");
        return;
    }
    state.SetLabel(engine::Director::get().renderer()->backend());
    auto* scene = engine::Scene::create();
    engine::Director::get().run_with_scene(scene);
    auto* rt = engine::RenderTexture::create(768, 1024);
    rt->clear(engine::Color4B(200, 150, 100, 255));
    auto* brush = engine::Sprite::create("brush.png");
    brush->set_blend_func(engine::BlendFunc::erase());
    brush->set_scale(2);
    scene->add_child(brush);
    scene->add_child(rt);
    // An ordinary draw after the stamps, as the next frame's drawing would force on the CPU path.
    auto* dot = engine::Sprite::create("brush.png");
    dot->set_position(5, 5);
    scene->add_child(dot);
    float x = 200;
    for (auto _ : state) {
        rt->begin();
        for (int k = 0; k < 30; ++k) {
            brush->set_position(x + k, 500 + k * 0.5f);
            rt->visit(*brush);
        }
        // Read one pixel back: waits for the drawing to finish without copying the picture.
        rt->visit(*dot);
        rt->end();
        engine::Renderer& r = *engine::Director::get().renderer();
        r.begin_target(rt->texture()->sdl(), 768, 1024);
        Uint32 px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
        r.end_target();
        benchmark::DoNotOptimize(px);
        x = x > 500 ? 200 : x + 7;
    }
    engine::Director::get().shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EraseStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
