// Particle systems: parsing of particle files (pugixml), simulation and drawing. All particles
// of a system go to the renderer as one indexed triangle list with one texture and one blend, so
// a system costs one SDL_RenderGeometry call.
#include "engine/particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <unordered_map>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/trace.h"

namespace engine {

namespace {

// Reads particle settings from XML property lists and runs them as scene nodes. A file is parsed
// once into a cached config; create copies it into a node through apply, which also builds the
// index list. Entering the scene schedules update, which first gives birth to particles, then ages
// and moves the living ones, and draw turns them into quads. Each particle keeps its birth place
// in the scene apart from its offset from it, so moving the node does not drag along particles
// already born. All systems share one random stream, so the order in which they draw numbers is
// part of a repeatable run.
constexpr int kMaxParticlesCap = 10000;  // a typo in a file must not eat the memory
// Every other number is a size, speed, time, angle or colour: far beyond this it is a typo, and
// arithmetic on it would overflow a float.
constexpr double kMaxMagnitude = 1e6;
constexpr double kMaxBlendFactor = 0xffff;  // GL blend factors are small enums
constexpr float kDegToRad = 0.017453292519943295f;

// Particles draw from a stream of their own, seeded from the run's seed: a run with the same seed
// repeats exactly, and the game's own random picks never depend on how many particles were born.
std::mt19937& rng() {
    static std::mt19937 gen(0x6c1a7u);
    return gen;
}
// Reseeds only when the run's seed has changed, so systems made in the same run continue one
// stream instead of each starting with the same numbers.
void follow_run_seed() {
    static uint64_t seen = ~uint64_t{0};
    uint64_t seed = random_seed();
    if (seed == seen) return;
    seen = seed;
    // A seed sequence keeps 32 bits per element, so the seed goes in as two halves and both count.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x6c1a7u};
    rng().seed(seq);
}
// Uniform in [-1, 1].
float rand_m11() { return static_cast<float>(rng()() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

// Maps the numeric OpenGL blend values found in files. An unknown value returns false and leaves
// out untouched.
bool gl_factor(long v, BlendFactor& out) {
    switch (v) {
        case 0:
            out = BlendFactor::Zero;
            return true;
        case 1:
            out = BlendFactor::One;
            return true;
        case 0x300:
            out = BlendFactor::SrcColor;
            return true;
        case 0x301:
            out = BlendFactor::OneMinusSrcColor;
            return true;
        case 0x302:
            out = BlendFactor::SrcAlpha;
            return true;
        case 0x303:
            out = BlendFactor::OneMinusSrcAlpha;
            return true;
        case 0x304:
            out = BlendFactor::DstAlpha;
            return true;
        case 0x305:
            out = BlendFactor::OneMinusDstAlpha;
            return true;
        case 0x306:
            out = BlendFactor::DstColor;
            return true;
        case 0x307:
            out = BlendFactor::OneMinusDstColor;
            return true;
        default:
            return false;
    }
}

// Takes the text of a <real> or <integer> node, trimmed of white space. out is written only on
// success.
bool parse_number(const pugi::xml_node& value, double& out) {
    std::string_view type = value.name();
    if (type != "real" && type != "integer") return false;
    std::string text = value.child_value();
    size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    text = text.substr(b, e - b + 1);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" ends early and is refused. It
    // also accepts "inf" and "nan", which the second test refuses.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

struct SharedConfig {
    std::optional<ParticleConfig> config;  // nothing: the file is unreadable
};

// Failures are cached too, so a bad file is read and logged once, and later edits to a file are
// not seen. The returned reference stays valid because entries are never erased and unordered_map
// does not move them when it grows.
const SharedConfig& load_config(const std::string& file) {
    static std::unordered_map<std::string, SharedConfig> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    SharedConfig sc;
    if (auto path = paths::asset_path(file)) {
        std::ifstream in(*path, std::ios::binary);
        if (!in) {
            log_once("particle:" + file, "particles: cannot read \"%s\"", file.c_str());
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            std::string error;
            sc.config = parse_particle_config(ss.str(), &error);
            if (!sc.config)
                log_once("particle:" + file, "particles: \"%s\" is damaged (%s)", file.c_str(),
                         error.c_str());
        }
    }
    return cache.emplace(file, std::move(sc)).first->second;
}

}  // namespace

// The spin's sine and cosine and the 8-bit colour are kept with the particle: worked out once per
// step, not per draw.
void ParticleSystem::turn(Particle& p) {
    // Clamping happens here, so the running colour may drift a little outside 0..1 without
    // wrapping. 0.5 becomes 127.5 + 0.5, stored as 128.
    auto to8 = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p.rgba = Color4B(to8(p.color[0]), to8(p.color[1]), to8(p.color[2]), to8(p.color[3]));
    // Particles that do not spin skip the two trigonometric calls.
    if (p.rot == 0) {
        p.cos_rot = 1;
        p.sin_rot = 0;
    } else {
        p.cos_rot = std::cos(p.rot * kDegToRad);
        p.sin_rot = std::sin(p.rot * kDegToRad);
    }
}

// Settings the file leaves out keep the defaults of ParticleConfig, and a repeated key takes its
// last value. On failure the result is empty, and the reason goes to error unless that is null.
std::optional<ParticleConfig> parse_particle_config(std::string_view xml, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ParticleConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return fail(std::string("not well-formed XML: ") + res.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict>");

    ParticleConfig c;
    // The rows point into c, so a new plain float setting needs just one more row to be parsed and
    // range-checked.
    struct FloatKey {
        const char* key;
        float* dst;
    };
    const FloatKey floats[] = {
        {"duration", &c.duration},
        {"lifespan", &c.life},
        {"lifespan_variance", &c.life_var},
        {"angle", &c.angle},
        {"angle_variance", &c.angle_var},
        {"position_var_x", &c.position_var.x},
        {"position_var_y", &c.position_var.y},
        {"start_size", &c.start_size},
        {"start_size_variance", &c.start_size_var},
        {"end_size", &c.end_size},
        {"end_size_variance", &c.end_size_var},
        {"start_spin", &c.start_spin},
        {"start_spin_variance", &c.start_spin_var},
        {"end_spin", &c.end_spin},
        {"end_spin_variance", &c.end_spin_var},
        {"start_color_r", &c.start_color[0]},
        {"start_color_g", &c.start_color[1]},
        {"start_color_b", &c.start_color[2]},
        {"start_color_a", &c.start_color[3]},
        {"start_color_var_r", &c.start_color_var[0]},
        {"start_color_var_g", &c.start_color_var[1]},
        {"start_color_var_b", &c.start_color_var[2]},
        {"start_color_var_a", &c.start_color_var[3]},
        {"end_color_r", &c.end_color[0]},
        {"end_color_g", &c.end_color[1]},
        {"end_color_b", &c.end_color[2]},
        {"end_color_a", &c.end_color[3]},
        {"end_color_var_r", &c.end_color_var[0]},
        {"end_color_var_g", &c.end_color_var[1]},
        {"end_color_var_b", &c.end_color_var[2]},
        {"end_color_var_a", &c.end_color_var[3]},
        {"gravity_x", &c.gravity.x},
        {"gravity_y", &c.gravity.y},
        {"speed", &c.speed},
        {"speed_variance", &c.speed_var},
        {"radial_accel", &c.radial_accel},
        {"radial_accel_variance", &c.radial_accel_var},
        {"tangential_accel", &c.tangential_accel},
        {"tangential_accel_variance", &c.tangential_accel_var},
        {"start_radius", &c.start_radius},
        {"start_radius_variance", &c.start_radius_var},
        {"end_radius", &c.end_radius},
        {"end_radius_variance", &c.end_radius_var},
        {"rotate_per_second", &c.rotate_per_second},
        {"rotate_per_second_variance", &c.rotate_per_second_var},
    };
    bool have_rate = false, have_texture = false;
    double rate = 0;
    // Used when the file names no blend: 770 is 0x302, SrcAlpha, and 771 is 0x303,
    // OneMinusSrcAlpha.
    long blend_src = 770, blend_dst = 771;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        std::string_view name = key.child_value();
        // In a property list the value is the node right after its key. Pugixml's default parsing
        // drops comments and blank text, so neither gets between them. Two keys in a row mean the
        // first has no value.
        pugi::xml_node value = key.next_sibling();
        if (!value || std::string_view(value.name()) == "key")
            return fail("key \"" + std::string(name) + "\" has no value");
        double num = 0;
        if (name == "texture_file" || name == "emitter_mode") {
            if (std::string_view(value.name()) != "string")
                return fail(std::string(name) + " is not a string");
            std::string s = value.child_value();
            if (name == "texture_file") {
                c.texture_file = s;
                // An empty name counts as missing, so the check after the loop rejects it.
                have_texture = !s.empty();
            } else if (s == "gravity" || s == "radius") {
                c.radius_mode = s == "radius";
            } else {
                return fail("unknown emitter_mode \"" + s + "\"");
            }
            continue;
        }
        bool known = false;
        for (const auto& f : floats) {
            if (name != f.key) continue;
            known = true;
            if (!parse_number(value, num)) return fail(std::string(name) + " is not a number");
            if (std::fabs(num) > kMaxMagnitude) return fail(std::string(name) + " is out of range");
            *f.dst = static_cast<float>(num);
        }
        if (known) continue;
        if (name == "max_particles" || name == "emission_rate" || name == "blend_src" ||
            name == "blend_dst") {
            if (!parse_number(value, num)) return fail(std::string(name) + " is not a number");
            // Converting a number outside the target type is undefined, so it is refused first.
            if (name == "blend_src" || name == "blend_dst") {
                if (num < 0 || num > kMaxBlendFactor) return fail(std::string(name) + " is out of range");
            } else if (std::fabs(num) > kMaxMagnitude) {
                return fail(std::string(name) + " is out of range");
            }
            // Within the allowed magnitude the count is clamped, not refused: 25000 becomes 10000,
            // -5 becomes 0, and 12.7 is cut to 12.
            if (name == "max_particles")
                c.max_particles = static_cast<int>(std::clamp(num, 0.0, double(kMaxParticlesCap)));
            else if (name == "emission_rate")
                have_rate = true, rate = num;
            else if (name == "blend_src")
                blend_src = static_cast<long>(num);
            else
                blend_dst = static_cast<long>(num);
        }
        // Other keys are ignored, so files may carry notes for their authors.
    }
    if (!have_texture) return fail("no texture_file");
    if (!gl_factor(blend_src, c.blend.src) || !gl_factor(blend_dst, c.blend.dst))
        return fail("unknown blend factor " + std::to_string(blend_src) + "/" + std::to_string(blend_dst));
    // Decided after the loop, because keys may come in any order. Without a rate, a system of 100
    // particles living 2 s emits 50 per second, which fills it in about one lifetime. A negative
    // rate becomes 0.
    if (have_rate)
        c.emission_rate = static_cast<float>(std::max(0.0, rate));
    else
        c.emission_rate = c.life > 0 ? c.max_particles / c.life : static_cast<float>(c.max_particles);
    return c;
}

// Reseeds the stream shared by all systems, not just one. It holds until follow_run_seed meets a
// run seed other than the last it saw.
void ParticleSystem::set_random_seed(uint32_t seed) { rng().seed(seed); }

// A file that cannot be used still yields a node, but apply is skipped and active_ cleared, so it
// emits nothing.
ParticleSystem* ParticleSystem::create(std::string_view file) {
    follow_run_seed();
    auto* ps = create_node<ParticleSystem>();
    ps->file_ = std::string(file);
    const SharedConfig& sc = load_config(ps->file_);
    if (sc.config)
        ps->apply(*sc.config);
    else
        ps->active_ = false;
    return ps;
}

// Goes through the same cache as create, so asking for the texture first costs no second parse. A
// bad file gives an empty string.
std::string ParticleSystem::texture_file(std::string_view file) {
    const SharedConfig& sc = load_config(std::string(file));
    return sc.config ? sc.config->texture_file : std::string();
}

// The name is not looked up as a file here; it only labels the trace and log lines.
ParticleSystem* ParticleSystem::create(const ParticleConfig& config, std::string name) {
    follow_run_seed();
    auto* ps = create_node<ParticleSystem>();
    ps->file_ = std::move(name);
    ps->apply(config);
    return ps;
}

ParticleSystem::ParticleSystem() { set_anchor_point(Vec2(0, 0)); }
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::apply(const ParticleConfig& config) {
    config_ = config;
    loaded_ = true;
    active_ = true;
    texture_ = TextureCache::get().load(config_.texture_file);
    particles_.reserve(static_cast<size_t>(config_.max_particles));
    indices_.clear();
    // The index pattern depends only on a particle's slot, so it is built once for the largest
    // count and draw uses the front part of it.
    indices_.reserve(static_cast<size_t>(config_.max_particles) * 6);
    for (int i = 0; i < config_.max_particles; ++i) {
        // Four vertices per particle: slot 1 starts at 4 and gets 4, 5, 6 and 6, 5, 7, two
        // triangles sharing the edge between corners 5 and 6.
        int v = i * 4;
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(v + k);
    }
}

// Ends births only; living particles go on until their own life runs out.
void ParticleSystem::stop_system() {
    active_ = false;
    elapsed_ = config_.duration;
    emit_counter_ = 0;
}

void ParticleSystem::reset_system() {
    particles_.clear();
    // A system whose config never loaded must stay inactive after a reset.
    active_ = loaded_;
    elapsed_ = 0;
    emit_counter_ = 0;
}

void ParticleSystem::on_enter() {
    Node::on_enter();
    if (!traced_) {
        traced_ = true;
        trace("particle", {{"file", file_}, {"x", position_x()}, {"y", position_y()}});
    }
    // The key must match the one update passes to unschedule when the node removes itself.
    if (loaded_) schedule([this](float dt) { update(dt); }, 0, "particle_update");
}

void ParticleSystem::on_exit() { Node::on_exit(); }

// Each value is its base plus its variance times a number in [-1, 1]. Adding, removing or
// reordering the random draws changes every later particle of a seeded run.
void ParticleSystem::spawn(Vec2 origin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.origin = origin;
    p.life = std::max(0.0f, c.life + c.life_var * rand_m11());
    // The rates below divide by life, so a particle without any is never born. Life 1 with
    // variance 2 and a draw of -0.75 gives -0.5, raised to 0 and dropped here.
    if (p.life <= 0) return;
    p.pos = Vec2(c.position_var.x * rand_m11(), c.position_var.y * rand_m11());
    for (int k = 0; k < 4; ++k) {
        float s = std::clamp(c.start_color[k] + c.start_color_var[k] * rand_m11(), 0.0f, 1.0f);
        float e = std::clamp(c.end_color[k] + c.end_color_var[k] * rand_m11(), 0.0f, 1.0f);
        p.color[k] = s;
        // Change per second: from 1 to 0 over a life of 2 s is -0.5.
        p.dcolor[k] = (e - s) / p.life;
    }
    p.size = std::max(0.0f, c.start_size + c.start_size_var * rand_m11());
    // An end size of -1 means "same as the start", so dsize becomes 0 and no random number is
    // drawn for it.
    float end_size = c.end_size == -1 ? p.size : std::max(0.0f, c.end_size + c.end_size_var * rand_m11());
    p.dsize = (end_size - p.size) / p.life;
    p.rot = c.start_spin + c.start_spin_var * rand_m11();
    p.drot = (c.end_spin + c.end_spin_var * rand_m11() - p.rot) / p.life;
    turn(p);
    float a = (c.angle + c.angle_var * rand_m11()) * kDegToRad;
    // In gravity mode a particle has a velocity and accelerations; in radius mode it circles its
    // birth place. Only the fields of the chosen mode are set here, and update reads the same
    // ones.
    if (!c.radius_mode) {
        float speed = c.speed + c.speed_var * rand_m11();
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radial = c.radial_accel + c.radial_accel_var * rand_m11();
        p.tangential = c.tangential_accel + c.tangential_accel_var * rand_m11();
    } else {
        p.radius = std::max(0.0f, c.start_radius + c.start_radius_var * rand_m11());
        // As with the size, -1 keeps the starting radius.
        float end_r = c.end_radius == -1 ? p.radius : c.end_radius + c.end_radius_var * rand_m11();
        p.dradius = (end_r - p.radius) / p.life;
        p.angle = a;
        // Held in radians per second, since update adds it to an angle that goes straight into cos
        // and sin.
        p.dps = (c.rotate_per_second + c.rotate_per_second_var * rand_m11()) * kDegToRad;
    }
    particles_.push_back(p);
}

// Births come before the ageing loop, so a newborn is already moved by the whole dt in its first
// frame. A negative dt counts as 0.
void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    if (active_) {
        // Births stop exactly at the end of the duration, not at the end of that frame.
        float emit_dt = dt;
        // A duration of -1 runs without end. With duration 1.0, 0.95 elapsed and dt 0.1, only 0.05
        // s of births remain.
        if (config_.duration != -1) emit_dt = std::clamp(config_.duration - elapsed_, 0.0f, dt);
        if (config_.emission_rate > 0) {
            // Worked out once, so everything born in this step shares one place in the scene.
            Vec2 origin = node_to_world_transform().apply(Vec2(0, 0));
            // Time is saved up in emit_counter_ and spent one interval per birth. At 50 per second
            // the interval is 0.02, so 0.05 s yields two births and carries 0.01 over to the next
            // step.
            float interval = 1.0f / config_.emission_rate;
            if (particles_.size() < static_cast<size_t>(config_.max_particles)) emit_counter_ += emit_dt;
            while (particles_.size() < static_cast<size_t>(config_.max_particles) &&
                   emit_counter_ > interval) {
                spawn(origin);
                // Spent even when spawn rejects the particle; otherwise a system whose lives all
                // come out as 0 would never leave this loop.
                emit_counter_ -= interval;
            }
            // A full system does not save up births for later.
            if (emit_counter_ > interval) emit_counter_ = interval;
        }
        elapsed_ += dt;
        if (config_.duration != -1 && elapsed_ >= config_.duration) stop_system();
    }

    const ParticleConfig& c = config_;
    size_t n = particles_.size();
    // i moves on only after a survivor. With three particles and the first one dead, the third is
    // copied into slot 0, n drops to 2 and slot 0 is examined again, so each particle is aged
    // exactly once.
    for (size_t i = 0; i < n;) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            p = particles_[n - 1];  // order among particles does not matter
            --n;
            continue;
        }
        if (!c.radius_mode) {
            Vec2 radial;
            // Distance from the birth place. At almost zero there is no direction, and dividing by
            // it would give values that are not finite.
            float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            if (len > 1e-6f) radial = p.pos / len;
            // The outward direction turned a quarter: (1, 0) gives (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acc = radial * p.radial + tangential * p.tangential + c.gravity;
            // Velocity is updated first and the new velocity then moves the particle; swapping the
            // two changes every path.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            // The offset is rebuilt from angle and radius at each step, so the random offset given
            // at birth does not last in this mode.
            p.angle += p.dps * dt;
            p.radius += p.dradius * dt;
            p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        }
        for (int k = 0; k < 4; ++k) p.color[k] += p.dcolor[k] * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.rot += p.drot * dt;
        turn(p);
        ++i;
    }
    // Slots from n on are dead or were copied forward, so they are cut off in one go.
    particles_.resize(n);

    // Waits until births have ended and the last particle is gone. This stays the last thing
    // update does, because leaving the parent can end the node's life.
    if (!active_ && particles_.empty() && auto_remove_ && loaded_ && parent()) {
        unschedule("particle_update");
        remove_from_parent();
    }
}

void ParticleSystem::draw(RenderContext& ctx) {
    if (particles_.empty() || !texture_) return;
    Renderer& r = ctx.renderer;
    SDL_Texture* tex = texture_->sdl();
    if (!tex) return;
    // Particles sit at scene positions of their birth; the map from the scene to the current
    // target is the node's drawing transform undone by its scene transform.
    const Transform scene_to_target = ctx.world * node_to_world_transform().inverse();
    // With a white tint and full opacity the multiplication would change nothing, so the stored
    // colour is used as it is.
    const bool plain = ctx.color == Color3B::white() && ctx.opacity == 255;
    const unsigned tr = ctx.color.r, tg = ctx.color.g, tb = ctx.color.b, op = ctx.opacity;
    // Scales each channel in whole numbers, rounding down: 200 under a tint of 128 is 25600 / 255,
    // giving 100.
    auto colour = [&](const Particle& p) {
        if (plain) return p.rgba;
        return Color4B(static_cast<uint8_t>(p.rgba.r * tr / 255), static_cast<uint8_t>(p.rgba.g * tg / 255),
                       static_cast<uint8_t>(p.rgba.b * tb / 255), static_cast<uint8_t>(p.rgba.a * op / 255));
    };

    if (r.is_software()) {
        // SDL's software renderer needs big tinted quads split up; the renderer's quads do that.
        const Rect full(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
        // The node's rotation and scale without its translation, because the particle's place
        // already comes from its birth point.
        const Transform lin{ctx.world.a, ctx.world.b, ctx.world.c, ctx.world.d, 0, 0};
        for (const Particle& p : particles_) {
            const float h = p.size * 0.5f;
            const Vec2 o = scene_to_target.apply(p.origin);
            // Read from right to left: centre the quad on its middle, spin it, shift it by the
            // particle's offset, apply the node's rotation and scale, then move it to the birth
            // place.
            Transform m = Transform::translation(o.x, o.y) * lin * Transform::translation(p.pos.x, p.pos.y) *
                          Transform::rotation_cw(p.rot) * Transform::translation(-h, -h);
            r.draw_quad(texture_.get(), full, Size(p.size, p.size), m, colour(p), config_.blend);
        }
        return;
    }

    SDL_BlendMode mode;
    // A blend that SDL cannot express means the system is not drawn at all, rather than drawn with
    // another blend.
    if (!r.to_sdl_blend(config_.blend, mode)) return;
    if (SDL_SetTextureBlendMode(tex, mode) != 0) {
        log_once("particle-blend:" + file_, "particles: \"%s\": this renderer cannot use its blend (%s)",
                 file_.c_str(), SDL_GetError());
        return;
    }
    // Straight to pixels of the current target: one SDL_RenderGeometry call for the whole system.
    const Transform& view = r.view();
    const Transform to_px = view * scene_to_target;
    // Two maps are needed: to_px takes birth places, which are scene points, and this one takes
    // offsets and quad sides, which are in the node's own axes.
    const Transform w = view * ctx.world;
    // The buffer is a member, so its memory is reused from frame to frame.
    verts_.resize(particles_.size() * 4);
    SDL_Vertex* v = verts_.data();
    // Texture corners in the same order as corners below and the index pattern from apply; all
    // three must change together.
    static constexpr float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (const Particle& p : particles_) {
        const Vec2 o = to_px.apply(p.origin);
        const float h = p.size * 0.5f;
        // Kept ready by turn. For size 10 and a spin of 90 degrees, h is 5, cs 0 and sn 1, so the
        // half-width vector is (0, -5) and the half-height vector (5, 0) before mapping.
        const float cs = p.cos_rot, sn = p.sin_rot;
        // Half-extent vectors of the quad, turned clockwise by the spin, then into pixels.
        const Vec2 ex = w.apply_vector(Vec2(h * cs, -h * sn)), ey = w.apply_vector(Vec2(h * sn, h * cs));
        const Vec2 c = Vec2(o.x, o.y) + w.apply_vector(p.pos);
        const Color4B col = colour(p);
        const SDL_Color sc{col.r, col.g, col.b, col.a};
        const Vec2 corners[4] = {c - ex + ey, c + ex + ey, c - ex - ey, c + ex - ey};
        for (int k = 0; k < 4; ++k) {
            v->position = SDL_FPoint{corners[k].x, corners[k].y};
            v->color = sc;
            v->tex_coord = SDL_FPoint{us[k], vs[k]};
            ++v;
        }
    }
    // update never lets the count pass max_particles, so the prepared indices always suffice: 3
    // particles use 12 vertices and the first 18 indices.
    r.draw_pixel_geometry(tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                          static_cast<int>(particles_.size() * 6), mode);
}

}  // namespace engine
