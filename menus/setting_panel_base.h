#pragma once
// What the two settings panels share: a settings button with four buttons stacked under it
// (second button, sound, share, more games) that fan out in a row when it is tapped and fold
// back under it on the next tap. Each panel says what its second button does, where it stands,
// which way it folds out and how its buttons pulse.
#include <array>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"

namespace menus {

class SettingPanelBase : public engine::Layer {
  public:
    // One step of a button's pulse: scale to factor × the average scale over `seconds`.
    struct PulseStep {
        float factor;
        float seconds;
    };
    using Pulse = std::vector<PulseStep>;

    bool init() override;

    // Callback of all five buttons; acts on the sender's tag. Other code calls it with
    // settings_button() as the sender to fold the panel out, or in when it is open.
    void panel_clicked(engine::Node* sender);
    // One-shot: all five buttons take taps again.
    void panel_enable(float dt);
    // All five buttons stop taking taps (nothing in the game calls it; taps disable the buttons
    // themselves for a second).
    void panel_desable(float dt);

    engine::MenuItemImage* settings_button() const { return items[0]; }
    bool is_open() const { return open; }

    // Tags of the buttons, by index: settings, second button, sound, share, more games.
    enum Tag { kSettings = 1, kSecond = 2, kSound = 3, kShare = 4, kMore = 5 };
    static constexpr int kButtons = 5;

    int button_count = kButtons;
    // Fold-out direction: 1 down, 2 up, 3 right, 4 left. The owner may change it after creation.
    int layout_number = 0;
    bool open = false;
    // Indexed 0..4 in the order above; index i moves 120 × i design units when folding out.
    std::array<engine::MenuItemImage*, kButtons> items{};
    std::array<engine::Menu*, kButtons> menus{};

    engine::Size visibleSize;
    float scaleX = 1, scaleY = 1;
    float average_scale() const { return (scaleX + scaleY) / 2; }

    // Offset of button i when folding out with layout number `layout` (design units).
    static engine::Vec2 fold_offset(int layout, int i);

    // The panel alone on an empty layer, to look at it and try its buttons (a panel started by
    // its class name).
    template <class Panel>
    static engine::Scene* alone_scene() {
        engine::Layer* layer = engine::Layer::create();
        if (Panel* panel = Panel::create()) layer->add_child(panel, 5);
        return engine::Scene::create_with(layer);
    }

  protected:
    SettingPanelBase() = default;

    virtual int initial_layout() const = 0;
    virtual const char* second_picture() const = 0;
    // Home point of every button while folded (design point).
    virtual engine::Vec2 home_point() const = 0;
    // The settings button turns with the fold (the activity panel only).
    virtual bool turns_settings_button() const { return false; }
    virtual void on_second_button() = 0;
    virtual Pulse sound_pulse() const { return {}; }
    virtual void on_share_extra() {}
    virtual Pulse share_pulse() const = 0;
    virtual Pulse more_pulse() const = 0;

    void pulse(int index, const Pulse& steps);

  private:
    void set_menus_enabled(bool on);
    void toggle_fold();
    void toggle_sound();
    engine::Vec2 to_window(engine::Vec2 design) const {
        return engine::Vec2(visibleSize.width / 768.0f * design.x, visibleSize.height / 1024.0f * design.y);
    }
};

}  // namespace menus
