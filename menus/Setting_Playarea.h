#pragma once
// The settings panel of every activity, in the upper left corner; it folds out to the right and
// its settings button turns as it folds. Its second button leads back to the activity selection.
//
// Each activity keeps its panel in a global pointer (app/game_state.h). The face spa's global has
// the class's own name, so outside this class write `class Setting_Playarea` for the type where the
// global is in scope; `Setting_Playarea::create()` always names the class.
#include "menus/setting_panel_base.h"

class Setting_Playarea : public menus::SettingPanelBase {
  public:
    static constexpr const char* kClassName = "Setting_Playarea";
    static Setting_Playarea* create();
    Setting_Playarea() { set_class_name(kClassName); }
    ~Setting_Playarea() override;

    // One-shot: replaces the running scene with the activity selection.
    void goto_levelScreen(float dt);

  protected:
    int initial_layout() const override { return 3; }
    const char* second_picture() const override { return "Menu-Button.png"; }
    engine::Vec2 home_point() const override { return {60, 960}; }
    bool turns_settings_button() const override { return true; }
    void on_second_button() override;
    Pulse share_pulse() const override { return {{0.5f, 0.2f}, {1.0f, 0.2f}}; }
    Pulse more_pulse() const override { return {{0.5f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.2f}}; }
};
