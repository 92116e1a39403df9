#pragma once
// Menus of picture buttons. A Menu holds MenuItemImage children (placed in the menu's own space;
// the menu itself sits at its position like a layer's corner, so an item at (0, 0) lands on the
// menu's position). A touch that begins on an enabled item of an enabled menu selects that item
// (it shows its selected picture) and is swallowed; the item's callback runs with the item as the
// sender when the touch ends on it. Sliding onto another item of the same menu selects that one
// instead; ending outside every item runs nothing. Hit tests are bounding-box tests in the menu's
// space.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine {

class MenuItemImage : public Sprite {
  public:
    using Callback = std::function<void(Node* sender)>;

    // Normal and selected picture file names; the callback may be empty.
    static MenuItemImage* create(std::string_view normal, std::string_view selected, Callback callback = {});
    MenuItemImage() = default;
    const char* type_name() const override { return "MenuItemImage"; }

    void set_callback(Callback callback) { callback_ = std::move(callback); }
    void set_normal_image(std::string_view file);
    void set_selected_image(std::string_view file);
    const std::string& normal_image() const { return normal_; }
    const std::string& selected_image() const { return selected_image_; }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool is_selected() const { return selected_; }

    // Called by the menu: shows the selected / normal picture; runs the callback when enabled.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

  private:
    Callback callback_;
    std::string normal_, selected_image_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Layer {
  public:
    // An empty menu at the middle of the design space.
    static Menu* create();
    // A menu holding the items (nullptr entries are skipped), each at (0, 0) unless placed later.
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    Menu() = default;
    bool init() override;
    const char* type_name() const override { return "Menu"; }

    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }
    // The enabled, visible item under a scene point, topmost first; nullptr for none.
    MenuItemImage* item_at(Vec2 scene_point) const;
    // The item pressed right now, if any.
    MenuItemImage* selected_item() const;

    void on_exit() override;

  private:
    bool touch_began(const Touch& t);
    void touch_moved(const Touch& t);
    void touch_ended(const Touch& t);
    void touch_cancelled(const Touch& t);
    void select(MenuItemImage* item);

    bool enabled_ = true;
    MenuItemImage* selected_ = nullptr;
    std::weak_ptr<void> selected_life_;
};

}  // namespace engine
