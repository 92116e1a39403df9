#include "menus/Setting_Playarea.h"

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "menus/level_screen.h"

auto Setting_Playarea::create() -> Setting_Playarea* {
    auto* panel = new Setting_Playarea();
    panel->set_class_name(kClassName);
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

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

// Started by name: the panel alone on an empty layer, to look at it and try its buttons.
[[maybe_unused]] static const bool gp_registered_Setting_Playarea =
    app::register_scene(Setting_Playarea::kClassName, [] {
        engine::Layer* layer = engine::Layer::create();
        if (auto* panel = Setting_Playarea::create()) layer->add_child(panel, 5);
        return engine::Scene::create_with(layer);
    });
