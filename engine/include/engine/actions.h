#pragma once
// The actions the game uses. Each has a create() returning an ActionPtr:
//     node->run_action(Sequence::create({MoveBy::create(0.5f, Vec2(-768, 0)),
//                                        CallFunc::create([] { ... })}));
// Moves, rotations by, and their eased forms change the node by deltas, so several of them running
// on one node at once add up (two slides of -768 end at -1536).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/texture_cache.h"

namespace engine {

class MoveBy : public Action {
  public:
    static ActionPtr create(float duration, Vec2 delta);
    explicit MoveBy(float duration, Vec2 delta) : Action(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

  protected:
    Vec2 delta_;
    float done_t_ = 0;  // progress already applied
};

// Moves to a point: a MoveBy of (point - position at start).
class MoveTo : public MoveBy {
  public:
    static ActionPtr create(float duration, Vec2 to);
    explicit MoveTo(float duration, Vec2 to) : MoveBy(duration, Vec2()), to_(to) {}
    void start(Node* target) override;
    ActionPtr clone() const override;

  private:
    Vec2 to_;
};

class ScaleTo : public Action {
  public:
    static ActionPtr create(float duration, float s);
    static ActionPtr create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : Action(duration), end_x_(sx), end_y_(sy) {}
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

  private:
    float end_x_, end_y_, start_x_ = 1, start_y_ = 1;
};

class RotateBy : public Action {
  public:
    static ActionPtr create(float duration, float degrees);
    RotateBy(float duration, float degrees) : Action(duration), delta_(degrees) {}
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

  private:
    float delta_, done_t_ = 0;
};

// Rotates to an angle the short way round.
class RotateTo : public Action {
  public:
    static ActionPtr create(float duration, float degrees);
    RotateTo(float duration, float degrees) : Action(duration), to_(degrees) {}
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

  private:
    float to_, from_ = 0, diff_ = 0;
};

class FadeTo : public Action {
  public:
    static ActionPtr create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : Action(duration), to_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

  protected:
    uint8_t to_, from_ = 0;
};

struct FadeIn {
    static ActionPtr create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static ActionPtr create(float duration) { return FadeTo::create(duration, 0); }
};

class DelayTime : public Action {
  public:
    static ActionPtr create(float duration);
    explicit DelayTime(float duration) : Action(duration) {}
    ActionPtr clone() const override;
};

class Show : public Action {
  public:
    static ActionPtr create();
    Show() : Action(0) {}
    void update(float t) override;
    ActionPtr clone() const override;
};

class Hide : public Action {
  public:
    static ActionPtr create();
    Hide() : Action(0) {}
    void update(float t) override;
    ActionPtr clone() const override;
};

class CallFunc : public Action {
  public:
    static ActionPtr create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    void update(float t) override;
    ActionPtr clone() const override;

  private:
    std::function<void()> fn_;
};

// Runs its actions one after another; time left over by one goes to the next in the same frame.
class Sequence : public Action {
  public:
    static ActionPtr create(std::initializer_list<ActionPtr> actions);
    static ActionPtr create(std::vector<ActionPtr> actions);
    explicit Sequence(std::vector<ActionPtr> actions);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    ActionPtr clone() const override;

  private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
};

// Restarts its action whenever it finishes, until stopped.
class RepeatForever : public Action {
  public:
    static ActionPtr create(ActionPtr action);
    explicit RepeatForever(ActionPtr action) : Action(forever), inner_(std::move(action)) {}
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    ActionPtr clone() const override;

  private:
    ActionPtr inner_;
};

// Time curves wrapped around a timed action.
class EaseAction : public Action {
  public:
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The curve: maps progress 0..1 to eased progress (0 -> 0, 1 -> 1).
    virtual float ease(float t) const = 0;

  protected:
    explicit EaseAction(ActionPtr inner);
    ActionPtr inner_;
};

// Overshoots the end a little and settles back.
class EaseBackOut : public EaseAction {
  public:
    static ActionPtr create(ActionPtr inner);
    explicit EaseBackOut(ActionPtr inner) : EaseAction(std::move(inner)) {}
    float ease(float t) const override;
    ActionPtr clone() const override;
};

// Pulls back a little at the start and overshoots a little at the end.
class EaseBackInOut : public EaseAction {
  public:
    static ActionPtr create(ActionPtr inner);
    explicit EaseBackInOut(ActionPtr inner) : EaseAction(std::move(inner)) {}
    float ease(float t) const override;
    ActionPtr clone() const override;
};

// Frame animation of a Sprite: shows each picture for `delay` seconds in turn (the last one stays
// until the end). Pictures are loaded through the texture cache when the action is created.
// Loop it with RepeatForever.
class Animate : public Action {
  public:
    static ActionPtr create(std::vector<std::string> frames, float delay);
    Animate(std::vector<std::string> frames, float delay);
    void start(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;
    const std::vector<std::string>& frames() const { return frames_; }

  private:
    std::vector<std::string> frames_;
    std::vector<TexturePtr> textures_;
    float delay_;
    int shown_ = -1;
};

}  // namespace engine
