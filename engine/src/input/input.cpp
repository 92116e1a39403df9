/*
 * Turns SDL mouse and key events into callbacks on scene nodes. Filters are asked first; what they
 * leave goes to listening nodes of the running scene, the last drawn first. Nodes that accept the
 * start of a touch become its claims, and later phases go just to those claims. Callbacks may
 * change listeners, touches and nodes, so dispatch walks over copies and checks each target again
 * right before calling it. While the Director has touch dispatch off, new touches are marked dead,
 * and claimed ones that finish are parked until update() can cancel them.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

namespace {

// The entry belongs to this very node, not to an earlier one that lived at the same address.
bool same_life(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    // Neither owner ordering before the other means that both share one control block. The stored
    // weak_ptr keeps that block allocated, so a new node cannot reuse it even when it reuses the
    // node's address.
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// One hidden ancestor is enough to hide the node. Null counts as visible, since the loop does not
// run.
bool visible_in_tree(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (!n->is_visible()) return false;
    return true;
}

Input& Input::get() {
    static auto* input = new Input();  // outlives every node destroyed at exit
    return *input;
}

// ---- listeners ----

void Input::set_touch_listener(Node* node, TouchListener listener) {
    if (!node) return;
    // Replaces an earlier listener of the node. The fresh shared_ptr also ends its claims on
    // touches in progress, because claim_alive() compares listener pointers.
    touch_listeners_[node] = TouchEntry{node->life(), std::make_shared<TouchListener>(std::move(listener))};
    if (touch_listeners_.size() >= sweep_at_) sweep();
}

void Input::remove_touch_listener(Node* node) { touch_listeners_.erase(node); }

bool Input::has_touch_listener(const Node* node) const {
    auto it = touch_listeners_.find(node);
    // The setter refuses null, so a null node is not found and node->life() is not reached.
    return it != touch_listeners_.end() && same_life(it->second.life, node->life());
}

void Input::set_key_listener(Node* node, KeyListener listener) {
    if (!node) return;
    key_listeners_[node] = KeyEntry{node->life(), std::make_shared<KeyListener>(std::move(listener))};
    if (key_listeners_.size() >= sweep_at_) sweep();
}

void Input::remove_key_listener(Node* node) { key_listeners_.erase(node); }

bool Input::has_key_listener(const Node* node) const {
    auto it = key_listeners_.find(node);
    return it != key_listeners_.end() && same_life(it->second.life, node->life());
}

// Drops entries whose node has died without removing its listener. The next sweep is due at twice
// the larger table, but at least 64: 100 touch and 10 key entries left give 200, while 20 and 10
// give 64.
void Input::sweep() {
    std::erase_if(touch_listeners_, [](const auto& kv) { return kv.second.life.expired(); });
    std::erase_if(key_listeners_, [](const auto& kv) { return kv.second.life.expired(); });
    sweep_at_ = std::max<std::size_t>(64, 2 * std::max(touch_listeners_.size(), key_listeners_.size()));
}

// Touches in progress vanish without a Cancelled callback. next_filter_ is left alone, so an id
// handed out before the reset cannot remove a filter added after it.
void Input::reset() {
    touch_listeners_.clear();
    key_listeners_.clear();
    touches_.clear();
    touch_filters_.clear();
    key_filters_.clear();
    sweep_at_ = 64;
}

// ---- filters ----

int Input::add_touch_filter(TouchFilter filter) {
    // Touch and key filters draw from one counter. An id must not be 0, which filter_touch() reads
    // as "no filter took this touch".
    const int id = next_filter_++;
    touch_filters_.emplace_back(id, std::move(filter));
    return id;
}

void Input::remove_touch_filter(int id) {
    std::erase_if(touch_filters_, [id](const auto& f) { return f.first == id; });
}

int Input::add_key_filter(KeyFilter filter) {
    const int id = next_filter_++;
    key_filters_.emplace_back(id, std::move(filter));
    return id;
}

void Input::remove_key_filter(int id) {
    std::erase_if(key_filters_, [id](const auto& f) { return f.first == id; });
}

// Began: the first filter that takes the touch keeps it. Later phases: only that filter.
bool Input::filter_touch(ActiveTouch& at, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        const auto filters = touch_filters_;  // a filter may add or remove filters
        for (const auto& [id, fn] : filters) {
            if (fn && fn(phase, at.touch)) {
                at.filter = id;
                return true;
            }
        }
        return false;
    }
    if (at.filter == 0) return false;
    for (const auto& [id, fn] : touch_filters_) {
        if (id == at.filter) {
            // The copy keeps the function alive if the filter removes itself while running. The
            // loop must stop after the call, as the list may have changed under it.
            auto copy = fn;
            if (copy) copy(phase, at.touch);
            break;
        }
    }
    // True even when the filter has since been removed: the nodes did not see this touch begin, so
    // they must not see the rest of it.
    return true;
}

// ---- touches ----

Vec2 Input::design_to_view(Vec2 d) const { return Director::get().convert_to_window(d); }

// Carries the history of a touch along: one that begins at x 10 and moves to 20, then 30, ends
// with previous 20 and start 10. Without `previous`, all three scene positions are equal.
Touch Input::make_touch(int id, Vec2 view_point, const Touch* previous) const {
    Touch t;
    t.id = id;
    t.view_location = view_point;
    t.location = Director::get().convert_to_scene(view_point);
    t.previous_location = previous ? previous->location : t.location;
    t.start_location = previous ? previous->start_location : t.location;
    return t;
}

bool Input::claim_alive(const Claim& c) const {
    if (c.life.expired()) return false;  // the node is gone: never touch the pointer
    // The lookup uses just the address. A missing or different listener means that it was removed
    // or replaced after the claim was made.
    auto it = touch_listeners_.find(c.node);
    if (it == touch_listeners_.end() || it->second.listener != c.listener) return false;
    return c.node->is_running() && visible_in_tree(c.node);
}

// Works in two passes: the visit only gathers candidates, and callbacks run afterwards, so that
// they can change the scene without disturbing the walk.
void Input::begin(ActiveTouch& at) {
    Scene* scene = Director::get().running_scene();
    if (!scene) return;
    std::vector<Claim> candidates;
    scene->visit_draw_order(
        [&](Node& n, int) {
            if (!n.is_running()) return;
            auto it = touch_listeners_.find(&n);
            if (it == touch_listeners_.end()) return;
            if (!same_life(it->second.life, n.life())) {
                touch_listeners_.erase(it);  // left over from a node that died at this address
                return;
            }
            candidates.push_back(Claim{&n, it->second.life, it->second.listener});
        },
        true);
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
        if (!claim_alive(*c)) continue;  // removed, hidden or replaced by an earlier callback
        std::shared_ptr<TouchListener> l = c->listener;
        // A listener without `began`, or one answering false, makes no claim and does not block
        // the nodes beneath it, whatever its `swallow` says.
        if (!l->began || !l->began(at.touch)) continue;
        at.claims.push_back(*c);
        // Without `swallow`, nodes further down are asked too, so one touch can have several
        // claims.
        if (l->swallow) break;
    }
}

void Input::deliver(ActiveTouch& at, TouchPhase phase) {
    // Copies: a callback may start, end or cancel touches, which can drop `at` from the map.
    const std::vector<Claim> claims = at.claims;
    const Touch touch = at.touch;
    const std::shared_ptr<bool> live = at.live;
    for (const Claim& c : claims) {
        // Ending a touch clears *live and sends the claims their final phase, so a further move
        // would arrive too late. Ended and Cancelled are delivered with the flag already false and
        // must not be stopped by it.
        if (phase == TouchPhase::Moved && !*live) return;  // an earlier claimant ended it
        if (!claim_alive(c)) continue;
        std::shared_ptr<TouchListener> l = c.listener;
        switch (phase) {
            case TouchPhase::Moved:
                if (l->moved) l->moved(touch);
                break;
            case TouchPhase::Ended:
                if (l->ended) l->ended(touch);
                break;
            case TouchPhase::Cancelled:
                if (l->cancelled) l->cancelled(touch);
                break;
            // begin() makes these calls itself, because it needs the answers.
            case TouchPhase::Began:
                break;
        }
    }
}

void Input::touch_down(int id, Vec2 view_point) {
    // A second down without an up in between cancels the old touch first, so its claimants still
    // get a final callback.
    if (touches_.count(id)) touch_cancel(id);
    // Built aside and stored once the listeners have answered, so callbacks that touch the
    // table of touches cannot pull it away mid-dispatch.
    ActiveTouch at;
    at.touch = make_touch(id, view_point, nullptr);
    if (!filter_touch(at, TouchPhase::Began)) {
        // A touch that starts with dispatch off is dead for good: its later phases stay away from
        // the nodes even if dispatch comes back before it ends.
        if (Director::get().touch_dispatch())
            begin(at);
        else
            at.dead = true;
    }
    touches_[id] = std::move(at);
}

void Input::touch_move(int id, Vec2 view_point) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch& at = it->second;
    // Done before the checks below, so positions stay current even for moves that are not
    // delivered.
    at.touch = make_touch(id, view_point, &at.touch);
    if (filter_touch(at, TouchPhase::Moved)) return;
    if (at.dead || at.orphaned || !Director::get().touch_dispatch()) return;
    deliver(at, TouchPhase::Moved);
}

void Input::touch_up(int id, Vec2 view_point) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Taken out of the table before callbacks run, so one of them can begin a new touch with the
    // same id.
    ActiveTouch at = std::move(it->second);
    touches_.erase(it);
    *at.live = false;
    at.touch = make_touch(id, view_point, &at.touch);
    finish(std::move(at), TouchPhase::Ended);
}

void Input::touch_cancel(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch at = std::move(it->second);
    touches_.erase(it);
    *at.live = false;
    // No new point is given, so claimants receive the last known position.
    finish(std::move(at), TouchPhase::Cancelled);
}

void Input::finish(ActiveTouch at, TouchPhase phase) {
    if (filter_touch(at, phase)) return;
    if (at.dead || at.claims.empty()) return;
    if (!Director::get().touch_dispatch()) {
        // Keep the claims until dispatch is back, then cancel them (see update()). Stored under
        // a negative key so a new touch with this id can begin meanwhile.
        at.orphaned = true;
        // Picks the first free negative key: with -1 taken, the touch is parked under -2.
        int key = -1;
        while (touches_.count(key)) --key;
        touches_.emplace(key, std::move(at));
        return;
    }
    deliver(at, phase);
}

void Input::cancel_all() {
    // Ids are collected first because touch_cancel() erases from the table being walked. Parked
    // touches have already finished and are left to update().
    std::vector<int> ids;
    for (const auto& [id, at] : touches_)
        if (!at.orphaned) ids.push_back(id);
    for (int id : ids) touch_cancel(id);
}

// Must be called regularly for parked touches to be resolved. They get Cancelled even if the
// finger was lifted normally, and just once, as they leave the table before delivery.
void Input::update() {
    if (!Director::get().touch_dispatch()) return;
    std::vector<ActiveTouch> orphans;
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.orphaned) {
            orphans.push_back(std::move(it->second));
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    for (ActiveTouch& at : orphans) deliver(at, TouchPhase::Cancelled);
}

// ---- keys ----

void Input::dispatch_key(KeyCode code, bool released) {
    {
        // A copy, since a filter may add or remove filters. Press and release are filtered
        // separately: taking the press does not take the release.
        const auto filters = key_filters_;
        for (const auto& [id, fn] : filters)
            if (fn && fn(code, released)) return;
    }
    // The touch switch silences key listeners as well, but not the filters above.
    if (!Director::get().touch_dispatch()) return;
    Scene* scene = Director::get().running_scene();
    if (!scene) return;
    struct Target {
        Node* node;
        std::weak_ptr<void> life;
        std::shared_ptr<KeyListener> listener;
    };
    std::vector<Target> targets;
    scene->visit_draw_order(
        [&](Node& n, int) {
            if (!n.is_running()) return;
            auto it = key_listeners_.find(&n);
            if (it == key_listeners_.end()) return;
            if (!same_life(it->second.life, n.life())) {
                key_listeners_.erase(it);
                return;
            }
            targets.push_back(Target{&n, it->second.life, it->second.listener});
        },
        true);
    // Keys cannot be swallowed by a node: the loop goes on to the remaining targets after a
    // callback. The checks are repeated for each because an earlier callback may have removed,
    // hidden or destroyed it.
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
        if (t->life.expired()) continue;
        auto it = key_listeners_.find(t->node);
        if (it == key_listeners_.end() || it->second.listener != t->listener) continue;
        if (!t->node->is_running() || !visible_in_tree(t->node)) continue;
        // Holds the listener while its callback runs, even if that callback removes or replaces
        // it.
        std::shared_ptr<KeyListener> l = t->listener;
        auto& fn = released ? l->released : l->pressed;
        if (fn) fn(code);
    }
}

void Input::key_down(KeyCode code) { dispatch_key(code, false); }
void Input::key_up(KeyCode code) { dispatch_key(code, true); }

void Input::key_press(KeyCode code) {
    key_down(code);
    key_up(code);
}

// Escape and Backspace act as Android's back button on a keyboard. Unlisted keys become Other and
// are still dispatched.
KeyCode Input::key_from_sdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::Other;
    }
}

// The left mouse button plays touch id 0. True means that the kind of event is handled here, not
// that a node or filter reacted to it.
bool Input::handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            touch_down(0, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, not a touch.
            if (!(e.motion.state & SDL_BUTTON_LMASK)) return false;
            touch_move(0, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            touch_up(0, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_KEYDOWN:
            // Auto-repeat is consumed without dispatch, so holding a key down gives a single
            // press.
            if (e.key.repeat) return true;
            key_down(key_from_sdl(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            key_up(key_from_sdl(e.key.keysym.sym));
            return true;
        default:
            // Touch screens also send mouse events (SDL's default), so finger events are left alone.
            return false;
    }
}

}  // namespace engine
