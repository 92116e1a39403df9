/*
 * Lays items out in a horizontal row inside an inner node and scrolls by moving that node's x: 0
 * shows the start, min_offset() the end. Touches arrive from the list's own listener or are passed
 * on by a child such as a button, and both feed the same tracking code. A drag records recent
 * offsets, the release turns them into a velocity, and a timer glides and springs back from there.
 * Drawing sets a clip before the items, and a topmost marker child lifts it after them.
 */
#include "engine/list_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {
constexpr const char* kGlideTimer = "list_view_glide";
constexpr const char* kScrollTimer = "list_view_scroll";
constexpr float kMinVelocity = 10.0f;    // design units per second
constexpr float kFriction = 4.0f;        // velocity falls by e^-kFriction per second
constexpr float kSpring = 12.0f;         // spring back towards the end, per second
constexpr double kVelocityWindow = 0.1;  // seconds of drag that set the release velocity
// Drawn after the items (the list's topmost child): ends the clipping and draws the scroll bar.
class ListViewEnd : public Node {
  public:
    explicit ListViewEnd(ListView* owner) : owner_(owner) {}
    const char* type_name() const override { return "ListViewEnd"; }
    void draw(RenderContext& ctx) override { owner_->end_drawing(ctx); }

  private:
    ListView* owner_;  // the parent, which outlives its children
};

}  // namespace

ListView* ListView::create() { return create_node<ListView>(); }

bool ListView::init() {
    set_anchor_point(Vec2(0, 0));
    inner_ = Node::create();
    inner_->set_anchor_point(Vec2(0, 0));
    add_child(inner_);
    auto* end = new ListViewEnd(this);
    // The highest order keeps the marker behind all items in drawing order, so the clip is lifted
    // only after they are drawn.
    add_child(end, std::numeric_limits<int>::max());
    end->release();  // kept by the list
    TouchListener l;
    l.swallow = true;
    l.began = [this](const Touch& t) {
        // Refusing here leaves the touch to others when scrolling is off or the point lies outside
        // the list.
        if (!touch_enabled_ || !contains(t.location)) return false;
        track_began(t);
        return true;
    };
    l.moved = [this](const Touch& t) { track_moved(t); };
    l.ended = [this](const Touch&) { track_ended(); };
    l.cancelled = [this](const Touch&) { track_ended(); };
    Input::get().set_touch_listener(this, std::move(l));
    return true;
}

void ListView::set_items_margin(float margin) {
    margin_ = margin;
    refresh_view();
}

void ListView::set_content_size(Size s) {
    Node::set_content_size(s);
    // The size may be set before init has made the inner node.
    if (inner_) refresh_view();
}

void ListView::push_back_item(Node* item) {
    if (!item) return;
    inner_->add_child(item);
    refresh_view();
}

void ListView::remove_item(int index) {
    if (Node* n = item(index)) {
        n->remove_from_parent();
        refresh_view();
    }
}

void ListView::remove_all_items() {
    inner_->remove_all_children();
    refresh_view();
}

const std::vector<Node*>& ListView::items() const { return inner_->children(); }

Node* ListView::item(int index) const {
    const auto& v = items();
    if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
    return v[static_cast<size_t>(index)];
}

// Places items left to right and centres them vertically. Each is moved by the distance from its
// bounding box to the wanted place, so anchor and scale need no special care. Widths 100 and 50
// with margin 10 give left edges 0 and 110 and a row of 160.
void ListView::refresh_view() {
    const Size view = content_size();
    float x = 0;
    bool first = true;
    for (Node* n : items()) {
        if (!first) x += margin_;
        first = false;
        const Rect bb = n->bounding_box();
        n->set_position(n->position() + Vec2(x - bb.min_x(), view.height * 0.5f - bb.mid_y()));
        x += bb.size.width;
    }
    // Must come before the clamp below, because min_offset() reads this width. The clamp pulls the
    // list back when removed items leave it scrolled too far.
    inner_->set_content_size(Size(std::max(view.width, x), view.height));
    set_offset(std::clamp(offset(), min_offset(), 0.0f));
}

float ListView::offset() const { return inner_->position_x(); }

// Zero or negative: a view of 300 over a row of 500 gives -200, and a row that fits gives 0, so it
// cannot scroll.
float ListView::min_offset() const {
    return std::min(0.0f, content_size().width - inner_->content_size().width);
}

void ListView::set_offset(float x) { inner_->set_position(x, 0); }

// Both timers are stopped first, or the next frame would move the list away again.
void ListView::jump_to_offset(float x) {
    unschedule(kGlideTimer);
    unschedule(kScrollTimer);
    gliding_ = false;
    velocity_ = 0;
    set_offset(std::clamp(x, min_offset(), 0.0f));
}

void ListView::scroll_to(float x, float seconds) {
    // An offset past an end is also clamped, so the scroll starts within range.
    jump_to_offset(offset());  // stops a glide where it is
    scroll_from_ = offset();
    scroll_to_ = std::clamp(x, min_offset(), 0.0f);
    scroll_length_ = seconds;
    scroll_time_ = 0;
    // Also keeps the timer below from dividing by a zero length.
    if (seconds <= 0) {
        set_offset(scroll_to_);
        return;
    }
    schedule(
        [this](float dt) {
            scroll_time_ += dt;
            const float u = std::min(1.0f, scroll_time_ / scroll_length_);
            // Starts and stops gently: a quarter of the time covers about 0.16 of the way, half
            // the time exactly half.
            const float eased = u * u * (3 - 2 * u);
            set_offset(scroll_from_ + (scroll_to_ - scroll_from_) * eased);
            if (u >= 1) unschedule(kScrollTimer);
        },
        0, kScrollTimer);
}

bool ListView::contains(Vec2 scene_point) const {
    const Vec2 p = convert_to_node_space(scene_point);
    const Size s = content_size();
    return Rect(0, 0, s.width, s.height).contains(p);
}

// ---- dragging ----

void ListView::track_began(const Touch& t) {
    unschedule(kGlideTimer);
    unschedule(kScrollTimer);
    gliding_ = false;
    velocity_ = 0;
    tracking_ = true;
    dragging_ = false;
    // Measured in the list's own space, not the inner node's, which moves under the finger during
    // a drag.
    start_x_ = last_x_ = convert_to_node_space(t.location).x;
    samples_.clear();
}

// Returns whether the list is dragging, which a button uses to give up its press. Movement below
// the threshold only updates last_x_, so when the drag starts the row follows from the latest move
// and does not jump by the whole threshold.
bool ListView::track_moved(const Touch& t) {
    if (!tracking_) return false;
    const float x = convert_to_node_space(t.location).x;
    if (!dragging_ && std::fabs(x - start_x_) > kScrollThreshold && touch_enabled_) dragging_ = true;
    if (dragging_) {
        scroll_by(x - last_x_);
        const double now = Director::get().time();
        // Offsets are stored after limiting, so the release velocity is that of the list and not
        // of the finger.
        samples_.emplace_back(now, offset());
        while (samples_.size() > 2 && now - samples_.front().first > kVelocityWindow) samples_.pop_front();
    }
    last_x_ = x;
    return dragging_;
}

// Serves both end and cancel. A touch that never became a drag leaves the list where it is.
void ListView::track_ended() {
    if (!tracking_) return;
    tracking_ = false;
    const bool was_dragging = dragging_;
    dragging_ = false;
    velocity_ = 0;
    if (!was_dragging) return;
    const double now = Director::get().time();
    while (!samples_.empty() && now - samples_.front().first > kVelocityWindow) samples_.pop_front();
    // Old samples are gone by now, so a finger that rested before lifting gives no velocity.
    // Offsets -20 at 1.00 s and -50 at 1.05 s give -600 units per second.
    if (samples_.size() >= 2) {
        const double dt = samples_.back().first - samples_.front().first;
        // Samples from the same frame share one time and would divide by zero.
        if (dt > 0) velocity_ = static_cast<float>((samples_.back().second - samples_.front().second) / dt);
    }
    samples_.clear();
    start_gliding();
}

void ListView::scroll_by(float dx) {
    const float lo = min_offset(), hi = 0.0f;
    float x = offset() + dx;
    if (!bounce_) {
        set_offset(std::clamp(x, lo, hi));
        return;
    }
    // Past an end the list follows the finger at half speed, at most a third of its width.
    if (x > hi || x < lo) x = offset() + dx * 0.5f;
    // With a view of 300 at offset 0, a pull of 20 moves the row by 10, and it stops at 100 past
    // the end.
    const float slack = content_size().width / 3;
    set_offset(std::clamp(x, lo - slack, hi + slack));
}

void ListView::start_gliding() {
    const float x = offset();
    const bool outside = x > 0.0f || x < min_offset();
    // A slow release still needs the timer when the row is past an end, to spring back.
    if (std::fabs(velocity_) < kMinVelocity && !outside) {
        velocity_ = 0;
        return;
    }
    gliding_ = true;
    schedule([this](float dt) { glide(dt); }, 0, kGlideTimer);
}

// Coasts while there is velocity, then pulls the row back inside if it is past an end. Both can
// happen in one call, when the velocity drops to zero in this frame.
void ListView::glide(float dt) {
    const float lo = min_offset(), hi = 0.0f;
    float x = offset();
    if (velocity_ != 0) {
        x += velocity_ * dt;
        // The exponential makes the slowdown nearly independent of frame rate: 600 falls to about
        // 561 after 1/60 s and to about 11 after a second.
        velocity_ *= std::exp(-kFriction * dt);
        if (x > hi || x < lo) {
            if (!bounce_) {
                x = std::clamp(x, lo, hi);
                velocity_ = 0;
            } else {
                velocity_ *= std::exp(-kFriction * 4 * dt);  // an end brakes hard
            }
        }
        // Set to exactly zero, as the spring and the end of the glide below test for that.
        if (std::fabs(velocity_) < kMinVelocity) velocity_ = 0;
        set_offset(x);
    }
    if (velocity_ == 0) {
        const float target = std::clamp(x, lo, hi);
        if (target != x) {
            // At 60 frames per second a fifth of the gap closes each frame, so 50 becomes 40. The
            // limit of 1 stops a long frame from overshooting.
            x += (target - x) * std::min(1.0f, kSpring * dt);
            // Without this snap the gap would shrink ever more slowly and the timer would run on
            // long after the movement is visible.
            if (std::fabs(target - x) < 0.5f) x = target;
            set_offset(x);
        }
        if (x == target) {
            gliding_ = false;
            unschedule(kGlideTimer);
        }
    }
}

void ListView::child_touch_began(const Touch& t) {
    // When scrolling is off, tracking_ stays false and later moves return false, so the button
    // keeps its press.
    if (touch_enabled_) track_began(t);
}
bool ListView::child_touch_moved(const Touch& t) { return track_moved(t); }
void ListView::child_touch_ended(const Touch&) { track_ended(); }
void ListView::child_touch_cancelled(const Touch&) { track_ended(); }

// ---- drawing ----

void ListView::draw(RenderContext& ctx) {
    const Size view = content_size();
    clipping_ = false;
    if (view.width <= 0 || view.height <= 0) return;  // no area given: draw unclipped
    const Rect px = (ctx.renderer.view() * ctx.world).apply(Rect(0, 0, view.width, view.height));
    // Rounded outwards so that partly covered edge pixels stay visible: 10.4 to 20.2 becomes 10 to
    // 21.
    const int x0 = static_cast<int>(std::floor(px.min_x())), y0 = static_cast<int>(std::floor(px.min_y()));
    const int x1 = static_cast<int>(std::ceil(px.max_x())), y1 = static_cast<int>(std::ceil(px.max_y()));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    ctx.renderer.flush();
    // An outer clip, such as that of an enclosing list, is saved for end_drawing and intersected,
    // so this list cannot draw outside it.
    had_clip_ = ctx.renderer.clip(saved_clip_);
    if (had_clip_) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clip, &saved_clip_, &both)) both = SDL_Rect{clip.x, clip.y, 0, 0};
        clip = both;
    }
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{x0, y0, 1, 1};  // SDL treats an empty rect as "no clip"
    ctx.renderer.set_clip(&clip);
    clipping_ = true;
}

void ListView::end_drawing(RenderContext& ctx) {
    // False when draw found no area and set no clip; then there is nothing to restore.
    if (clipping_) {
        ctx.renderer.set_clip(had_clip_ ? &saved_clip_ : nullptr);
        clipping_ = false;
    }
    if (!scroll_bar_) return;
    const Size view = content_size();
    const float inner_w = inner_->content_size().width;
    if (inner_w <= view.width + 0.5f || view.width <= 0) return;
    // The bar's share of the view equals the view's share of the row: 300 over 500 gives 180, and
    // never less than 20. At offset -100 of -200 it sits halfway, at x 60.
    const float bar_w = std::max(20.0f, view.width * view.width / inner_w);
    // Clamped so that the bar stays in the view while the row is pulled past an end.
    const float t = min_offset() < 0 ? std::clamp(offset() / min_offset(), 0.0f, 1.0f) : 0.0f;
    const Rect bar((view.width - bar_w) * t, 2, bar_w, 4);
    // ctx is the end marker's, which sits at the list's origin with no transform of its own.
    ctx.renderer.fill_rect(bar, ctx.world, Color4B(80, 80, 80, static_cast<uint8_t>(ctx.opacity * 0.6f)));
}

}  // namespace engine
