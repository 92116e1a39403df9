#pragma once
// A horizontal list of nodes that scrolls by dragging. Items are laid out left to right in the
// order they were added, with a margin between neighbours, centred vertically; the list is
// positioned by its bottom-left corner and its content size is the visible area: items are
// drawn clipped to it, and touches on items outside it do not count.
//
// A drag that starts on an item (a Button) goes to the item at first; once the finger has moved
// far enough sideways the list takes the touch over: the item gets Cancelled and the list
// scrolls. A short tap stays with the item. After release the list keeps gliding for a moment;
// with bounce on it may be pulled past either end and springs back.
#include <SDL.h>

#include <deque>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class ListView : public Node {
  public:
    enum class Direction { Horizontal };

    static ListView* create();
    ListView() = default;
    bool init() override;
    const char* type_name() const override { return "ListView"; }

    void set_direction(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    void set_bounce_enabled(bool on) { bounce_ = on; }
    bool is_bounce_enabled() const { return bounce_; }
    void set_scroll_bar_enabled(bool on) { scroll_bar_ = on; }
    bool is_scroll_bar_enabled() const { return scroll_bar_; }
    void set_touch_enabled(bool on) { touch_enabled_ = on; }
    bool is_touch_enabled() const { return touch_enabled_; }
    void set_items_margin(float margin);
    float items_margin() const { return margin_; }
    void set_content_size(Size s) override;

    // Adds an item at the right end. Items go through these calls, not add_child /
    // remove_all_children on the list itself, whose own children hold and frame the items.
    void push_back_item(Node* item);
    void remove_item(int index);
    void remove_all_items();
    // Items in order (the children of the inner container).
    const std::vector<Node*>& items() const;
    Node* item(int index) const;
    // The node that holds the items and moves when the list scrolls.
    Node* inner_container() const { return inner_; }
    // Lays the items out again (after changing their sizes or scales).
    void refresh_view();

    // Horizontal scroll position: 0 shows the first item at the left edge; negative values
    // scroll towards the end. Kept within [min_offset(), 0] except while bouncing.
    float offset() const;
    float min_offset() const;
    void jump_to_offset(float offset);
    // Scrolls to `offset` (kept within [min_offset(), 0]) over `seconds`, easing in and out; a
    // drag that starts meanwhile takes the list over from where it is.
    void scroll_to(float offset, float seconds);
    bool is_scrolling() const { return dragging_ || gliding_; }

    // True when a scene point lies in the visible area.
    bool contains(Vec2 scene_point) const;

    // Touches of items inside the list, forwarded by them; moved returns true once the list has
    // taken the touch over to scroll.
    void child_touch_began(const Touch& t);
    bool child_touch_moved(const Touch& t);
    void child_touch_ended(const Touch& t);
    void child_touch_cancelled(const Touch& t);

    // Starts clipping to the visible area; a last child ends it and draws the scroll bar.
    void draw(RenderContext& ctx) override;
    void end_drawing(RenderContext& ctx);

    // Sideways travel (design units) after which a drag scrolls instead of pressing an item.
    static constexpr float kScrollThreshold = 8.0f;

  private:
    void track_began(const Touch& t);
    bool track_moved(const Touch& t);
    void track_ended();
    void scroll_by(float dx);
    void set_offset(float x);
    void glide(float dt);
    void start_gliding();

    Direction direction_ = Direction::Horizontal;
    Node* inner_ = nullptr;
    float margin_ = 0;
    bool bounce_ = false;
    bool scroll_bar_ = true;
    bool touch_enabled_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    bool gliding_ = false;
    // A scroll_to under way: from, to, its length and the time gone.
    float scroll_from_ = 0, scroll_to_ = 0, scroll_length_ = 0, scroll_time_ = 0;
    float start_x_ = 0, last_x_ = 0;
    float velocity_ = 0;
    std::deque<std::pair<double, float>> samples_;  // (frame time, offset) during a drag

    // Clip rectangle of the renderer before this list started drawing.
    bool clipping_ = false;
    bool had_clip_ = false;
    SDL_Rect saved_clip_{};
};

}  // namespace engine
