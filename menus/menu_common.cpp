#include "menus/menu_common.h"

#include <fstream>
#include <set>
#include <vector>

#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"

namespace menus {

bool is_back_key(engine::KeyCode key) { return key == engine::KeyCode::Back; }

void play_sound(const char* file) { engine::Audio::get().play_effect(file, false); }

engine::ActionPtr pulse_forever(float lo, float hi, float seconds, float sx, float sy) {
    using namespace engine;
    return RepeatForever::create(Sequence::create(
        {ScaleTo::create(seconds, lo * sx, lo * sy), ScaleTo::create(seconds, hi * sx, hi * sy)}));
}

bool open_scene(const std::string& class_name) {
    engine::Scene* scene = app::has_scene(class_name) ? app::find_scene(class_name) : nullptr;
    if (!scene) {
        // An activity that is not part of this build yet: the player stays where they are.
        engine::log_warn("%s is not available in this build; staying on the current scene",
                         class_name.c_str());
        engine::trace("scene_missing", {{"class", class_name}});
        return false;
    }
    engine::Director::get().replace_scene(scene);
    return true;
}

void prefetch_sheet(const std::string& sheet) {
    // The pack lists each sheet's pictures (built from the same sources as the pictures);
    // without the list every picture simply decodes as the scene builds.
    const auto list = engine::paths::asset_path("sheet_pictures.tsv");
    if (!list || sheet.empty()) return;
    std::ifstream in(*list);
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string_view name(line.data(), tab);
        if (name != sheet && !(name.size() > sheet.size() && name.substr(0, sheet.size()) == sheet &&
                               name[sheet.size()] == '_'))
            continue;
        std::string picture = line.substr(tab + 1);
        if (seen.insert(picture).second) names.push_back(std::move(picture));
    }
    engine::TextureCache::get().prefetch(std::move(names));
}

}  // namespace menus
