#include "app/scene_registry.h"

#include <algorithm>
#include <map>

#include "engine/log.h"

namespace app {

namespace {
std::map<std::string, SceneFactory>& registry() {
    static std::map<std::string, SceneFactory> scenes;
    return scenes;
}
}  // namespace

bool register_scene(const std::string& name, SceneFactory factory) {
    registry()[name] = std::move(factory);
    return true;
}

bool has_scene(const std::string& name) { return registry().count(name) != 0; }

engine::Scene* find_scene(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        engine::log_warn("the scene %s is not part of this build", name.c_str());
        return nullptr;
    }
    return it->second();
}

engine::Scene* make_scene(const std::string& name) {
    if (has_scene(name)) return find_scene(name);
    engine::log_warn("the scene %s is not built yet: showing an empty one", name.c_str());
    engine::Layer* layer = engine::Layer::create();
    layer->set_class_name(name);
    return engine::Scene::create_with(layer);
}

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : registry()) names.push_back(name);
    return names;
}

}  // namespace app
