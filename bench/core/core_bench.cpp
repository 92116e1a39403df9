// Frame cost of the engine against bare SDL_RenderGeometry on the same renderer (headless
// OpenGL ES 2 on Mesa), and the cost of one logic step. Run headless:
//   SDL_VIDEODRIVER=offscreen ./core_bench
// On a busy machine llvmpipe's worker threads make wall times noisy; LP_NUM_THREADS=0 makes it
// draw on the calling thread, and BM_FrameRatio times both sides in turn in one loop.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/png_read.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

using namespace engine;

namespace {

constexpr int kSprites = 300;
constexpr int kAnimated = 100;
constexpr int kPictures = 6;

struct World {
    bool ready = false;
    std::string dir;
    Scene* scene = nullptr;
    std::vector<Sprite*> sprites;
};

World& world() {
    static World w;
    if (w.ready) return w;
    w.ready = true;
    set_log_quiet(true);
    w.dir = (std::filesystem::temp_directory_path() / ("gp_core_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(w.dir);
    paths::set_asset_dir(w.dir);
    for (int i = 0; i < kPictures; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40 * i, 255 - 30 * i, 128, 200));
        IMG_SavePNG(s, (w.dir + "/pic" + std::to_string(i) + ".png").c_str());
        SDL_FreeSurface(s);
    }
    ViewOptions o;
    o.headless = true;
    if (!Director::get().create_view(o)) std::abort();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024), sc(0.5f, 1.5f), rot(-30, 30);
    Layer* layer = Layer::create();
    for (int i = 0; i < kSprites; ++i) {
        // Pictures come in runs, as scene layouts do (background pieces, then items, then tools).
        Sprite* s = Sprite::create("pic" + std::to_string(i * kPictures / kSprites) + ".png");
        s->set_position(x(rng), y(rng));
        s->set_scale(sc(rng));
        s->set_rotation(rot(rng));
        if (i % 3 == 0) s->set_opacity(200);
        layer->add_child(s, i / 50);
        w.sprites.push_back(s);
    }
    for (int i = 0; i < kAnimated; ++i) {
        Sprite* s = w.sprites[i * 3];
        if (i % 2)
            s->run_action(RepeatForever::create(RotateBy::create(2.0f, 360)));
        else
            s->run_action(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5f, Vec2(20, 0)), MoveBy::create(0.5f, Vec2(-20, 0))})));
    }
    for (int i = 0; i < 10; ++i) layer->schedule([](float) {}, 0, "poll" + std::to_string(i));
    w.scene = Scene::create_with(layer);
    Director::get().run_with_scene(w.scene);
    Director::get().step(1.0 / 60);
    return w;
}

// Forces the GPU work of the frame to finish, the same way for both sides.
void sync_pixels(SDL_Renderer* r) {
    uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
}

struct Quad {
    SDL_Texture* tex;
    SDL_Vertex v[4];
};

// The scene's quads, computed once, for the bare side.
std::vector<Quad> bare_quads() {
    World& w = world();
    SDL_Renderer* r = Director::get().renderer()->sdl();
    std::vector<Quad> quads;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    for (Sprite* s : w.sprites) {
        Quad q{};
        q.tex = s->texture()->sdl();
        const Transform m = s->node_to_world_transform();
        const Size sz = s->content_size();
        const Vec2 corners[4] = {{0, 0}, {sz.width, 0}, {0, sz.height}, {sz.width, sz.height}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = m.apply(corners[i]);
            q.v[i].position = {p.x * ow / 768.0f, oh - p.y * oh / 1024.0f};
            q.v[i].color = {255, 255, 255, s->opacity()};
            q.v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        quads.push_back(q);
    }
    return quads;
}

// One frame of bare drawing: one SDL_RenderGeometry call per quad.
void bare_frame(SDL_Renderer* r, const std::vector<Quad>& quads) {
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) SDL_RenderGeometry(r, q.tex, q.v, 4, idx, 6);
    SDL_RenderPresent(r);
    sync_pixels(r);
}

// One engine frame: logic step, draw, present.
void engine_frame(SDL_Renderer* r) {
    Director::get().step(1.0 / 60);
    Director::get().render();
    sync_pixels(r);
}

void BM_EngineFrame(benchmark::State& state) {
    World& w = world();
    SDL_Renderer* r = Director::get().renderer()->sdl();
    for (auto _ : state) engine_frame(r);
    state.counters["batches"] = Director::get().renderer()->batches();
    (void)w;
}

void BM_BareGeometry(benchmark::State& state) {
    const auto quads = bare_quads();
    SDL_Renderer* r = Director::get().renderer()->sdl();
    for (auto _ : state) bare_frame(r, quads);
}

// Both frames in turn inside one loop, so a busy machine slows both alike; "ratio" is the
// engine's time over the bare time.
void BM_FrameRatio(benchmark::State& state) {
    const auto quads = bare_quads();
    SDL_Renderer* r = Director::get().renderer()->sdl();
    double bare = 0, eng = 0;
    for (auto _ : state) {
        const uint64_t t0 = SDL_GetPerformanceCounter();
        bare_frame(r, quads);
        const uint64_t t1 = SDL_GetPerformanceCounter();
        engine_frame(r);
        const uint64_t t2 = SDL_GetPerformanceCounter();
        bare += static_cast<double>(t1 - t0);
        eng += static_cast<double>(t2 - t1);
    }
    const double f =
        1e6 / static_cast<double>(SDL_GetPerformanceFrequency()) / static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare * f;
    state.counters["engine_us"] = eng * f;
    state.counters["ratio"] = bare > 0 ? eng / bare : 0;
}

void BM_UpdateStep(benchmark::State& state) {
    world();
    for (auto _ : state) Director::get().step(1.0 / 60);
    state.counters["actions"] = kAnimated;
}

// The step while the player drags a finger: the scene layer's listener (as every scene has) and
// listeners on twenty sprites see one move per frame, as in tool play.
void BM_UpdateStepWithDrag(benchmark::State& state) {
    World& w = world();
    Input& in = Input::get();
    Node* layer = w.scene->children()[0];
    int hits = 0;
    TouchListener scene_l;
    scene_l.began = [](const Touch&) { return true; };
    scene_l.moved = [&](const Touch& t) {
        for (int i = 0; i < 30; ++i) hits += w.sprites[i]->bounding_box().contains(t.location);
    };
    in.set_touch_listener(layer, scene_l);
    for (int i = 0; i < 20; ++i) {
        TouchListener l;
        l.began = [](const Touch&) { return false; };
        in.set_touch_listener(w.sprites[200 + i], l);
    }
    in.touch_down(0, in.design_to_view(Vec2(384, 512)));
    float x = 0;
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 3;
        in.touch_move(0, in.design_to_view(Vec2(x, 512)));
        in.update();
        Director::get().step(1.0 / 60);
    }
    in.touch_up(0, in.design_to_view(Vec2(x, 512)));
    in.reset();
    benchmark::DoNotOptimize(hits);
}

}  // namespace

// What a screenful of one picture costs the rasteriser: drawn blended (as pictures with clear
// or translucent texels are) or not (as opaque ones are), scaled a little (filtered), ten a time.
// Time per picture; pin it to the cores of interest (taskset -c 0,1).
void BM_FullScreenPicture(benchmark::State& state) {
    world();
    SDL_Renderer* r = Director::get().renderer()->sdl();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 768, 1024);
    std::vector<uint32_t> px(768 * 1024);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xc8000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, nullptr, px.data(), 768 * 4);
    SDL_SetTextureBlendMode(t, state.range(0) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const SDL_FRect dst{4, 5, 760, 1014};
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) SDL_RenderCopyF(r, t, nullptr, &dst);
        sync_pixels(r);
    }
    state.SetItemsProcessed(state.iterations() * 10);
    state.SetLabel(state.range(0) ? "blended" : "opaque");
    SDL_DestroyTexture(t);
}

// Small draws that each change the texture and the clip, as a frame's passes send them: the
// driver's cost of such a draw, with the C library's allocator as it comes (0) and as the game
// sets it up (1, platform::tune_allocator).
void BM_DrawsChangingTextureAndClip(benchmark::State& state) {
    world();
    SDL_Renderer* r = Director::get().renderer()->sdl();
#if defined(__GLIBC__)
    if (state.range(0)) {
        platform::tune_allocator();
    } else {
        mallopt(M_TRIM_THRESHOLD, 128 << 10);  // the allocator's own starting value
    }
#endif
    SDL_Texture* t[2];
    std::vector<uint32_t> px(64 * 64, 0x80ff8040u);
    for (SDL_Texture*& tex : t) {
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(tex, nullptr, px.data(), 64 * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    constexpr int kDraws = 400;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            const SDL_Rect clip{(i % 8) * 90, (i / 8 % 10) * 100, 90, 100};
            SDL_RenderSetClipRect(r, &clip);
            const SDL_FRect dst{static_cast<float>(clip.x + 10), static_cast<float>(clip.y + 10), 16, 16};
            SDL_RenderCopyF(r, t[i & 1], nullptr, &dst);
        }
        SDL_RenderSetClipRect(r, nullptr);
        sync_pixels(r);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.SetLabel(state.range(0) ? "allocator as the game sets it" : "allocator as it comes");
    for (SDL_Texture* tex : t) SDL_DestroyTexture(tex);
#if defined(__GLIBC__)
    platform::tune_allocator();
#endif
}

// Reading a picture file into pixels, as the decoding workers do: the game's quick PNG reader
// against SDL_image (with the conversion to the texture format that the game then needs), on the
// activity selection's backdrop (RGB) and a character (RGBA). One core's time.
void BM_ReadPicture(benchmark::State& state) {
    const char* names[] = {"main_IPadSize.png", "hairspacharacter.png"};
    const std::string path = std::string(GP_ASSET_DIR) + "/" + names[state.range(1)];
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("the asset pack is not built");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* s = nullptr;
        if (state.range(0)) {
            s = read_png(path);
        } else if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (!s) {
            state.SkipWithError("unreadable");
            return;
        }
        SDL_FreeSurface(s);
    }
    state.SetLabel(std::string(state.range(0) ? "quick reader, " : "SDL_image, ") + names[state.range(1)]);
}

BENCHMARK(BM_BareGeometry)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_ReadPicture)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullScreenPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawsChangingTextureAndClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_UpdateStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_UpdateStepWithDrag)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    platform::set_up();  // as the game
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string dir = world().dir;
    Director::get().shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
