#pragma once
// Scenes by class name, for `--scene CLASS`, the game's own scene changes and tests. Each scene
// file registers its class once, at namespace scope:
//
//     ENGINE_REGISTER_SCENE(HairSpa);                    // made by HairSpa::createScene()
//     ENGINE_REGISTER_SCENE(LanguageSelection, [] { ... return scene; });  // made by a factory
//
// The launch starts its first scene through run_first_scene(), which starts the scene asked for
// on the command line instead of the normal one; after a launch that did not, the runner calls it
// to put the requested scene in place of the launch's.
//
// What a scene loads as it is built can be decoded ahead while the scene before it still shows
// (prefetch_scene). The list comes from the scenes themselves: the asset pack's build builds every
// registered scene without a renderer and writes what each loaded into the pack
// (kScenePicturesFile); a class whose build loads pictures that depend on what the game carries
// over from earlier scenes declares them, as they are now, in
//     static std::vector<std::string> carried_pictures();
// which the registration picks up, and which the pack's list leaves out.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene.h"

namespace engine {

// The pack's list of what each scene loads as it is built: lines of "CLASS<tab>PICTURE".
inline constexpr const char* kScenePicturesFile = "scene_pictures.txt";

class SceneRegistry {
  public:
    using Factory = std::function<Scene*()>;
    using Pictures = std::function<std::vector<std::string>()>;
    static SceneRegistry& get();

    // Registers (or replaces) a factory; returns true so it can initialise a static.
    bool add(std::string name, Factory factory, Pictures carried = {});
    // Registers T, made by T::createScene(), with T::carried_pictures() when it declares them.
    template <class T>
    bool add_class(std::string name) {
        Pictures carried;
        if constexpr (requires { T::carried_pictures(); }) carried = [] { return T::carried_pictures(); };
        return add(
            std::move(name), [] { return T::createScene(); }, std::move(carried));
    }
    bool has(std::string_view name) const;
    // A new scene of that class; nullptr when the name is unknown or the factory fails.
    Scene* create(std::string_view name) const;
    // Registered names, sorted.
    std::vector<std::string> names() const;

    // What the scene `name` loads as it is built: the pack's list, sorted, then what the class
    // carries now. Empty for a class the pack does not list (or a pack without the list).
    std::vector<std::string> pictures(std::string_view name) const;
    // The pictures of the scene that depend on what is carried over, as they are now.
    std::vector<std::string> carried_pictures(std::string_view name) const;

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
    void read_pack_pictures() const;
    struct Entry {
        Factory factory;
        Pictures carried;
    };
    std::unordered_map<std::string, Entry> entries_;
    mutable bool pack_read_ = false;
    mutable std::string pack_dir_;  // the asset folder the list was read from
    mutable std::unordered_map<std::string, std::vector<std::string>> pack_pictures_;
    std::string start_;
    bool start_used_ = false;
};

// Runs the first scene: the requested start scene when there is one and it has not started yet,
// else normal() (when given). It replaces the running scene if there is one.
void run_first_scene(const std::function<Scene*()>& normal);

// Has what the scene `name` loads as it is built (SceneRegistry::pictures) decoded ahead, so the
// frame that builds it only lays it out (TextureCache::prefetch).
void prefetch_scene(std::string_view name);

#define ENGINE_SCENE_IGNORE_(...)
#define ENGINE_REGISTER_SCENE(T, ...)                                  \
    [[maybe_unused]] static const bool engine_registered_##T =         \
        __VA_OPT__(::engine::SceneRegistry::get().add(#T, __VA_ARGS__) \
                       ENGINE_SCENE_IGNORE_)(::engine::SceneRegistry::get().add_class<T>(#T))

}  // namespace engine
