#pragma once
// A picture button with touch events. A touch that begins inside an enabled button is claimed
// (and swallowed unless set otherwise): the button shows its pressed picture while the finger is
// inside and reports Began, Moved for every move, and Ended when the finger lifts inside —
// Cancelled when it lifts outside or when a list view it sits in takes the touch over to scroll.
// A disabled button ignores touches and shows its disabled picture when it has one.
#include <functional>
#include <string>
#include <string_view>

#include "engine/input.h"
#include "engine/sprite.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class ListView;

class Button : public Sprite {
  public:
    using Callback = std::function<void(Node* sender, TouchEventType type)>;

    // Pressed and disabled pictures may be empty (the normal picture is shown instead).
    static Button* create(std::string_view normal, std::string_view pressed = {},
                          std::string_view disabled = {});
    Button() = default;
    bool init() override;
    const char* type_name() const override { return "Button"; }

    void load_textures(std::string_view normal, std::string_view pressed = {},
                       std::string_view disabled = {});
    const std::string& normal_image() const { return normal_; }
    const std::string& pressed_image() const { return pressed_; }
    const std::string& disabled_image() const { return disabled_; }

    // One callback; setting another replaces it.
    void add_touch_event_listener(Callback callback) { callback_ = std::move(callback); }
    // Told when a touch begins inside the button while it is disabled (touch on). The touch is
    // still not claimed: it goes on to whatever lies beneath, a list view to scroll for one.
    void add_disabled_touch_listener(std::function<void(Node* sender)> callback) {
        disabled_callback_ = std::move(callback);
    }

    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }
    // Touch off: the button neither reacts nor claims touches (it stays drawn as it is).
    void set_touch_enabled(bool on) { touch_enabled_ = on; }
    bool is_touch_enabled() const { return touch_enabled_; }
    void set_swallow_touches(bool on);
    // True while a touch holds the button and the finger is inside.
    bool is_highlighted() const { return highlighted_; }

    // Bounding-box hit in the parent's space, also inside every list view it sits in.
    bool hit(Vec2 scene_point) const;

    void on_exit() override;

  private:
    bool touch_began(const Touch& t);
    void touch_moved(const Touch& t);
    void touch_ended(const Touch& t);
    void touch_cancelled(const Touch& t);
    void fire(TouchEventType type);
    void show_state();
    ListView* scroll_parent() const;
    void install_listener();

    Callback callback_;
    std::function<void(Node* sender)> disabled_callback_;
    std::string normal_, pressed_, disabled_;
    bool enabled_ = true;
    bool touch_enabled_ = true;
    bool swallow_ = true;
    bool pressed_now_ = false;  // a touch holds the button
    bool highlighted_ = false;
    bool handed_off_ = false;  // the list view took the touch over
};

}  // namespace engine
