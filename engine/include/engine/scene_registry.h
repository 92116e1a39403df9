#pragma once
// Scenes by class name, for `--scene CLASS` and tests. The game registers each scene class:
//     ENGINE_REGISTER_SCENE("HairSpa", [] { return HairSpa::createScene(); });
// and its launch starts the first scene through run_first_scene(), which starts the scene asked
// for on the command line instead of the normal one.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene.h"

namespace engine {

class SceneRegistry {
  public:
    using Factory = std::function<Scene*()>;
    static SceneRegistry& get();

    // Registers (or replaces) a factory.
    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    // A new scene of that class; nullptr when the name is unknown or the factory fails.
    Scene* create(std::string_view name) const;
    // Registered names, sorted.
    std::vector<std::string> names() const;

    // The scene to start instead of the normal first scene ("" for none).
    void set_start_scene(std::string name) {
        start_ = std::move(name);
        start_used_ = false;
    }
    const std::string& start_scene() const { return start_; }
    // True once run_first_scene() has started the requested scene.
    bool start_scene_used() const { return start_used_; }
    void mark_start_scene_used() { start_used_ = true; }

  private:
    SceneRegistry() = default;
    std::unordered_map<std::string, Factory> factories_;
    std::string start_;
    bool start_used_ = false;
};

// Runs the first scene: the requested start scene when there is one, else normal().
void run_first_scene(const std::function<Scene*()>& normal);

struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneRegistry::Factory factory) {
        SceneRegistry::get().add(name, std::move(factory));
    }
};

#define ENGINE_SCENE_CAT2(a, b) a##b
#define ENGINE_SCENE_CAT(a, b) ENGINE_SCENE_CAT2(a, b)
#define ENGINE_REGISTER_SCENE(NAME, FACTORY) \
    static ::engine::SceneRegistrar ENGINE_SCENE_CAT(engine_scene_registrar_, __LINE__)(NAME, FACTORY)

}  // namespace engine
