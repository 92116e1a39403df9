/*
 * Turns touches into Began, Moved, Ended and Cancelled events for one callback and shows the
 * texture that fits the state. Inside a list view the button also passes its touches to the list;
 * once the list starts to drag, the press is cancelled and later moves go to the list alone.
 * pressed_now_ marks a press in progress and handed_off_ one that the list has taken over.
 */
#include "engine/button.h"

#include "engine/layer.h"
#include "engine/list_view.h"

namespace engine {

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    Button* b = create_node<Button>();
    if (b) b->load_textures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    install_listener();
    return true;
}

void Button::install_listener() {
    TouchListener l;
    // Copied into the listener, which is why set_swallow_touches has to install a new one.
    l.swallow = swallow_;
    l.began = [this](const Touch& t) { return touch_began(t); };
    l.moved = [this](const Touch& t) { touch_moved(t); };
    l.ended = [this](const Touch& t) { touch_ended(t); };
    l.cancelled = [this](const Touch& t) { touch_cancelled(t); };
    Input::get().set_touch_listener(this, std::move(l));
}

void Button::set_swallow_touches(bool on) {
    if (swallow_ == on) return;
    swallow_ = on;
    install_listener();
}

void Button::load_textures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    normal_ = std::string(normal);
    pressed_ = std::string(pressed);
    disabled_ = std::string(disabled);
    show_state();
}

// Disabled wins over pressed, and a state without a picture of its own falls back to the normal
// one. The texture is set only when the name differs from the current picture.
void Button::show_state() {
    const std::string* want = &normal_;
    if (!enabled_ && !disabled_.empty())
        want = &disabled_;
    else if (highlighted_ && !pressed_.empty())
        want = &pressed_;
    if (*want != picture()) set_texture(*want);
}

void Button::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A press in progress stays recorded, so its release still reports Cancelled.
    if (!on) highlighted_ = false;
    show_state();
}

ListView* Button::scroll_parent() const {
    for (Node* n = parent(); n; n = n->parent())
        if (auto* lv = dynamic_cast<ListView*>(n)) return lv;
    return nullptr;
}

// The bounding box is in the parent's space, so the point is converted there first. Each list view
// above must contain the point as well, or a button scrolled out of view could still be tapped.
bool Button::hit(Vec2 scene_point) const {
    const Vec2 p = parent() ? parent()->convert_to_node_space(scene_point) : scene_point;
    if (!bounding_box().contains(p)) return false;
    for (Node* n = parent(); n; n = n->parent())
        if (auto* lv = dynamic_cast<ListView*>(n); lv && !lv->contains(scene_point)) return false;
    return true;
}

void Button::fire(TouchEventType type) {
    if (!callback_) return;
    Callback cb = callback_;  // the callback may replace itself
    cb(this, type);
}

bool Button::touch_began(const Touch& t) {
    if (!touch_enabled_ || !hit(t.location)) return false;
    if (!enabled_) {
        if (disabled_callback_) {
            auto cb = disabled_callback_;  // the callback may replace itself
            cb(this);
        }
        // The touch is not claimed, even when the disabled callback has run.
        return false;
    }
    pressed_now_ = true;
    handed_off_ = false;
    highlighted_ = true;
    show_state();
    // The list must track from the first touch, since it measures the drag distance from there.
    if (ListView* lv = scroll_parent()) lv->child_touch_began(t);
    fire(TouchEventType::Began);
    return true;
}

void Button::touch_moved(const Touch& t) {
    if (!pressed_now_) return;
    ListView* lv = scroll_parent();
    if (handed_off_) {
        if (lv) lv->child_touch_moved(t);
        return;
    }
    // True once the finger has moved far enough to scroll. The callback gets its Cancelled here,
    // and touch_ended and touch_cancelled then stay silent.
    if (lv && lv->child_touch_moved(t)) {
        handed_off_ = true;
        highlighted_ = false;
        show_state();
        fire(TouchEventType::Cancelled);
        return;
    }
    highlighted_ = enabled_ && hit(t.location);
    show_state();
    fire(TouchEventType::Moved);
}

void Button::touch_ended(const Touch& t) {
    if (!pressed_now_) return;
    pressed_now_ = false;
    ListView* lv = scroll_parent();
    // Told in both cases: after a drag the list starts its glide here, otherwise it just stops
    // tracking.
    if (lv) lv->child_touch_ended(t);
    if (handed_off_) {
        handed_off_ = false;
        return;
    }
    // A release outside the button, or on one disabled during the press, counts as Cancelled.
    const bool inside = enabled_ && hit(t.location);
    highlighted_ = false;
    show_state();
    fire(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Button::touch_cancelled(const Touch& t) {
    if (!pressed_now_) return;
    pressed_now_ = false;
    if (ListView* lv = scroll_parent()) lv->child_touch_cancelled(t);
    const bool was_handed_off = handed_off_;
    handed_off_ = false;
    highlighted_ = false;
    show_state();
    if (!was_handed_off) fire(TouchEventType::Cancelled);
}

// Drops a press without calling the callback; a late end or cancel then finds pressed_now_ false
// and does nothing.
void Button::on_exit() {
    pressed_now_ = false;
    handed_off_ = false;
    if (highlighted_) {
        highlighted_ = false;
        show_state();
    }
    Sprite::on_exit();
}

}  // namespace engine
