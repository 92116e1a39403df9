#pragma once
// What the three tool scenes (the face spa, the hair spa, the underarm care) share: steps played
// in a fixed order, each with its own tool, and one looped tool sound per drag.
//
// A scene lists its steps in one table, a row per step, indexed by step number:
//
//     const activities::Step* HairSpa::step(int k) const {
//         static const activities::Step kSteps[] = {
//             {},                                                              // no step 0
//             activities::step(&HairSpa::lather, &HairSpa::lathered).toward(411, 784),  // move, goal
//             activities::step(&HairSpa::wrap, &HairSpa::wrapped, kTowelEnd, &HairSpa::towel_on),
//         };
//         ...
//     }
//
// A row says what one move of the tool in hand does, when the step's goal is reached, how the
// step ends (StepEnd, read by the shelf scenes) and what the scene itself adds at its end. The
// base plays the move of the step in hand and ends the step once its goal is reached. The goal is
// checked after every move, when the finger lifts, and when a change the step started comes to
// its end later (a pimple done shrinking after the finger has gone): a child who finishes the
// work and lifts the finger must never be left with a step that does not end.
//
// Help for a child who cannot read, on the scene's own clock: after a few seconds without
// progress the tool to take next pulses, and once a step a hand lays its finger on the tool and
// takes it to the row's `toward` point; a tool not ready yet shakes with a soft knock when
// touched (shake_locked). Progress (note_progress) stops them: a tool taken, a move of the tool
// in hand, a step's end.
#include "app/scene_base.h"
#include "engine/actions.h"
#include "engine/types.h"

namespace activities {

class StepScene;

// How a step ends, where steps differ (the shelf scenes' common end reads it).
struct StepEnd {
    bool stops_loop = true;          // the step had a looped sound to stop
    float particle_after = 1.0f;     // seconds until its celebration
    float park_x = 1200;             // where the tool leaves the screen (design x)
    bool probe_to_own_size = false;  // the probe, grown for the tool, goes back to its own size
};

// One row of a scene's step table.
struct Step {
    using Move = void (StepScene::*)(engine::Vec2 p);
    using Goal = bool (StepScene::*)() const;
    using Then = void (StepScene::*)();
    Move move = nullptr;  // one move of the tool in hand (p in scene coordinates)
    Goal goal = nullptr;  // the step's goal is reached; none: the step ends some other way
    StepEnd end;
    Then then = nullptr;   // what the scene adds once the common end has run
    engine::Vec2 hint_to;  // where the helping hand takes the tool (design point)

    Step toward(float x, float y) const {
        Step row = *this;
        row.hint_to = engine::Vec2(x, y);
        return row;
    }
};

// A row from a scene's own member functions.
template <class S>
Step step(void (S::*move)(engine::Vec2), bool (S::*goal)() const, StepEnd end = {},
          void (S::*then)() = nullptr) {
    Step row;
    row.move = static_cast<Step::Move>(move);
    row.goal = static_cast<Step::Goal>(goal);
    row.end = end;
    row.then = static_cast<Step::Then>(then);
    return row;
}

class StepScene : public app::GameLayer {
  public:
    // ---- the looped tool sound (one per drag, in the globals Is_Effect_Sound_Playing and
    // Effect_sound, shared by the tool scenes) ----
    // Starts `file` looped unless a tool loop is already marked as playing, whatever it is.
    void start_tool_loop(const char* file);
    // Clears the mark and stops the loop last started (harmless when none plays).
    static void stop_tool_loop();
    // Stops every playing effect, the tool loop included.
    static void stop_every_effect();

    void on_exit() override;

    // ---- help for a child who cannot read: no text, nothing in the way of play ----
    // After this long without progress the next tool pulses gently, and the first time in a
    // step a hand shows the way from the tool to where it works.
    static constexpr float kHintAfter = 5.0f;
    // Tags of the pulse and the shake, and the hand's z-order (under the settings panel).
    static constexpr int kPulseTag = 0x4171, kShakeTag = 0x5ac3, kHandZ = 999;
    // The sound of a tool that is not ready yet.
    static constexpr const char* kLockedSound = "locked_tool.mp3";

    // The node pulsing now, nullptr when none is.
    engine::Node* pulsing_tool() const { return pulsing_; }
    // The helping hand while it shows the way, nullptr otherwise.
    engine::Sprite* hint_hand() const { return hand_; }
    // Seconds without progress so far.
    float idle_seconds() const { return idle_; }

  protected:
    StepScene() = default;

    // ---- what each scene says ----
    // The row of step k, or nullptr outside the scene's steps.
    virtual const Step* step(int k) const = 0;
    // The step whose tool is in hand, 0 when none is.
    virtual int step_in_hand() const = 0;
    // The step being played, its tool in hand or not; 0 between steps and after the last.
    virtual int step_in_play() const { return step_in_hand(); }
    // Ends step k (its goal reached): the scene's kind of end, then the row's own part.
    virtual void end_step(int k, const Step& row) = 0;

    // One move of the tool in hand, then the check of its goal.
    void play_move(engine::Vec2 p);
    // Ends the step in play if its goal is reached; true when it ended.
    bool end_if_goal_reached();
    // The same check once `node` has finished its running `change`: the change runs, then the
    // check, as one action.
    void then_check_goal(engine::Node* node, engine::ActionPtr change);

    // ---- hints ----
    // The node of the tool to take next, in the step to hint (nullptr: nothing to hint).
    virtual engine::Node* hint_tool() const = 0;
    // The step whose tool hint_tool is, 0 for none.
    virtual int step_to_hint() const = 0;
    // Starts the clock; a scene calls it as it is built.
    void start_hint_clock();
    // Progress (a tool taken, a step played or ended): the pulse and the hand go, the clock
    // starts again.
    void note_progress();
    // A tool that is not ready yet answers a touch with a small shake and a soft sound.
    void shake_locked(engine::Node* tool);

    // Leaving stops the loop still marked as playing; with this set, also the last loop the
    // scene started when something else stopped it already.
    bool exit_stops_last_loop_ = false;

  private:
    void tick_hint(float dt);
    void show_hint();
    void stop_pulse();

    bool started_a_loop_ = false;
    float idle_ = 0;
    int hand_shown_in_step_ = 0;  // the step whose hand has been shown
    engine::Node* pulsing_ = nullptr;
    engine::Vec2 pulse_scale_;  // the pulsing node's own scale, given back when it stops
    engine::Sprite* hand_ = nullptr;
};

}  // namespace activities
