/*
 * Free functions that keep no state of their own. Opening a scene goes through the registry first,
 * so the director is handed a scene only when the lookup found one.
 */
#include "menus/menu_common.h"

#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace menus {

bool is_back_key(engine::KeyCode key) { return key == engine::KeyCode::Back; }

void play_sound(const char* file) { engine::Audio::get().play_effect(file, false); }

// The targets are absolute scales, so sx and sy must carry the node's own scale pair. With lo 0.9,
// hi 1.0 and 0.8 seconds, one round takes 1.6 s.
engine::ActionPtr pulse_forever(float lo, float hi, float seconds, float sx, float sy) {
    using namespace engine;
    return RepeatForever::create(Sequence::create(
        {ScaleTo::create(seconds, lo * sx, lo * sy), ScaleTo::create(seconds, hi * sx, hi * sy)}));
}

bool open_scene(const std::string& class_name) {
    // An unregistered name and a null lookup result end in the same branch below.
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

}  // namespace menus
