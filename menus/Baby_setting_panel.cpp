/*
 * Gives the shared settings panel base the main menu's own button responses. The second, sound and
 * more buttons draw on one common bounce, while share has a shorter two-step pulse and an extra
 * tap sound.
 */
#include "menus/Baby_setting_panel.h"

#include "bridge/AdmobHelper.h"
#include "engine/scene_registry.h"
#include "menus/menu_common.h"

namespace {
const std::vector<menus::SettingPanelBase::PulseStep>& bounce() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for its callers.
    static const std::vector<menus::SettingPanelBase::PulseStep> steps = {
        {0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}};
    return steps;
}
}  // namespace

Baby_setting_panel* Baby_setting_panel::create() { return engine::create_node<Baby_setting_panel>(); }

void Baby_setting_panel::on_second_button() {
    pulse(1, bounce());
    AdmobHelper::rateUs();
}

Baby_setting_panel::Pulse Baby_setting_panel::sound_pulse() const { return bounce(); }

void Baby_setting_panel::on_share_extra() { menus::play_sound("tap_sound.mp3"); }

Baby_setting_panel::Pulse Baby_setting_panel::share_pulse() const { return {{0.5f, 0.2f}, {1.0f, 0.2f}}; }

Baby_setting_panel::Pulse Baby_setting_panel::more_pulse() const { return bounce(); }

// Started by name: the panel alone on an empty layer.
ENGINE_REGISTER_SCENE(Baby_setting_panel,
                      [] { return menus::SettingPanelBase::alone_scene<Baby_setting_panel>(); });
