/*
 * Keeps scene factories under their names and works out which pictures a scene needs, so that they
 * can be loaded ahead of it. Entries arrive through add(), while the picture lists come from a
 * text file in the asset folder, read on the first request and again when that folder changes. The
 * first scene to run is the chosen start scene if one is set and not yet used, otherwise whatever
 * the caller's own function builds.
 */
#include "engine/scene_registry.h"

#include <algorithm>
#include <fstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture_cache.h"

namespace engine {

SceneRegistry& SceneRegistry::get() {
    static auto* r = new SceneRegistry();  // filled from static initialisers, kept to the end
    return *r;
}

bool SceneRegistry::add(std::string name, Factory factory, Pictures carried) {
    // A second add() under the same name replaces the first entry, factory and pictures together.
    entries_[std::move(name)] = Entry{std::move(factory), std::move(carried)};
    return true;
}

bool SceneRegistry::has(std::string_view name) const { return entries_.count(std::string(name)) != 0; }

Scene* SceneRegistry::create(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> v;
    for (const auto& kv : entries_) v.push_back(kv.first);
    std::sort(v.begin(), v.end());
    return v;
}

void SceneRegistry::read_pack_pictures() const {
    if (pack_read_ && pack_dir_ == paths::asset_dir()) return;
    // Set before the file is opened, so a missing file is warned about once for a folder and not
    // at each request.
    pack_read_ = true;
    pack_dir_ = paths::asset_dir();
    pack_pictures_.clear();
    const auto path = paths::asset_path(kScenePicturesFile);
    std::ifstream in(path ? *path : std::string());
    if (!in) {
        log_warn("no %s in the asset folder: scenes decode their pictures as they are built",
                 kScenePicturesFile);
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        // A line is SCENE, tab, PICTURE; one with either side empty is skipped. Further tabs stay
        // part of the picture name.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        pack_pictures_[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    for (auto& kv : pack_pictures_) std::sort(kv.second.begin(), kv.second.end());
}

std::vector<std::string> SceneRegistry::carried_pictures(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end() || !it->second.carried) return {};
    return it->second.carried();
}

std::vector<std::string> SceneRegistry::pictures(std::string_view name) const {
    read_pack_pictures();
    auto it = pack_pictures_.find(std::string(name));
    // A scene the file does not list gets nothing, even if its entry carries pictures of its own.
    if (it == pack_pictures_.end()) return {};
    std::vector<std::string> v = it->second;
    for (std::string& c : carried_pictures(name))
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(std::move(c));
    return v;
}

void run_first_scene(const std::function<Scene*()>& normal) {
    SceneRegistry& r = SceneRegistry::get();
    Scene* scene = nullptr;
    if (!r.start_scene().empty() && !r.start_scene_used()) {
        // Marked before create(), so a start scene that fails is not tried again on a later call.
        r.mark_start_scene_used();
        scene = r.create(r.start_scene());
        if (!scene)
            log_warn("scene %s could not be created; starting the normal first scene",
                     r.start_scene().c_str());
    }
    if (!scene && normal) scene = normal();
    if (!scene) return;
    if (Director::get().running_scene())
        Director::get().replace_scene(scene);
    else
        Director::get().run_with_scene(scene);
}

void prefetch_scene(std::string_view name) {
    TextureCache::get().prefetch(SceneRegistry::get().pictures(name));
}

}  // namespace engine
