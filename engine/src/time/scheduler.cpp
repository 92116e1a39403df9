/*
 * Drives the timers and actions of registered nodes, one step per frame. A node gets a slot in a
 * shared list through add and remembers its index; update then runs the timers of the running
 * nodes, the actions in a second pass, and finally packs the list. While update is looping, remove
 * only blanks a slot, so indexes stay valid, and a node added by a callback waits for the next
 * frame.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "core/node_internal.h"
#include "engine/action.h"
#include "engine/node.h"

namespace engine {

namespace {
// Timers count as due a hair early so that sums of float frame times (60 x 1/60) reach whole
// seconds on the frame one expects.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler& Scheduler::get() {
    static auto* s = new Scheduler();  // never destroyed: nodes may outlive static destruction
    return *s;
}

// The node must not be listed already: a second add would give it two slots while it remembers
// only the later one.
void Scheduler::add(Node* n) {
    n->active_index_ = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
}

void Scheduler::remove(Node* n) {
    const int i = n->active_index_;
    // The slot must still hold this node, so a stale index cannot blank another node's slot.
    if (i >= 0 && i < static_cast<int>(nodes_.size()) && nodes_[i] == n) nodes_[i] = nullptr;
    n->active_index_ = -1;
    has_holes_ = true;
    if (!updating_) compact();
}

// Shifts the remaining nodes down in order and drops idle ones too. With A, a hole, B and an idle
// C, A keeps index 0, B moves to 1 and C gets -1.
void Scheduler::compact() {
    size_t w = 0;
    for (size_t r = 0; r < nodes_.size(); ++r) {
        Node* n = nodes_[r];
        if (!n) continue;
        if (n->timers_.empty() && n->actions_.empty()) {
            n->active_index_ = -1;
            continue;
        }
        n->active_index_ = static_cast<int>(w);
        nodes_[w++] = n;
    }
    nodes_.resize(w);
    has_holes_ = false;
}

void Scheduler::reset_clock() {
    frame_ = 0;
    time_ = 0;
}

void Scheduler::tick_timers(Node& n, float dt) {
    n.ticking_ = true;
    // Timers appended by a callback lie past this count and wait a frame; the size is checked
    // again because a callback may shrink the list.
    const size_t count = n.timers_.size();
    bool any_dead = false;
    for (size_t i = 0; i < count && i < n.timers_.size(); ++i) {
        Node::Timer* t = n.timers_[i].get();
        if (t->dead) {
            any_dead = true;
            continue;
        }
        if (t->stamp == frame_) continue;
        if (!n.running_) break;  // a callback took the node out of the running scene
        t->elapsed += dt;
        if (t->elapsed + kEpsilon < t->interval) continue;
        const float since = static_cast<float>(t->elapsed);
        if (t->repeat) {
            // The remainder carries over to keep the average rate: interval 0.5 with 0.6 elapsed
            // leaves 0.1. With 1.3 elapsed, 0.8 would remain, more than an interval, so it becomes
            // 0.
            t->elapsed = t->interval > 0 ? t->elapsed - t->interval : 0;
            // Never run more than once a frame; a long frame drops the backlog.
            if (t->elapsed > t->interval) t->elapsed = 0;
        } else {
            t->dead = true;
            any_dead = true;
        }
        t->fn(since);
        // Read after the callback, so a timer must not be freed while its node is ticking; dead
        // ones are erased below.
        if (t->dead) any_dead = true;
    }
    n.ticking_ = false;
    if (any_dead) std::erase_if(n.timers_, [](const auto& x) { return x->dead; });
}

void Scheduler::tick_actions(Node& n, float dt) {
    n.ticking_ = true;
    const size_t count = n.actions_.size();
    for (size_t i = 0; i < count && i < n.actions_.size(); ++i) {
        if (!n.running_) break;
        ActionPtr a = n.actions_[i];  // keeps it alive if its own callback stops it
        if (!a || a->is_done() || a->start_frame_ == frame_) continue;
        a->step(dt);
        // The callback may have changed the list, so the slot is cleared only if it still holds
        // this action.
        if (a->is_done() && i < n.actions_.size() && n.actions_[i] == a) {
            a->target_ = nullptr;
            n.actions_[i] = nullptr;
        }
    }
    n.ticking_ = false;
    std::erase_if(n.actions_, [](const ActionPtr& a) { return !a || a->is_done(); });
}

void Scheduler::update(float dt) {
    // Raised before any callback, so that a timer or action stamped with the current frame is
    // skipped until the next one.
    ++frame_;
    time_ += dt;
    updating_ = true;
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = nodes_[i];
        if (n && n->running_ && !n->timers_.empty()) tick_timers(*n, dt);
    }
    for (size_t i = 0; i < count; ++i) {
        Node* n = nodes_[i];
        if (n && n->running_ && !n->actions_.empty()) tick_actions(*n, dt);
    }
    updating_ = false;
    compact();
}

size_t Scheduler::node_count() const {
    size_t c = 0;
    for (Node* n : nodes_)
        if (n) ++c;
    return c;
}

size_t Scheduler::timer_count() const {
    size_t c = 0;
    for (Node* n : nodes_)
        if (n)
            for (const auto& t : n->timers_)
                if (!t->dead) ++c;
    return c;
}

size_t Scheduler::action_count() const {
    size_t c = 0;
    for (Node* n : nodes_)
        if (n) c += static_cast<size_t>(n->number_of_running_actions());
    return c;
}

}  // namespace engine
