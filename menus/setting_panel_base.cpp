/*
 * Builds a folding panel of five buttons and runs their taps. Each button sits in a one-item menu
 * of its own, so the menus can be moved and switched off without touching the items. A tap enters
 * panel_clicked, which disables all menus, schedules their return and then acts on the sender's
 * tag. The subclass supplies pictures, home point, pulses and the second button's action through
 * virtual calls. init has to run first, because it fills the arrays and scales the rest relies on.
 */
#include "menus/setting_panel_base.h"

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "menus/menu_common.h"

namespace menus {

namespace {

constexpr float kStep = 120.0f;          // design units between neighbouring buttons when open
constexpr float kDisableSeconds = 1.0f;  // every tap makes the panel deaf for this long
constexpr float kSettingsFactor = 1.9f;

const char* sound_picture() { return is_music_on ? "Sound-On.png" : "Sound-Off.png"; }

}  // namespace

// Index 0 gets a zero offset in every layout, so the settings button stays put. Layout 2 with
// button 3 gives (0, 360). An unknown layout leaves all buttons stacked.
engine::Vec2 SettingPanelBase::fold_offset(int layout, int i) {
    const float d = kStep * static_cast<float>(i);
    switch (layout) {
        case 1:
            return {0, -d};
        case 2:
            return {0, d};
        case 3:
            return {d, 0};
        case 4:
            return {-d, 0};
        default:
            return {0, 0};
    }
}

bool SettingPanelBase::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    button_count = kButtons;
    // The subclass's overrides are called from here on, which would not work from the base
    // constructor.
    layout_number = initial_layout();
    visibleSize = Director::get().window_size();
    scaleX = visibleSize.width / 768.0f;
    scaleY = visibleSize.height / 1024.0f;
    const float avg = average_scale();
    auto callback = [this](Node* sender) { panel_clicked(sender); };
    auto make = [&](int index, const char* picture, float scale) {
        MenuItemImage* item = MenuItemImage::create(picture, picture, callback);
        // Tags run one ahead of the array index: the sound button is items[2] with tag 3, kSound.
        item->set_tag(index + 1);
        item->set_scale(scale);
        items[index] = item;
        menus[index] = Menu::create({item});
    };

    make(1, second_picture(), avg);
    // The sound choice holds for the whole run: every new panel applies it.
    make(2, sound_picture(), avg);
    Audio& audio = Audio::get();
    if (is_music_on) {
        // toggle_sound sets the same two levels; both places have to agree, or the loudness would
        // shift when a new panel is created.
        audio.set_music_volume(0.5f);
        audio.set_effects_volume(1.0f);
        audio.resume_music();
    } else {
        audio.set_effects_volume(0.0f);
        audio.set_music_volume(0.0f);
    }
    make(3, "main_Share-Button.png", avg);
    make(4, "More.png", avg);
    make(0, "Setting-Button.png", avg * kSettingsFactor);

    // The settings button goes in last so that it lies on top of the stack.
    const Vec2 home = to_window(home_point());
    for (int index : {1, 2, 3, 4, 0}) {
        menus[index]->set_position(home);
        add_child(menus[index], 100);
    }
    // The panel has no touch handling of its own: every reaction comes from its buttons, and
    // taps elsewhere go on to the scene beneath.
    return true;
}

// Also called directly by the photo studio to fold an open panel before its capture. A null sender
// is ignored before anything is disabled.
void SettingPanelBase::panel_clicked(engine::Node* sender) {
    if (!sender) return;
    set_menus_enabled(false);
    schedule_once([this](float dt) { panel_enable(dt); }, kDisableSeconds, "panel_enable");
    play_sound("tap_sound.mp3");

    switch (sender->tag()) {
        case kSettings:
            toggle_fold();
            break;
        case kSecond:
            on_second_button();
            break;
        case kSound:
            pulse(2, sound_pulse());
            toggle_sound();
            break;
        case kShare:
            on_share_extra();
            pulse(3, share_pulse());
            AdmobHelper::shareApp();
            break;
        case kMore:
            pulse(4, more_pulse());
            AdmobHelper::moreGames();
            break;
        default:
            break;
    }
}

void SettingPanelBase::panel_enable(float) { set_menus_enabled(true); }

void SettingPanelBase::panel_desable(float) { set_menus_enabled(false); }

void SettingPanelBase::set_menus_enabled(bool on) {
    for (engine::Menu* m : menus) m->set_enabled(on);
}

void SettingPanelBase::toggle_fold() {
    using namespace engine;
    open = !open;
    // Moves and turns are relative, so folding in replays the same offsets negated. This brings
    // the buttons home only if layout_number has not changed while the panel was open.
    const float sign = open ? 1.0f : -1.0f;
    if (turns_settings_button()) items[0]->run_action(RotateBy::create(0.5f, 180.0f * sign));
    for (int i = 0; i < kButtons; ++i) {
        const Vec2 by = to_window(fold_offset(layout_number, i)) * sign;
        // Higher indexes travel longer: button 0 takes 0.5 s, button 4 takes 1.3 s.
        menus[i]->run_action(
            Sequence::create({DelayTime::create(0.0f),
                              EaseBackOut::create(MoveBy::create(0.5f + 0.2f * static_cast<float>(i), by))}));
    }
}

void SettingPanelBase::toggle_sound() {
    engine::Audio& audio = engine::Audio::get();
    engine::MenuItemImage* button = items[2];
    if (!is_music_on) {
        is_music_on = true;
        button->set_normal_image("Sound-On.png");
        button->set_selected_image("Sound-On.png");
        audio.set_effects_volume(1.0f);
        audio.set_music_volume(0.5f);
        // The tap sound from panel_clicked started while effects were still at volume 0, so it is
        // played again now that they can be heard.
        play_sound("tap_sound.mp3");
    } else {
        // The music keeps running silently; it is never stopped.
        is_music_on = false;
        button->set_normal_image("Sound-Off.png");
        button->set_selected_image("Sound-Off.png");
        audio.set_effects_volume(0.0f);
        audio.set_music_volume(0.0f);
    }
}

// Takes the array index, not the tag. Scales are absolute, so the last step's factor sets the size
// the button keeps. An empty pulse, the default for the sound button, leaves it alone.
void SettingPanelBase::pulse(int index, const Pulse& steps) {
    if (steps.empty()) return;
    std::vector<engine::ActionPtr> actions;
    const float avg = average_scale();
    for (const PulseStep& s : steps) actions.push_back(engine::ScaleTo::create(s.seconds, s.factor * avg));
    items[index]->run_action(engine::Sequence::create(std::move(actions)));
}

}  // namespace menus
