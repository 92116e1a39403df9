#pragma once
// Touch and key input.
//
// A node gets at most one touch listener and one key listener. A touch goes to the touch
// listeners of the running scene in draw order, topmost first: a listener whose `began` returns
// true claims the touch, and its moved / ended / cancelled callbacks follow for that touch; a
// claiming listener with `swallow` set keeps the touch from every listener beneath it. Key
// releases (and presses) go to every key listener, topmost first.
//
// Nodes that are not running or not visible (themselves or an ancestor) get nothing. While the
// Director's touch-dispatch switch is off, no touch or key event reaches any listener, and a touch
// that began while it was off stays undelivered to its end. A touch whose end fell into a window
// with dispatch off is cancelled for its claimants once dispatch is back on, so no widget stays
// pressed.
//
// Callbacks are std::function, so scene classes hand in their member functions:
//     engine::TouchListener l;
//     l.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
//     engine::Input::get().set_touch_listener(this, std::move(l));
//
// Removing or hiding nodes from inside a callback is safe; so is replacing a listener.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;           // scene coordinates (design units, origin bottom-left)
    Vec2 previous_location;  // location at the previous event of this touch
    Vec2 start_location;     // location where the touch began
    Vec2 view_location;      // window pixels, origin top-left
};

struct TouchListener {
    std::function<bool(const Touch&)> began;  // true claims the touch
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;  // a claimed touch reaches no listener beneath
};

// Key codes as the engine reports them. The device back key is the escape key code; on the
// desktop both Escape and Backspace report it.
enum class KeyCode {
    Back,
    Escape = Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
};

struct KeyListener {
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Input {
  public:
    static Input& get();

    // ---- listeners ----
    // Sets (or replaces) the node's touch listener.
    void set_touch_listener(Node* node, TouchListener listener);
    void remove_touch_listener(Node* node);
    bool has_touch_listener(const Node* node) const;
    void set_key_listener(Node* node, KeyListener listener);
    void remove_key_listener(Node* node);
    bool has_key_listener(const Node* node) const;

    // ---- raw input, in window pixels (origin top-left) ----
    // A down for a touch id that is already down cancels the old touch first. Moves and ups of
    // touches that are not down are ignored.
    void touch_down(int id, Vec2 view_point);
    void touch_move(int id, Vec2 view_point);
    void touch_up(int id, Vec2 view_point);
    void touch_cancel(int id);
    // Cancels every touch in progress (window lost focus, scene tests).
    void cancel_all();
    void key_down(KeyCode code);
    void key_up(KeyCode code);
    // A key press and release.
    void key_press(KeyCode code);

    // A design point (origin bottom-left) as window pixels; the inverse of
    // Director::convert_to_scene. Scripts and tests touch design points through it.
    Vec2 design_to_view(Vec2 design_point) const;

    // Mouse (left button) as touch 0 and the keyboard. True when the event was input.
    bool handle_event(const SDL_Event& event);
    static KeyCode key_from_sdl(SDL_Keycode key);

    // ---- filters ahead of the game (host overlays) ----
    // A touch filter sees every touch before the scene, even while dispatch is off; returning
    // true at Began takes the touch, and its later phases go to that filter only. A key filter
    // returning true takes the key event.
    using TouchFilter = std::function<bool(TouchPhase, const Touch&)>;
    using KeyFilter = std::function<bool(KeyCode, bool released)>;
    int add_touch_filter(TouchFilter filter);
    void remove_touch_filter(int id);
    int add_key_filter(KeyFilter filter);
    void remove_key_filter(int id);

    // Once per frame (the runner calls it): cancels claims whose touch ended while dispatch was
    // off, as soon as dispatch is back on.
    void update();

    // Touches currently down.
    std::size_t active_touches() const { return touches_.size(); }
    // Forgets every listener, filter and touch (tests, shutdown).
    void reset();

  private:
    Input() = default;

    struct Claim {
        Node* node = nullptr;
        std::weak_ptr<void> life;
        std::shared_ptr<TouchListener> listener;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Claim> claims;
        int filter = 0;         // id of the filter that took it, 0 for none
        bool dead = false;      // began while dispatch was off: never delivered
        bool orphaned = false;  // ended while dispatch was off: cancel for the claims later
        // Cleared when the touch ends or is cancelled: moves still being handed out stop there.
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
    };
    struct TouchEntry {
        std::weak_ptr<void> life;
        std::shared_ptr<TouchListener> listener;
    };
    struct KeyEntry {
        std::weak_ptr<void> life;
        std::shared_ptr<KeyListener> listener;
    };

    Touch make_touch(int id, Vec2 view_point, const Touch* previous) const;
    void begin(ActiveTouch& at);
    void deliver(ActiveTouch& at, TouchPhase phase);
    // The end of a touch already taken out of touches_ (phase Ended or Cancelled): past the
    // filters to its claims, or kept as an orphan while dispatch is off.
    void finish(ActiveTouch at, TouchPhase phase);
    bool claim_alive(const Claim& c) const;
    bool filter_touch(ActiveTouch& at, TouchPhase phase);
    void dispatch_key(KeyCode code, bool released);
    void sweep();

    std::unordered_map<const Node*, TouchEntry> touch_listeners_;
    std::unordered_map<const Node*, KeyEntry> key_listeners_;
    std::size_t sweep_at_ = 64;
    std::map<int, ActiveTouch> touches_;
    int next_filter_ = 1;
    std::vector<std::pair<int, TouchFilter>> touch_filters_;
    std::vector<std::pair<int, KeyFilter>> key_filters_;
};

// True when the node and all its ancestors are visible.
bool visible_in_tree(const Node* node);

}  // namespace engine
