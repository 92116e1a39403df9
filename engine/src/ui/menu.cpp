/*
 * Implements a menu of picture items in which the menu alone listens for touches. A touch selects
 * the item under it, moving the finger shifts or clears the selection, and lifting it over the
 * selected item runs that item's callback. The items themselves only swap pictures and hold the
 * callback. The menu watches the selected item's lifetime, so an item destroyed during a touch is
 * simply treated as no selection.
 */
#include "engine/menu.h"

#include <cmath>

#include "engine/director.h"

namespace engine {

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected, Callback callback) {
    auto* item = create_node<MenuItemImage>();
    item->normal_ = std::string(normal);
    item->selected_image_ = std::string(selected);
    item->callback_ = std::move(callback);
    item->set_texture(normal);
    return item;
}

void MenuItemImage::set_normal_image(std::string_view file) {
    normal_ = std::string(file);
    // The normal picture is on show unless the item is selected and has a picture for that, so
    // only then is the texture left alone.
    if (!selected_ || selected_image_.empty()) set_texture(file);
}

void MenuItemImage::set_selected_image(std::string_view file) {
    selected_image_ = std::string(file);
    if (selected_ && !selected_image_.empty()) set_texture(file);
}

void MenuItemImage::set_enabled(bool on) {
    enabled_ = on;
    // Puts the normal picture back at once. The menu may still hold the item as selected, but
    // item_at() skips disabled items, so lifting the finger won't activate it.
    if (!on && selected_) unselected();
}

void MenuItemImage::selected() {
    selected_ = true;
    // Without a selected picture the item keeps its normal one.
    if (!selected_image_.empty() && selected_image_ != picture()) set_texture(selected_image_);
}

void MenuItemImage::unselected() {
    selected_ = false;
    if (normal_ != picture()) set_texture(normal_);
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    Callback cb = callback_;  // the callback may replace itself
    cb(this);
}

// ---- Menu ----

Menu* Menu::create() { return create_node<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    Menu* m = create();
    if (!m) return nullptr;
    for (MenuItemImage* item : items)
        if (item) m->add_child(item);
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size d = Director::get().design_size();
    set_position(d.width / 2, d.height / 2);
    TouchListener l;
    l.swallow = true;
    l.began = [this](const Touch& t) { return touch_began(t); };
    l.moved = [this](const Touch& t) { touch_moved(t); };
    l.ended = [this](const Touch& t) { touch_ended(t); };
    l.cancelled = [this](const Touch& t) { touch_cancelled(t); };
    Input::get().set_touch_listener(this, std::move(l));
    return true;
}

void Menu::set_enabled(bool on) { enabled_ = on; }

MenuItemImage* Menu::item_at(Vec2 scene_point) const {
    // Under a zero scale (a closed popup) the menu covers nothing on screen; its space has no
    // inverse, so without this test every scene point would count as inside its items.
    const Transform world = node_to_world_transform();
    // This is the determinant of the transform. A scale of 0.001 both ways gives 1e-6 and still
    // passes as invertible; a zero scale gives 0.
    if (std::abs(static_cast<double>(world.a) * world.d - static_cast<double>(world.b) * world.c) < 1e-12)
        return nullptr;
    const Vec2 p = convert_to_node_space(scene_point);
    const auto& kids = children();
    // Goes backwards so that the later child wins where items overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->is_visible() || !item->is_enabled()) continue;
        if (item->bounding_box().contains(p)) return item;
    }
    return nullptr;
}

// selected_ may point to a destroyed item, so read it through here, where the expired life token
// turns it into null.
MenuItemImage* Menu::selected_item() const { return selected_life_.expired() ? nullptr : selected_; }

// The old item is restored before the new one is marked, so at most one looks selected. Null just
// clears the selection.
void Menu::select(MenuItemImage* item) {
    if (MenuItemImage* old = selected_item()) old->unselected();
    selected_ = item;
    selected_life_ = item ? item->life() : std::weak_ptr<void>();
    if (item) item->selected();
}

bool Menu::touch_began(const Touch& t) {
    if (!enabled_) return false;
    MenuItemImage* item = item_at(t.location);
    if (!item) return false;
    select(item);
    return true;
}

void Menu::touch_moved(const Touch& t) {
    if (!enabled_) return;
    MenuItemImage* item = item_at(t.location);
    // Acts only on a change, and sliding off all items clears the selection.
    if (item != selected_item()) select(item);
}

void Menu::touch_ended(const Touch& t) {
    MenuItemImage* item = selected_item();
    // Cleared before activate(), so the callback finds the menu with nothing selected and is free
    // to change it; no member is used after the callback.
    select(nullptr);
    // The item under the finger at the end (moves keep the selection current).
    if (item && enabled_ && item == item_at(t.location)) item->activate();
}

void Menu::touch_cancelled(const Touch&) { select(nullptr); }

void Menu::on_exit() {
    // Leaving the scene in mid-touch would otherwise leave the item showing its selected picture.
    select(nullptr);
    Layer::on_exit();
}

}  // namespace engine
