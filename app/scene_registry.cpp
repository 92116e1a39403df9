/*
 * Answers scene lookups by class name from the engine's registry; for an unknown name find_scene
 * logs and returns nullptr, while make_scene logs and returns a scene holding one bare layer of
 * that name.
 */
#include "app/scene_registry.h"

#include "engine/log.h"
#include "engine/scene_registry.h"

namespace app {

bool has_scene(const std::string& name) { return engine::SceneRegistry::get().has(name); }

engine::Scene* find_scene(const std::string& name) {
    if (!has_scene(name)) {
        engine::log_warn("the scene %s is not part of this build", name.c_str());
        return nullptr;
    }
    return engine::SceneRegistry::get().create(name);
}

engine::Scene* make_scene(const std::string& name) {
    // Testing first keeps an unknown name to one warning, since find_scene would log its own.
    if (has_scene(name)) return find_scene(name);
    engine::log_warn("the scene %s is not built yet: showing an empty one", name.c_str());
    engine::Layer* layer = engine::Layer::create();
    layer->set_class_name(name);
    return engine::Scene::create_with(layer);
}

std::vector<std::string> scene_names() { return engine::SceneRegistry::get().names(); }

}  // namespace app
