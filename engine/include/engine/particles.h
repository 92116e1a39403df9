#pragma once
// Particle systems read from particle description files (docs/particle-format.md). A system is a
// node: place it, scale it, tint it (the tint multiplies every particle's colour) and add it:
//
//     auto* p = engine::ParticleSystem::create("ExplodingRing.plist");
//     p->set_position(384, 512);
//     layer->add_child(p, 5);
//
// A system with a finite duration removes itself from its parent once its last particle has died;
// one that runs for ever stays. A missing or damaged file logs once and gives a system that shows
// nothing and stays where the game put it (game code may keep a pointer to it), so game code
// never checks. Particles live where they were born:
// moving the emitter leaves the particles already out on their way.
// Trace "particle" {file, x, y} when the system joins the running scene (x, y: its position then).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"
#include "engine/types.h"

namespace engine {

// The emitter values of one file, defaults filled in.
struct ParticleConfig {
    std::string texture_file;
    bool radius_mode = false;
    int max_particles = 100;
    float emission_rate = 100;  // per second
    float duration = -1;        // seconds; -1 for ever
    float life = 1, life_var = 0;
    float angle = 90, angle_var = 0;
    Vec2 position_var;
    float start_size = 16, start_size_var = 0, end_size = -1, end_size_var = 0;
    float start_spin = 0, start_spin_var = 0, end_spin = 0, end_spin_var = 0;
    std::array<float, 4> start_color{1, 1, 1, 1}, start_color_var{0, 0, 0, 0};
    std::array<float, 4> end_color{1, 1, 1, 1}, end_color_var{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::normal();
    // gravity mode
    Vec2 gravity;
    float speed = 100, speed_var = 0;
    float radial_accel = 0, radial_accel_var = 0, tangential_accel = 0, tangential_accel_var = 0;
    // radius mode
    float start_radius = 0, start_radius_var = 0, end_radius = -1, end_radius_var = 0;
    float rotate_per_second = 0, rotate_per_second_var = 0;
};

// Parses the text of a particle file; nothing (with the reason in `error`) when it is not a
// well-formed property list, has no texture, or holds a value that is not a finite number or is
// out of range (a blend factor outside 0..65535, any other number beyond a million either way).
std::optional<ParticleConfig> parse_particle_config(std::string_view xml, std::string* error = nullptr);

class ParticleSystem : public Node {
  public:
    // A system from a file in the asset folder. Never nullptr. Files are parsed once and shared.
    static ParticleSystem* create(std::string_view file);
    // The picture an effect from `file` shows (for a scene to load ahead of the effect); empty
    // when the file is missing or damaged.
    static std::string texture_file(std::string_view file);
    // A system from values already in hand (tests, tools).
    static ParticleSystem* create(const ParticleConfig& config, std::string name = "");

    ParticleSystem();
    ~ParticleSystem() override;
    const char* type_name() const override { return "ParticleSystem"; }

    const std::string& file() const { return file_; }
    // False for a system whose file could not be read.
    bool is_loaded() const { return loaded_; }
    const ParticleConfig& config() const { return config_; }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    // Still emitting (a for-ever system always is, until stopped).
    bool is_active() const { return active_; }
    // Stops emitting; live particles finish their lives.
    void stop_system();
    // Starts again from the beginning, without particles.
    void reset_system();
    // On by default: a finished system leaves its parent.
    void set_auto_remove_on_finish(bool on) { auto_remove_ = on; }

    // Advances emission and every particle by dt seconds. The system runs this itself every frame
    // while it is in the running scene; benchmarks and tests may call it directly.
    void update(float dt);
    void draw(RenderContext& ctx) override;
    // What the last draw sent to SDL (pixels of its target), for benchmarks.
    const std::vector<SDL_Vertex>& last_vertices() const { return verts_; }
    const int* indices() const { return indices_.data(); }
    void on_enter() override;
    void on_exit() override;

    // Particles draw from their own random stream, seeded from the run's seed (engine/random.h)
    // so runs repeat; this reseeds it directly.
    static void set_random_seed(uint32_t seed);

  private:
    struct Particle {
        Vec2 origin;  // emitter's scene position at birth
        Vec2 pos;     // offset from the origin, in the system's own units
        Vec2 dir;     // gravity mode: velocity
        float radial = 0, tangential = 0;
        float angle = 0, dps = 0, radius = 0, dradius = 0;  // radius mode
        std::array<float, 4> color{}, dcolor{};
        float size = 0, dsize = 0;
        float rot = 0, drot = 0;
        float cos_rot = 1, sin_rot = 0;
        Color4B rgba;
        float life = 0;
    };
    static void turn(Particle& p);
    void apply(const ParticleConfig& config);
    void spawn(Vec2 origin);

    std::string file_;
    bool loaded_ = false;
    ParticleConfig config_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    float emit_counter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool auto_remove_ = true;
    bool traced_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace engine
