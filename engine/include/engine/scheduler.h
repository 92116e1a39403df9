#pragma once
// One clock for timers and actions. Director::step advances it once per frame: first every timer
// of every running node, then every action. Timers and actions started during a frame take their
// first step on the next frame. Nodes register here when they get a timer or an action and leave
// when they are destroyed, so a node's timers never outlive it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    static Scheduler& get();

    // One frame: timers, then actions, of nodes that are running.
    void update(float dt);
    // Frames advanced so far.
    uint64_t frame() const { return frame_; }
    // Seconds of frame time advanced so far.
    double time() const { return time_; }
    // Forgets the clock (tests, restart). Timers and actions stay with their nodes.
    void reset_clock();

    // Figures for tests and the statistics display.
    std::size_t node_count() const;
    std::size_t timer_count() const;
    std::size_t action_count() const;

  private:
    friend class Node;
    Scheduler() = default;
    void add(Node* n);
    void remove(Node* n);
    void compact();
    void tick_timers(Node& n, float dt);
    void tick_actions(Node& n, float dt);

    std::vector<Node*> nodes_;
    uint64_t frame_ = 0;
    double time_ = 0;
    bool updating_ = false;
    bool has_holes_ = false;
};

}  // namespace engine
