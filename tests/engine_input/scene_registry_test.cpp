// Scenes by name: the one start path (run_first_scene, from the launch or from the runner after
// it) and the pictures a scene loads as it is built (the pack's list and what the class carries).
#include "engine/scene_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/paths.h"
#include "engine/runner.h"

namespace {

// The name is set on the layer, yet the test reads it back from the scene through scene_class().
engine::Scene* named_scene(const char* name) {
    engine::Layer* layer = engine::Layer::create();
    layer->set_class_name(name);
    return engine::Scene::create_with(layer);
}

struct RegistryProbe {
    static engine::Scene* createScene() { return named_scene("RegistryProbe"); }
    static std::vector<std::string> carried_pictures() { return {"carried.png", "b.png"}; }
};

}  // namespace

ENGINE_REGISTER_SCENE(RegistryProbe);
// This form takes its factory as an argument and carries no pictures, so its list comes from the
// pack alone.
ENGINE_REGISTER_SCENE(RegistryProbeByFactory, [] { return named_scene("RegistryProbeByFactory"); });

TEST(SceneRegistry, APackListIsReadAsItComesAndWhatTheClassCarriesIsAddedOnce) {
    const auto dir = std::filesystem::temp_directory_path() / ("gp_registry_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "with");
    std::filesystem::create_directories(dir / "without");
    // A valid line is scene, tab, picture. The note, the line without a tab and the two with an
    // empty side are passed over, and spaces in a picture name are kept. For RegistryProbe that
    // leaves b.png and "a picture.png"; b.png is also carried but appears once, and the result is
    // sorted.
    std::ofstream(dir / "with" / engine::kScenePicturesFile) << "# a note\n"
                                                                "RegistryProbe\tb.png\n"
                                                                "RegistryProbe\ta picture.png\n"
                                                                "no tab here\n"
                                                                "\tnameless.png\n"
                                                                "RegistryProbe\t\n"
                                                                "RegistryProbeByFactory\tf.png\n";
    engine::SceneRegistry& r = engine::SceneRegistry::get();
    // The asset folder is a setting for the whole process, so it is put back for the tests that
    // follow.
    const std::string keep = engine::paths::asset_dir();

    engine::paths::set_asset_dir((dir / "with").string());
    EXPECT_EQ(r.pictures("RegistryProbe"),
              (std::vector<std::string>{"a picture.png", "b.png", "carried.png"}));
    EXPECT_EQ(r.pictures("RegistryProbeByFactory"), std::vector<std::string>{"f.png"});
    EXPECT_TRUE(r.pictures("NoSuchScene").empty());
    // Another asset folder is read afresh; one without the list prefetches nothing.
    engine::paths::set_asset_dir((dir / "without").string());
    // Without a pack list even the carried pictures are withheld from pictures(), while
    // carried_pictures() still returns them in the order the class gives.
    EXPECT_TRUE(r.pictures("RegistryProbe").empty());
    EXPECT_EQ(r.carried_pictures("RegistryProbe"), (std::vector<std::string>{"carried.png", "b.png"}));

    engine::paths::set_asset_dir(keep);
    std::filesystem::remove_all(dir);
}

TEST(SceneRegistry, TheRequestedSceneStartsOnceFromTheLaunchOrInPlaceOfTheLaunchsOwn) {
    struct Case {
        const char* requested;
        bool launch_asks;  // the launch starts its first scene through run_first_scene
        const char* shown;
    };
    const Case cases[] = {
        {"", true, "Normal"},
        {"RegistryProbe", true, "RegistryProbe"},
        {"RegistryProbeByFactory", false, "RegistryProbeByFactory"},
        {"", false, "Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + (c.launch_asks ? " through the launch" : " after it"));
        engine::RunOptions o;
        o.headless = true;
        o.view = false;
        o.scene = c.requested;
        int normal_built = 0;
        engine::Runner runner(o);
        runner.set_launch([&] {
            auto normal = [&] {
                ++normal_built;
                return named_scene("Normal");
            };
            // Through run_first_scene() a requested scene replaces the factory before it is
            // called. With run_with_scene() the normal scene is already built, and the runner puts
            // the requested one in its place after the launch: the third case therefore shows
            // RegistryProbeByFactory with normal_built at 1.
            if (c.launch_asks)
                engine::run_first_scene(normal);
            else
                engine::Director::get().run_with_scene(normal());
            return true;
        });
        std::string error;
        ASSERT_TRUE(runner.start(error)) << error;
        runner.frame();
        ASSERT_NE(engine::Director::get().running_scene(), nullptr);
        EXPECT_EQ(engine::Director::get().running_scene()->scene_class(), c.shown);
        // Started through the launch, the requested scene spares the normal one being built.
        EXPECT_EQ(normal_built, (c.launch_asks && *c.requested) ? 0 : 1);
        // An empty request leaves nothing to use up, so the flag is only demanded when a scene was
        // named.
        EXPECT_TRUE(engine::SceneRegistry::get().start_scene_used() || !*c.requested);
        // The director and the registry are shared by all the cases, so each run is closed before
        // the next runner is made.
        runner.finish();
    }
}
