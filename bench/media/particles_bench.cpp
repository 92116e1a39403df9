// Particle cost: 20 systems of 150 live particles each, updated and drawn once a frame, against
// bare SDL_RenderGeometry calls drawing the same quads, on the headless OpenGL ES 2 renderer.
//
//     SDL_VIDEODRIVER=offscreen build/bin/media_particles_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "soft_dot.h"

namespace {

constexpr int kSystems = 20;
constexpr int kParticles = 150;

struct World {
    std::string dir;
    engine::Scene* scene = nullptr;
    std::vector<engine::ParticleSystem*> systems;        // updated by the update benchmark
    std::vector<engine::ParticleSystem*> still_systems;  // one second into their life, then frozen

    World() {
        engine::set_log_quiet(true);
        dir = bench::soft_dot_asset_dir("/tmp/gp-particle-bench-XXXXXX", "spark.png");

        engine::ViewOptions o;
        o.headless = true;
        if (!engine::Director::get().create_view(o)) std::abort();
        scene = engine::Scene::create();
        engine::Director::get().run_with_scene(scene);

        engine::ParticleConfig c;
        c.texture_file = "spark.png";
        c.max_particles = kParticles;
        c.emission_rate = 1e6f;  // fill at once, then keep full
        c.life = 1e6f;
        c.speed = 40;
        c.speed_var = 30;
        c.angle_var = 180;
        c.gravity = engine::Vec2(0, -20);
        c.radial_accel = 5;
        c.tangential_accel = 10;
        c.start_size = 24;
        c.start_size_var = 8;
        c.end_size = 8;
        c.start_spin_var = 90;
        c.end_spin = 180;
        c.start_color = {1, 0.8f, 0.3f, 1};
        c.start_color_var = {0, 0.2f, 0.2f, 0};
        c.end_color = {1, 0.2f, 0.6f, 0.6f};
        c.position_var = engine::Vec2(40, 40);
        c.blend = engine::BlendFunc::additive();
        for (int i = 0; i < 2 * kSystems; ++i) {
            auto* p = engine::ParticleSystem::create(c, "bench");
            p->set_position(80.0f + (i % 5) * 150.0f, 150.0f + ((i / 5) % 4) * 240.0f);
            scene->add_child(p);
            for (int f = 0; f < 60; ++f) p->update(1.0f / 60);
            (i < kSystems ? systems : still_systems).push_back(p);
        }
    }
    ~World() {
        engine::Director::get().shutdown();
        std::filesystem::remove_all(dir);
    }
};

World& world() {
    static World w;
    return w;
}

// Waits for the GPU to finish what was sent, so both draw figures include the rasterising.
void sync(engine::Renderer& r) {
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
}

void BM_ParticleUpdate(benchmark::State& state) {
    World& w = world();
    for (auto _ : state)
        for (auto* p : w.systems) p->update(1.0f / 60);
    int live = 0;
    for (auto* p : w.systems) live += p->particle_count();
    state.counters["live_particles"] = live;
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

// One frame of the 20 systems drawn by the engine.
void draw_engine(World& w, engine::Renderer& r) {
    SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
    SDL_RenderClear(r.sdl());
    for (auto* p : w.still_systems) r.draw_node(*p, w.scene->node_to_world_transform());
    r.flush();
    SDL_RenderFlush(r.sdl());
    sync(r);
}

// The very quads the systems sent (captured from one draw), cleared the same way, through plain
// SDL_RenderGeometry calls: the two figures differ only in how the quads are made.
struct Bare {
    std::vector<std::vector<SDL_Vertex>> verts;
    const int* idx = nullptr;
    SDL_Texture* tex = nullptr;
    explicit Bare(World& w, engine::Renderer& r) {
        draw_engine(w, r);
        for (auto* p : w.still_systems) verts.push_back(p->last_vertices());
        idx = w.still_systems[0]->indices();
        tex = engine::TextureCache::get().load("spark.png")->sdl();
    }
    void draw(engine::Renderer& r) {
        SDL_Renderer* sdl = r.sdl();
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const auto& v : verts)
            SDL_RenderGeometry(sdl, tex, v.data(), static_cast<int>(v.size()), idx,
                               static_cast<int>(v.size() / 4 * 6));
        SDL_RenderFlush(sdl);
        sync(r);
    }
};

void BM_ParticleDraw(benchmark::State& state) {
    World& w = world();
    engine::Renderer& r = *engine::Director::get().renderer();
    r.begin_frame(engine::Director::get().design_size());
    for (auto _ : state) draw_engine(w, r);
}
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);

void BM_BareGeometry(benchmark::State& state) {
    World& w = world();
    engine::Renderer& r = *engine::Director::get().renderer();
    r.begin_frame(engine::Director::get().design_size());
    Bare bare(w, r);
    for (auto _ : state) bare.draw(r);
}
BENCHMARK(BM_BareGeometry)->Unit(benchmark::kMicrosecond);

// Both, alternating frame by frame so that load from elsewhere on the machine hits both alike;
// "ratio" is engine time over bare time (medians of the alternating pairs).
void BM_DrawRatio(benchmark::State& state) {
    World& w = world();
    engine::Renderer& r = *engine::Director::get().renderer();
    r.begin_frame(engine::Director::get().design_size());
    Bare bare(w, r);
    std::vector<double> ours, theirs;
    using C = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = C::now();
        draw_engine(w, r);
        auto t1 = C::now();
        bare.draw(r);
        auto t2 = C::now();
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["engine_us"] = median(ours);
    state.counters["bare_us"] = median(theirs);
    state.counters["ratio"] = median(ours) / median(theirs);
}
BENCHMARK(BM_DrawRatio)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    // Mesa stays loaded through SDL's shutdown (see the media tests).
    dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
    benchmark::Initialize(&argc, argv);
    world();
    std::printf("renderer: %s\n", engine::Director::get().renderer()->backend().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
