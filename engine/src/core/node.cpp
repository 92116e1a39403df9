/*
 * Keeps a reference-counted tree of nodes with their transforms, actions and timers. A parent
 * holds one reference to each child, and references handed to the shared pool are dropped by
 * drain_pool(). Setters only mark the local transform or the child order as stale; the next reader
 * rebuilds it. Running an action or scheduling a timer enters the node with the Scheduler. While
 * ticking_ is set, stopped actions stay as null slots and cancelled timers as dead entries, so
 * code walking those lists must skip both.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "node_internal.h"

namespace engine {

namespace {
int64_t g_live = 0;
// Stamped on a child when it is added or its z is set; among siblings of equal z the later stamp
// is drawn on top.
uint64_t g_arrival = 0;
// Never destroyed: nodes may still be released while the process exits.
std::vector<Node*>& pool() {
    static auto* p = new std::vector<Node*>();
    return *p;
}
}  // namespace

Node* Node::create() { return (new Node())->autorelease(); }

Node::Node() : life_(std::make_shared<int>(0)) { ++g_live; }

Node::~Node() {
    --g_live;
    if (active_index_ >= 0) Scheduler::get().remove(this);
    // An action can be held elsewhere and outlive the node, so its pointer back is cleared.
    for (auto& a : actions_)
        if (a) a->target_ = nullptr;
    actions_.clear();
    timers_.clear();
    for (Node* c : children_) {
        // A child that someone else still holds lives on as a root, without a pointer to this
        // freed parent.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

void Node::release() {
    if (refs_ <= 0) {
        log_warn("node released more often than kept");
        return;
    }
    // The node may be gone after this, so nothing may touch its members from here on.
    if (--refs_ == 0) delete this;
}

// Takes no reference of its own: it hands one over, to be released at the next drain. Queued
// twice, a node is released twice.
Node* Node::autorelease() {
    pool().push_back(this);
    return this;
}

void Node::drain_pool() {
    std::vector<Node*> batch;
    while (!pool().empty()) {
        // Releasing a node can run code that queues more nodes. The batch is swapped out first, so
        // the vector being walked never grows, and the outer loop repeats until nothing new has
        // arrived.
        batch.swap(pool());
        for (Node* n : batch) n->release();
        batch.clear();
    }
}

int64_t Node::live_count() { return g_live; }

// ---- geometry ----

void Node::set_position(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    transform_dirty_ = true;
}

void Node::set_anchor_point(Vec2 a) {
    anchor_ = a;
    transform_dirty_ = true;
}

void Node::set_ignore_anchor_for_position(bool on) {
    ignore_anchor_for_position_ = on;
    transform_dirty_ = true;
}

void Node::set_scale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
    transform_dirty_ = true;
}

void Node::set_rotation(float degrees) {
    rotation_ = degrees;
    transform_dirty_ = true;
}

void Node::set_content_size(Size s) {
    content_size_ = s;
    // The anchor is a fraction of the size, so a new size moves the anchor point too.
    transform_dirty_ = true;
}

const Transform& Node::node_to_parent_transform() const {
    if (!transform_dirty_) return local_;
    const float ax = anchor_.x * content_size_.width, ay = anchor_.y * content_size_.height;
    float cs = 1, sn = 0;
    // Without rotation b and c come out as exact zeros, which the renderer tests for to take its
    // paths for upright pictures.
    if (rotation_ != 0) {
        const double r = static_cast<double>(rotation_) * M_PI / 180.0;
        cs = static_cast<float>(std::cos(r));
        sn = static_cast<float>(std::sin(r));
    }
    // Clockwise rotation with y up: x' = cos*x + sin*y, y' = -sin*x + cos*y.
    Transform t;
    t.a = cs * scale_x_;
    t.b = -sn * scale_x_;
    t.c = sn * scale_y_;
    t.d = cs * scale_y_;
    float px = position_.x, py = position_.y;
    // Position then means the lower left corner of the unscaled box, so the target for the anchor
    // moves by the anchor's own offset.
    if (ignore_anchor_for_position_) {
        px += ax;
        py += ay;
    }
    // Chooses the shift that lands the anchor on (px, py). For size 100 x 50, anchor (0.5, 0.5),
    // scale 2 and position (10, 20), tx = 10 - 2 * 50 = -90 and ty = 20 - 2 * 25 = -30. With the
    // anchor ignored, px and py become 60 and 45, giving -40 and -5.
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    local_ = t;
    transform_dirty_ = false;
    return local_;
}

Transform Node::node_to_world_transform() const {
    Transform t = node_to_parent_transform();
    // Each parent is multiplied on the left, so the innermost transform applies first. The product
    // is not cached: every call walks up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->node_to_parent_transform() * t;
    return t;
}

Vec2 Node::convert_to_node_space(Vec2 world_point) const {
    return world_to_node_transform().apply(world_point);
}

Vec2 Node::convert_to_world_space(Vec2 node_point) const {
    return node_to_world_transform().apply(node_point);
}

// In the parent's coordinates, from this node's own content size; children reaching outside it do
// not count.
Rect Node::bounding_box() const {
    return node_to_parent_transform().apply(Rect(0, 0, content_size_.width, content_size_.height));
}

uint8_t Node::displayed_opacity() const {
    int o = opacity_;
    // The cascade flag says what a node passes down, so the first parent without it ends the walk,
    // whatever lies above. Each step rounds down: 128 under a parent at 128 gives 128 * 128 / 255
    // = 64.
    for (const Node* p = parent_; p && p->cascade_opacity_; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::displayed_color() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascade_color_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// ---- tree ----

void Node::add_child(Node* child) { add_child(child, child ? child->z_ : 0); }

void Node::add_child(Node* child, int z) { add_child(child, z, child ? child->tag_ : -1); }

// A null node, one that already has a parent, and one that would close a loop in the tree are
// refused with a warning, and the tree stays as it was. To move a node, remove it from its old
// parent first.
void Node::add_child(Node* child, int z, int tag) {
    if (!child) {
        log_warn("add_child: no node given");
        return;
    }
    if (child->parent_) {
        log_warn("add_child: the node already has a parent");
        return;
    }
    if (child == this) {
        log_warn("add_child: a node cannot be its own child");
        return;
    }
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log_warn("add_child: the node is an ancestor of the parent");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    // The new child has the latest arrival, so it belongs at the end unless the last child has a
    // higher z; only then is a sort needed.
    if (!children_.empty() && children_.back()->z_ > z) children_dirty_ = true;
    children_.push_back(child);
    // Done last, so that on_enter() sees the child fully linked into the tree.
    if (running_) child->on_enter();
}

// The child leaves the list before on_exit() runs, so a removal asked for from there finds nothing
// and cannot release it twice. Its parent is still set during that call. Without defer_release the
// child may be deleted before this returns.
void Node::detach_child(Node* child, bool defer_release) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (child->running_) child->on_exit();
    child->parent_ = nullptr;
    if (defer_release)
        child->autorelease();
    else
        child->release();
}

void Node::remove_from_parent() {
    // The release is deferred so that a node can remove itself from within its own methods and
    // stay valid until the pool is drained.
    if (parent_) parent_->detach_child(this, true);
}

void Node::remove_child(Node* child) {
    if (child && child->parent_ == this) detach_child(child, true);
}

void Node::remove_child_by_tag(int tag) {
    if (Node* c = get_child_by_tag(tag)) remove_child(c);
}

void Node::remove_all_children() {
    std::vector<Node*> old;
    // Emptied before any on_exit() runs, so callbacks cannot disturb the loop.
    old.swap(children_);
    for (Node* c : old) {
        if (c->running_) c->on_exit();
        c->parent_ = nullptr;
        c->autorelease();
    }
}

void Node::sort_children() const {
    if (!children_dirty_) return;
    // std::sort does not keep equal elements in order; the arrival stamp settles ties, so siblings
    // of equal z stay in the order they came.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    children_dirty_ = false;
}

// This is the live list, not a copy: adding, removing or re-sorting children changes it under a
// caller who is looping over it.
const std::vector<Node*>& Node::children() const {
    sort_children();
    return children_;
}

Node* Node::get_child_by_tag(int tag) const {
    for (Node* c : children())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::get_child_by_name(std::string_view name) const {
    for (Node* c : children())
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::set_local_z_order(int z) {
    z_ = z;
    // The fresh stamp puts the node above its siblings of the same z, even when z itself did not
    // change.
    arrival_ = ++g_arrival;
    if (parent_) parent_->children_dirty_ = true;
}

namespace {
// Children with negative z come before the node itself and the others after it, as in the
// renderer's draw_node(). Skipping an invisible node skips everything below it.
void visit_impl(Node& n, int depth, const std::function<void(Node&, int)>& fn, bool skip) {
    if (skip && !n.is_visible()) return;
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) visit_impl(*kids[i], depth + 1, fn, skip);
    fn(n, depth);
    // The list is fetched again each round because fn may have added or removed children, or
    // changed their order.
    for (; i < n.children().size(); ++i) visit_impl(*n.children()[i], depth + 1, fn, skip);
}
}  // namespace

void Node::visit_draw_order(const std::function<void(Node&, int depth)>& fn, bool skip_invisible) {
    visit_impl(*this, 0, fn, skip_invisible);
}

void Node::on_enter() {
    // Set before the loop, so a child added by a callback is entered by add_child() itself; the
    // running_ test then keeps it from being entered twice. The loop uses an index because the
    // list may grow meanwhile.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->on_enter();
}

void Node::on_exit() {
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->on_exit();
}

// ---- actions ----

void Node::register_active() {
    if (active_index_ < 0) Scheduler::get().add(this);
}

// Returns the action really started, which is a clone if the one passed in was bound.
// stop_action() compares pointers, so callers must keep this result rather than their own object.
ActionPtr Node::run_action(ActionPtr action) {
    if (!action) return nullptr;
    // An action still bound to a node (here or elsewhere) is copied, so one object can be handed
    // to several nodes.
    if (action->target_) action = action->clone();
    action->start(this);
    action->start_frame_ = Scheduler::get().frame();
    actions_.push_back(action);
    register_active();
    return action;
}

void Node::stop_action(const ActionPtr& action) {
    if (!action) return;
    for (auto& a : actions_) {
        if (a == action) {
            a->stop();
            // Unbound again, the action can be run later without being cloned.
            a->target_ = nullptr;
            a = nullptr;
        }
    }
    if (!ticking_) std::erase(actions_, nullptr);
}

void Node::stop_all_actions() {
    for (auto& a : actions_) {
        if (!a) continue;
        a->stop();
        a->target_ = nullptr;
        a = nullptr;
    }
    if (!ticking_) actions_.clear();
}

void Node::stop_action_by_tag(int tag) {
    // Stops the first running action with the tag.
    for (auto& a : actions_) {
        // Finished actions can still be in the list; they are passed over here, as in the lookup
        // and the count below.
        if (a && a->tag() == tag && !a->is_done()) {
            a->stop();
            a->target_ = nullptr;
            a = nullptr;
            break;
        }
    }
    if (!ticking_) std::erase(actions_, nullptr);
}

ActionPtr Node::get_action_by_tag(int tag) const {
    for (const auto& a : actions_)
        if (a && a->tag() == tag && !a->is_done()) return a;
    return nullptr;
}

int Node::number_of_running_actions() const {
    int n = 0;
    for (const auto& a : actions_)
        if (a && !a->is_done()) ++n;
    return n;
}

// ---- timers ----

void Node::add_timer(std::unique_ptr<Timer> t) {
    // Scheduling a name again replaces the live timer of that name, elapsed time included.
    // One-shot and repeating timers share the same names, so either kind replaces the other.
    for (auto& old : timers_)
        if (!old->dead && old->name == t->name) old->dead = true;
    // With ticking_ set the replaced timer is kept as dead, since erasing it would also destroy
    // the function it holds.
    if (!ticking_) std::erase_if(timers_, [](const auto& x) { return x->dead; });
    timers_.push_back(std::move(t));
}

void Node::schedule_once(TimerFn fn, float delay, std::string name) {
    auto t = std::make_unique<Timer>();
    t->name = std::move(name);
    t->fn = std::move(fn);
    // A delay of zero or less still waits for a later frame, because of the stamp below.
    t->interval = delay > 0 ? delay : 0;
    t->repeat = false;
    t->stamp = Scheduler::get().frame();
    add_timer(std::move(t));
    register_active();
}

void Node::schedule(TimerFn fn, float interval, std::string name) {
    auto t = std::make_unique<Timer>();
    t->name = std::move(name);
    t->fn = std::move(fn);
    t->interval = interval > 0 ? interval : 0;
    t->repeat = true;
    t->stamp = Scheduler::get().frame();
    add_timer(std::move(t));
    register_active();
}

void Node::unschedule(std::string_view name) {
    for (auto& t : timers_)
        if (!t->dead && t->name == name) t->dead = true;
    if (!ticking_) std::erase_if(timers_, [](const auto& x) { return x->dead; });
}

void Node::unschedule_all() {
    for (auto& t : timers_) t->dead = true;
    if (!ticking_) timers_.clear();
}

// Dead timers do not count, so this is false right after unschedule(), even while the entry is
// still in the list.
bool Node::is_scheduled(std::string_view name) const {
    for (const auto& t : timers_)
        if (!t->dead && t->name == name) return true;
    return false;
}

// A plain node shows nothing itself and serves as a container; the renderer still draws its
// children.
void Node::draw(RenderContext&) {}

}  // namespace engine
