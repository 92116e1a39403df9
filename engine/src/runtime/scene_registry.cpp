/*
 * Maps scene names to factories and lets a scene requested on the command line replace the
 * program's normal first scene.
 */
#include "engine/scene_registry.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {

SceneRegistry& SceneRegistry::get() {
    static auto* r = new SceneRegistry();  // filled from static initialisers, kept to the end
    return *r;
}

void SceneRegistry::add(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool SceneRegistry::has(std::string_view name) const { return factories_.count(std::string(name)) != 0; }

// Returns null both for an unknown name and for a name registered with an empty factory, although
// has() accepts the latter.
Scene* SceneRegistry::create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> v;
    for (const auto& kv : factories_) v.push_back(kv.first);
    std::sort(v.begin(), v.end());
    return v;
}

void run_first_scene(const std::function<Scene*()>& normal) {
    SceneRegistry& r = SceneRegistry::get();
    Scene* scene = nullptr;
    if (!r.start_scene().empty() && !r.start_scene_used()) {
        // Marked before the attempt, so a scene that cannot be created is not tried again by
        // Runner::start(), and the normal first scene stays.
        r.mark_start_scene_used();
        scene = r.create(r.start_scene());
        if (!scene)
            log_warn("scene %s could not be created; starting the normal first scene",
                     r.start_scene().c_str());
    }
    if (!scene && normal) scene = normal();
    if (scene) Director::get().run_with_scene(scene);
}

}  // namespace engine
