#pragma once
// Base of every action: something that changes a node over time. Actions are shared objects
// (ActionPtr); Node::run_action binds one to its node, and the node's list keeps it until it is
// done or stopped. An action takes its first step on the frame after it was started.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/node.h"

namespace engine {

class Action : public std::enable_shared_from_this<Action> {
  public:
    virtual ~Action() = default;

    // Binds the action to its node and records the start values (called by run_action, and by
    // containers when the action's turn comes).
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the part of dt left over after the action finished (0 while
    // it still runs), so sequences hand it on to the next action.
    virtual float step(float dt);
    // Applies progress t in [0, 1] (may go outside for easing that overshoots).
    virtual void update(float /*t*/) {}
    // Stops early; the node keeps its current values.
    virtual void stop();
    // A fresh, unstarted copy with the same parameters.
    virtual ActionPtr clone() const = 0;

    bool is_done() const { return done_; }
    // Seconds; infinity for actions that never end.
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }
    // Convenience for chaining at creation: MoveBy::create(...)->tagged(7).
    ActionPtr tagged(int tag) {
        tag_ = tag;
        return shared_from_this();
    }

    static constexpr float forever = std::numeric_limits<float>::infinity();

  protected:
    friend class Node;
    friend class Scheduler;
    explicit Action(float duration) : duration_(duration) {}
    Node* target_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
    bool started_ = false;
    int tag_ = -1;
    uint64_t start_frame_ = 0;  // scheduler frame in which run_action bound it
};

}  // namespace engine
