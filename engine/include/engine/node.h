#pragma once
// The node tree. Every visible thing is a Node; a parent owns its children.
//
// Ownership: nodes are reference counted. `create()` functions return a node that is held by the
// frame's release pool; adding it to a parent keeps it, and a node nobody adopted is deleted at the
// end of the frame (Director::step drains the pool; tests may call Node::drain_pool()). Game code
// keeps plain pointers to the nodes it built and never deletes them. Removing a node from its
// parent defers the deletion to the end of the frame, so a node may remove itself from inside its
// own timer or action callback.
//
// Timers and actions belong to a node and run only while the node is part of the running scene
// (between on_enter and on_exit); they are destroyed with the node.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace engine {

class Action;
class Renderer;
using ActionPtr = std::shared_ptr<Action>;

// What a node's draw() hook gets: the renderer and the node's world transform and displayed
// opacity and colour (already combined with the parents' where they cascade).
struct RenderContext {
    Renderer& renderer;
    Transform world;        // node space -> design space of the current target
    uint8_t opacity = 255;  // displayed opacity
    Color3B color;          // displayed colour (tint)
};

using TimerFn = std::function<void(float dt)>;

class Node {
  public:
    // An empty node (in the release pool until adopted).
    static Node* create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Called by create helpers right after construction; false makes the factory return nullptr.
    virtual bool init() { return true; }

    // ---- reference counting (usually left to parents and the release pool) ----
    void retain() { ++refs_; }
    void release();       // deletes the node when the count reaches 0
    Node* autorelease();  // hands one reference to the frame's release pool
    int reference_count() const { return refs_; }
    // Releases everything in the pool now.
    static void drain_pool();
    // Number of Node objects alive in the process.
    static int64_t live_count();

    // ---- identity ----
    // Short engine class name for the dump ("Node", "Sprite", "Layer", ...).
    virtual const char* type_name() const { return "Node"; }
    // The game's own class name ("HelloWorld"), empty for plain engine nodes.
    const std::string& class_name() const { return class_name_; }
    void set_class_name(std::string name) { class_name_ = std::move(name); }
    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Expires when the node is destroyed: lets late answers (HTTP, host callbacks) check whether
    // their receiver still exists.
    std::weak_ptr<void> life() const { return life_; }

    // ---- geometry ----
    Vec2 position() const { return position_; }
    void set_position(Vec2 p);
    void set_position(float x, float y) { set_position(Vec2(x, y)); }
    float position_x() const { return position_.x; }
    float position_y() const { return position_.y; }
    // Anchor in units of the content size: (0,0) bottom-left, (0.5,0.5) centre.
    Vec2 anchor_point() const { return anchor_; }
    void set_anchor_point(Vec2 a);
    // True for layers and scenes: the position gives the bottom-left corner, while scale and
    // rotation still happen about the anchor point.
    bool ignores_anchor_for_position() const { return ignore_anchor_for_position_; }
    void set_ignore_anchor_for_position(bool on);
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    // The x scale (the common case of a uniform scale).
    float scale() const { return scale_x_; }
    void set_scale(float s) { set_scale(s, s); }
    void set_scale(float sx, float sy);
    void set_scale_x(float sx) { set_scale(sx, scale_y_); }
    void set_scale_y(float sy) { set_scale(scale_x_, sy); }
    // Degrees, clockwise positive.
    float rotation() const { return rotation_; }
    void set_rotation(float degrees);
    Size content_size() const { return content_size_; }
    virtual void set_content_size(Size s);

    // Content rectangle (0,0,w,h) scaled and rotated about the anchor, as an axis-aligned box in
    // the parent's space. This is what hit tests use.
    Rect bounding_box() const;
    // Node space -> parent space.
    const Transform& node_to_parent_transform() const;
    // Node space -> scene (design) space, through every ancestor.
    Transform node_to_world_transform() const;
    Transform world_to_node_transform() const { return node_to_world_transform().inverse(); }
    Vec2 convert_to_node_space(Vec2 world_point) const;
    Vec2 convert_to_world_space(Vec2 node_point) const;

    // ---- appearance ----
    uint8_t opacity() const { return opacity_; }
    virtual void set_opacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void set_color(Color3B c) { color_ = c; }
    // When on, children draw with this node's displayed opacity / colour multiplied in.
    bool cascade_opacity() const { return cascade_opacity_; }
    void set_cascade_opacity(bool on) { cascade_opacity_ = on; }
    bool cascade_color() const { return cascade_color_; }
    void set_cascade_color(bool on) { cascade_color_ = on; }
    // Opacity / colour as drawn, with cascading parents combined.
    uint8_t displayed_opacity() const;
    Color3B displayed_color() const;
    bool is_visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }

    // ---- tree ----
    // Adds a child (kept by this node). Equal z keeps the order of insertion. A child that already
    // has a parent is refused with a log line.
    void add_child(Node* child);
    void add_child(Node* child, int z);
    void add_child(Node* child, int z, int tag);
    // Detaches from the parent (and stops the node's timers and actions from running); the node
    // is deleted at the end of the frame unless someone adopts it again.
    void remove_from_parent();
    void remove_child(Node* child);
    void remove_child_by_tag(int tag);
    void remove_all_children();
    // First child (in draw order) with the tag, or nullptr.
    Node* get_child_by_tag(int tag) const;
    Node* get_child_by_name(std::string_view name) const;
    // Children sorted by z, then by insertion.
    const std::vector<Node*>& children() const;
    size_t child_count() const { return children_.size(); }
    Node* parent() const { return parent_; }
    int local_z_order() const { return z_; }
    // Moving a node to a new z puts it last among the children of that z.
    void set_local_z_order(int z);
    // Visits this node and its descendants in draw order, bottom-most first and topmost last:
    // children with z < 0, then the node, then children with z >= 0. `depth` is 0 for this node.
    // With skip_invisible, invisible nodes and their subtrees are left out (input dispatch).
    void visit_draw_order(const std::function<void(Node&, int depth)>& fn, bool skip_invisible = false);

    // ---- life cycle ----
    // True between on_enter and on_exit: the node is part of the running scene.
    bool is_running() const { return running_; }
    // Called when the node (or an ancestor) joins the running scene / leaves it. Overrides must
    // call the base version, which passes the call on to the children.
    virtual void on_enter();
    virtual void on_exit();

    // ---- actions ----
    // Starts an action on this node; it takes its first step on the next frame. An action object
    // already running elsewhere is copied. Returns the running action.
    ActionPtr run_action(ActionPtr action);
    void stop_action(const ActionPtr& action);
    void stop_all_actions();
    void stop_action_by_tag(int tag);
    ActionPtr get_action_by_tag(int tag) const;
    int number_of_running_actions() const;

    // ---- timers ----
    // Runs fn once after `delay` seconds of frame time (delay 0: on the next frame). A timer
    // scheduled under a name already in use replaces it.
    void schedule_once(TimerFn fn, float delay, std::string name);
    // Runs fn every `interval` seconds (0: every frame), first after one interval (every-frame
    // timers first on the next frame). fn gets the time since it last ran.
    void schedule(TimerFn fn, float interval, std::string name);
    void unschedule(std::string_view name);
    void unschedule_all();
    bool is_scheduled(std::string_view name) const;

    // ---- drawing ----
    // Draws this node alone (not its children). The base node draws nothing.
    virtual void draw(RenderContext& ctx);

  protected:
    // Subclasses call this when something changes that the local transform depends on.
    void mark_transform_dirty() { transform_dirty_ = true; }

  private:
    friend class Scheduler;
    friend class Renderer;
    void sort_children() const;
    void detach_child(Node* child, bool defer_release);
    void register_active();

    int refs_ = 1;
    std::shared_ptr<int> life_;
    std::string class_name_;
    std::string name_;
    int tag_ = -1;

    Vec2 position_;
    Vec2 anchor_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    Size content_size_;
    bool ignore_anchor_for_position_ = false;
    mutable bool transform_dirty_ = true;
    mutable Transform local_;

    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascade_opacity_ = false;
    bool cascade_color_ = false;
    bool visible_ = true;
    bool running_ = false;

    Node* parent_ = nullptr;
    int z_ = 0;
    uint64_t arrival_ = 0;
    mutable bool children_dirty_ = false;
    mutable std::vector<Node*> children_;

    // Timers and actions; the Scheduler walks every node that has any.
    struct Timer;
    void add_timer(std::unique_ptr<Timer> t);
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<ActionPtr> actions_;
    int active_index_ = -1;  // slot in the scheduler's list, -1 when not listed
    bool ticking_ = false;   // the scheduler is walking this node's lists
};

}  // namespace engine
