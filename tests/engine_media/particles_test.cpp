// Particle files and the life of a system in a running scene (logic only; drawing is covered with
// the render texture tests).
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/trace.h"
#include "test_util.h"

namespace {

// Checks the particle file parser first, then systems running in a scene. The parser tests wrap a
// dictionary body with plist() and hand the text straight to parse_particle_config, so they need
// no files and no director. The ParticleLife tests write real files to a temporary asset folder,
// start the director with an empty scene and step it by fixed sixtieths of a second, so particle
// ages follow simulated time. Director, trace, log and asset folder are shared by the whole
// process, so the fixture sets them up before each test.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + body +
           "</dict></plist>\n";
}

// The values differ from the defaults, so a key that is not read shows up: angle is 45 here
// against a default of 90, start_size 30 against 16. The last key is unknown and must be passed
// over, not refused.
const char* kGood = R"(
  <key>texture_file</key><string>dot.png</string>
  <key>emitter_mode</key><string>radius</string>
  <key>max_particles</key><integer>150</integer>
  <key>emission_rate</key><real>75.5</real>
  <key>duration</key><real>0.25</real>
  <key>lifespan</key><real>0.5</real>
  <key>lifespan_variance</key><integer>0</integer>
  <key>angle</key><real>45</real>
  <key>start_size</key><real>30</real>
  <key>end_size</key><real>2</real>
  <key>start_color_r</key><real>0.5</real>
  <key>end_color_var_g</key><real>0.25</real>
  <key>blend_src</key><integer>770</integer>
  <key>blend_dst</key><integer>1</integer>
  <key>gravity_y</key><real>-98.5</real>
  <key>start_radius</key><real>40</real>
  <key>rotate_per_second</key><real>-90</real>
  <key>a note for the artist</key><string>ignored</string>
)";

}  // namespace

TEST(ParticleFile, GoodFileGivesEveryValue) {
    std::string err;
    auto c = engine::parse_particle_config(plist(kGood), &err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->texture_file, "dot.png");
    EXPECT_TRUE(c->radius_mode);
    EXPECT_EQ(c->max_particles, 150);
    EXPECT_FLOAT_EQ(c->emission_rate, 75.5f);
    EXPECT_FLOAT_EQ(c->duration, 0.25f);
    EXPECT_FLOAT_EQ(c->angle, 45);
    EXPECT_FLOAT_EQ(c->start_size, 30);
    EXPECT_FLOAT_EQ(c->end_size, 2);
    EXPECT_FLOAT_EQ(c->start_color[0], 0.5f);
    // The file gives no fourth component, so it must keep its default of 1 beside a first
    // component that was read.
    EXPECT_FLOAT_EQ(c->start_color[3], 1.0f);
    EXPECT_FLOAT_EQ(c->end_color_var[1], 0.25f);
    EXPECT_EQ(c->blend, engine::BlendFunc::additive());
    EXPECT_FLOAT_EQ(c->gravity.y, -98.5f);
    EXPECT_FLOAT_EQ(c->start_radius, 40);
    EXPECT_FLOAT_EQ(c->rotate_per_second, -90);
}

TEST(ParticleFile, MissingKeysTakeTheirDefaults) {
    auto c = engine::parse_particle_config(plist(R"(<key>texture_file</key><string>dot.png</string>
        <key>max_particles</key><integer>40</integer><key>lifespan</key><real>2</real>)"));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->radius_mode);
    EXPECT_FLOAT_EQ(c->emission_rate, 20.0f);  // max_particles / lifespan
    // The pack test below takes -1 as the mark of a system that does not end.
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_FLOAT_EQ(c->angle, 90);
    EXPECT_FLOAT_EQ(c->speed, 100);
    EXPECT_FLOAT_EQ(c->start_size, 16);
    EXPECT_FLOAT_EQ(c->end_size, -1);
    EXPECT_FLOAT_EQ(c->end_radius, -1);
    EXPECT_EQ(c->blend, engine::BlendFunc::normal());
    for (float v : c->end_color) EXPECT_FLOAT_EQ(v, 1);
}

TEST(ParticleFile, DamagedFilesAreRefusedWithAReason) {
    const std::string tex = "<key>texture_file</key><string>dot.png</string>";
    // Cases built on tex do name a texture, so the refusal has to come from the fault after it.
    // "cut short" ends inside the third entry, with dict and plist still open. A float ends near
    // 3.4e38, so -4e38 and 1e39 are finite as doubles yet fit no float, and -1e19 lies below even
    // a 64-bit integer.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not XML", "this is not a particle file"},
        {"cut short", plist(kGood).substr(0, 200)},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no texture", plist("<key>lifespan</key><real>1</real>")},
        {"empty texture", plist("<key>texture_file</key><string></string>")},
        {"text for a number", plist(tex + "<key>lifespan</key><real>long</real>")},
        {"number with junk", plist(tex + "<key>angle</key><real>12deg</real>")},
        {"not finite", plist(tex + "<key>speed</key><real>inf</real>")},
        {"key without value", plist(tex + "<key>speed</key>")},
        {"unknown mode", plist(tex + "<key>emitter_mode</key><string>spiral</string>")},
        {"unknown blend", plist(tex + "<key>blend_src</key><integer>12345</integer>")},
        // Out of range: converting these to the value's type would be undefined.
        {"huge blend", plist(tex + "<key>blend_src</key><real>1e300</real>")},
        {"negative blend", plist(tex + "<key>blend_dst</key><real>-1e19</real>")},
        {"huge size", plist(tex + "<key>start_size</key><real>1e300</real>")},
        {"beyond a float", plist(tex + "<key>gravity_x</key><real>-4e38</real>")},
        {"huge rate", plist(tex + "<key>emission_rate</key><real>1e39</real>")},
        {"huge count", plist(tex + "<key>max_particles</key><real>1e300</real>")},
    };
    for (const auto& [name, text] : cases) {
        // A fresh string for each case, so that a reason left by an earlier one cannot pass for
        // this one's.
        std::string err;
        EXPECT_FALSE(engine::parse_particle_config(text, &err)) << name;
        EXPECT_FALSE(err.empty()) << name;
    }
}

namespace {

class ParticleLife : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        engine::paths::set_asset_dir(assets.path());
        media_test::write_png(assets.file("dot.png"), 4, 4, [](int, int) { return 0xffffffffu; });
        // 200 a second for 0.1 s makes about 20 particles, well under the limit of 50, so it is
        // the duration that ends the emission.
        media_test::write_file(assets.file("burst.plist"), plist(R"(
            <key>texture_file</key><string>dot.png</string>
            <key>max_particles</key><integer>50</integer>
            <key>emission_rate</key><real>200</real>
            <key>duration</key><real>0.1</real>
            <key>lifespan</key><real>0.5</real>)"));
        // With no duration it goes on emitting. The rate is derived as 30 / 0.3 = 100 a second,
        // which keeps the count close to its limit.
        media_test::write_file(assets.file("forever.plist"), plist(R"(
            <key>texture_file</key><string>dot.png</string>
            <key>max_particles</key><integer>30</integer>
            <key>lifespan</key><real>0.3</real>)"));
        media_test::write_file(assets.file("damaged.plist"), "<plist><dict><key>");
        engine::Trace::get().set_capture(true);
        engine::Trace::get().clear();
        scene = engine::Scene::create();
        engine::Director::get().run_with_scene(scene);
    }
    // Shuts the director down before the trace is cleared, so events from the shutdown do not
    // reach the next test either.
    void TearDown() override {
        engine::Director::get().shutdown();
        engine::Trace::get().set_capture(false);
        engine::Trace::get().clear();
        engine::set_log_quiet(false);
    }
    // Steps whole frames. Adding a half before the cast rounds to the nearest count, so 0.45 s
    // gives 27 frames even if the product falls just short of 27.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine::Director::get().step(1.0 / 60);
    }
    media_test::TempDir assets;
    // Not owned here. It must not be used once the director has replaced the scene or shut down.
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(ParticleLife, FiniteSystemRemovesItselfAfterItsLastParticleAndForeverStays) {
    auto* burst = engine::ParticleSystem::create("burst.plist");
    auto* forever = engine::ParticleSystem::create("forever.plist");
    scene->add_child(burst, 5);
    scene->add_child(forever, 5);
    // Taken while the system is alive. Once it has removed itself, burst dangles and only this
    // weak pointer can tell that it is gone.
    std::weak_ptr<void> burst_life = burst->life();
    run(0.2);
    EXPECT_FALSE(burst->is_active());  // emitted for 0.1 s only
    EXPECT_GT(burst->particle_count(), 0);
    // 200 x 0.1 = 20, with one more allowed for frame rounding. None has died yet, since they live
    // for 0.5 s.
    EXPECT_LE(burst->particle_count(), 21);
    run(0.45);  // the last one, born near 0.1 s, dies by 0.6 s
    EXPECT_TRUE(burst_life.expired());
    EXPECT_EQ(scene->child_count(), 1u);
    run(5);
    EXPECT_EQ(forever->parent(), scene);
    EXPECT_TRUE(forever->is_active());
    EXPECT_GT(forever->particle_count(), 20);
    EXPECT_LE(forever->particle_count(), 30);
}

// No frame is stepped, so the event must be recorded without one. The scale must not alter the
// traced x and y.
TEST_F(ParticleLife, TraceGivesTheFileAndThePositionTheGameSet) {
    auto* p = engine::ParticleSystem::create("forever.plist");
    p->set_position(384, 512);
    p->set_scale(1.5f, 0.75f);
    scene->add_child(p, 5);
    p->set_position(10, 10);  // later moves are not traced again
    auto ev = engine::Trace::get().events("particle");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["file"].as_string(), "forever.plist");
    EXPECT_DOUBLE_EQ(ev[0]["x"].as_double(), 384);
    EXPECT_DOUBLE_EQ(ev[0]["y"].as_double(), 512);
}

TEST_F(ParticleLife, DamagedOrMissingFileShowsNothingAndStaysHarmless) {
    // Broken XML, a file that does not exist, and a name that leaves the asset folder.
    for (const char* f : {"damaged.plist", "absent.plist", "../escape.plist"}) {
        SCOPED_TRACE(f);
        auto* p = engine::ParticleSystem::create(f);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->is_loaded());
        scene->add_child(p);
        run(1);
        EXPECT_EQ(p->particle_count(), 0);
        // The game may keep a pointer and move it later: it must still be alive.
        EXPECT_EQ(p->parent(), scene);
        p->set_position(1500, -2000);
    }
    // One event for each file: a system that failed to load is traced as well.
    EXPECT_EQ(engine::Trace::get().events("particle").size(), 3u);
}

TEST_F(ParticleLife, SystemStopsLivingWithItsScene) {
    // Counts the scene made in SetUp. After the swap the new scene stands in for it, so the
    // numbers match only if the old scene and its ten systems are all gone.
    int64_t before = engine::Node::live_count();
    for (int i = 0; i < 10; ++i) scene->add_child(engine::ParticleSystem::create("forever.plist"));
    run(0.5);
    engine::Director::get().replace_scene(engine::Scene::create());
    run(0.1);
    EXPECT_EQ(engine::Node::live_count(), before);
}

TEST_F(ParticleLife, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    // The rate asks for about 16 particles in the first frame but the limit allows one. Zero speed
    // and a life of 10 s keep that one in place throughout the test.
    engine::ParticleConfig c;
    c.texture_file = "dot.png";
    c.max_particles = 1;
    c.emission_rate = 1000;
    c.life = 10;
    c.speed = 0;
    auto* p = engine::ParticleSystem::create(c, "one");
    p->set_position(100, 100);
    scene->add_child(p);
    run(0.05);
    ASSERT_EQ(p->particle_count(), 1);
    p->set_position(1500, -2000);  // parked off screen, as tools are
    run(0.05);
    EXPECT_EQ(p->particle_count(), 1);  // still alive where it was born (checked by pixels elsewhere)
}

// The asset pack's own particle files (when the pack is built next to the tests): every one
// loads, has its picture, and a finite one has left the scene a few seconds after its start.
TEST_F(ParticleLife, EveryParticleFileOfTheAssetPackLoadsAndPlays) {
    const std::string pack = engine::paths::default_asset_dir();
    std::vector<std::string> files;
    std::error_code ec;
    // With an error code the iterator does not throw on a missing folder but starts at its end, so
    // the list stays empty and the test is skipped.
    for (const auto& e : std::filesystem::directory_iterator(pack, ec))
        if (e.path().extension() == ".plist") files.push_back(e.path().filename().string());
    if (files.empty()) GTEST_SKIP() << "no asset pack at " << pack;
    engine::paths::set_asset_dir(pack);
    std::vector<std::pair<std::string, std::weak_ptr<void>>> finite;
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        auto* p = engine::ParticleSystem::create(f);
        ASSERT_TRUE(p->is_loaded());
        EXPECT_TRUE(std::filesystem::exists(pack + "/" + p->config().texture_file))
            << p->config().texture_file;
        p->set_position(384, 512);
        scene->add_child(p);
        // Finite systems delete themselves during the run, so only their weak pointers are kept
        // for the last check.
        if (p->config().duration != -1) finite.emplace_back(f, p->life());
    }
    run(1);
    int live = 0;
    // Goes through the scene's present children because some systems may have left already. The
    // cast holds since this test adds nothing but particle systems.
    for (auto* n : scene->children()) live += static_cast<engine::ParticleSystem*>(n)->particle_count();
    EXPECT_GT(live, 0);
    run(20);
    for (const auto& [f, life] : finite) EXPECT_TRUE(life.expired()) << f << " is still in the scene";
}
