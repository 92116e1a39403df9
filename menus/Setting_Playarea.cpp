#include "menus/Setting_Playarea.h"

#include "app/game_state.h"
#include "engine/scene_registry.h"
#include "menus/level_screen.h"

auto Setting_Playarea::create() -> Setting_Playarea* { return engine::create_node<Setting_Playarea>(); }

Setting_Playarea::~Setting_Playarea() {
    // The activity's global must never point at a released panel.
    clear_settings_panel_pointer(this);
}

void Setting_Playarea::on_second_button() {
    pulse(1, {{0.9f, 0.2f}, {1.0f, 0.2f}});
    schedule_once([this](float dt) { goto_levelScreen(dt); }, 0.5f, "goto_levelScreen");
}

void Setting_Playarea::goto_levelScreen(float) {
    engine::Director::get().replace_scene(level_screen::createScene());
}

// Started by name: the panel alone on an empty layer.
ENGINE_REGISTER_SCENE(Setting_Playarea,
                      [] { return menus::SettingPanelBase::alone_scene<class Setting_Playarea>(); });
