#pragma once
// The main menu's settings panel, in the lower right corner; it folds out to the left. Its
// second button asks the host for the rating prompt.
#include "menus/setting_panel_base.h"

class Baby_setting_panel : public menus::SettingPanelBase {
  public:
    static constexpr const char* kClassName = "Baby_setting_panel";
    static Baby_setting_panel* create();
    Baby_setting_panel() { set_class_name(kClassName); }

  protected:
    int initial_layout() const override { return 4; }
    const char* second_picture() const override { return "Rate-Us.png"; }
    engine::Vec2 home_point() const override { return {700, 200}; }
    void on_second_button() override;
    Pulse sound_pulse() const override;
    void on_share_extra() override;
    Pulse share_pulse() const override;
    Pulse more_pulse() const override;
};
