#include "activities/common/StepScene.h"

#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/sprite.h"

namespace activities {

void StepScene::start_tool_loop(const char* file) {
    if (Is_Effect_Sound_Playing) return;
    Is_Effect_Sound_Playing = true;
    Effect_sound = engine::Audio::get().play_effect(file, true);
    started_a_loop_ = true;
}

void StepScene::stop_tool_loop() {
    Is_Effect_Sound_Playing = false;
    engine::Audio::get().stop_effect(Effect_sound);
}

void StepScene::stop_every_effect() {
    Is_Effect_Sound_Playing = false;
    engine::Audio::get().stop_all_effects();
}

void StepScene::on_exit() {
    // Leaving while a finger still drags a tool (the back key confirmed mid-drag) never gets the
    // touch end that stops the loop; without this it would play on over the next scene.
    if (Is_Effect_Sound_Playing || (exit_stops_last_loop_ && started_a_loop_)) stop_tool_loop();
    GameLayer::on_exit();
}

void StepScene::play_move(engine::Vec2 p) {
    const int k = step_in_hand();
    const Step* row = k ? step(k) : nullptr;
    if (!row || !row->move) return;
    note_progress();
    (this->*row->move)(p);
    end_if_goal_reached();
}

bool StepScene::end_if_goal_reached() {
    const int k = step_in_play();
    const Step* row = k ? step(k) : nullptr;
    if (!row || !row->goal || !(this->*row->goal)()) return false;
    end_step(k, *row);
    note_progress();
    return true;
}

// ---- hints ----

namespace {
// The hand's fingertip within its picture (the asset pack draws it there).
const engine::Vec2 kHandTip(30.0f / 84, 1 - 6.0f / 112);
}  // namespace

void StepScene::start_hint_clock() {
    // The scene's own clock: a headless run shows the hint at the same frame every time.
    schedule([this](float dt) { tick_hint(dt); }, 0, "hint");
}

void StepScene::tick_hint(float dt) {
    idle_ += dt;
    if (idle_ >= kHintAfter && !pulsing_ && !hand_) show_hint();
}

void StepScene::note_progress() {
    idle_ = 0;
    stop_pulse();
    if (hand_) {
        hand_->remove_from_parent();
        hand_ = nullptr;
    }
}

void StepScene::stop_pulse() {
    if (!pulsing_) return;
    pulsing_->stop_action_by_tag(kPulseTag);
    pulsing_->set_scale(pulse_scale_.x, pulse_scale_.y);
    pulsing_ = nullptr;
}

void StepScene::show_hint() {
    using namespace engine;
    Node* tool = hint_tool();
    const int k = step_to_hint();
    if (!tool || !k || !tool->parent()) return;
    // A tool that moves already (a pulse of its own, a press) keeps its motion.
    if (tool->number_of_running_actions() == 0) {
        pulsing_ = tool;
        pulse_scale_ = Vec2(tool->scale_x(), tool->scale_y());
        const float sx = pulse_scale_.x, sy = pulse_scale_.y;
        tool->run_action(
            RepeatForever::create(Sequence::create({ScaleTo::create(0.45f, sx * 1.12f, sy * 1.12f),
                                                    ScaleTo::create(0.45f, sx, sy)}))
                ->tagged(kPulseTag));
    } else {
        idle_ = 0;  // asked again a little later
    }
    const Step* row = step(k);
    if (!row || hand_shown_in_step_ == k) return;
    hand_shown_in_step_ = k;
    // The hand lays its fingertip on the tool, presses, takes it to where it works, and goes.
    const Vec2 from = convert_to_node_space(tool->parent()->convert_to_world_space(tool->position()));
    const Vec2 to = design_point(row->hint_to.x, row->hint_to.y);
    hand_ = Sprite::create("hint_hand.png");
    hand_->set_anchor_point(kHandTip);
    hand_->set_scale(scaleX, scaleY);
    hand_->set_position(from);
    hand_->set_opacity(0);
    add_child(hand_, kHandZ);
    Sprite* hand = hand_;
    hand_->run_action(
        Sequence::create({FadeIn::create(0.25f), ScaleTo::create(0.15f, scaleX * 0.85f, scaleY * 0.85f),
                          ScaleTo::create(0.15f, scaleX, scaleY), MoveTo::create(1.2f, to),
                          DelayTime::create(0.3f), FadeOut::create(0.3f), CallFunc::create([this, hand] {
                              if (hand_ == hand) hand_ = nullptr;
                              hand->remove_from_parent();
                          })}));
}

void StepScene::shake_locked(engine::Node* tool) {
    using namespace engine;
    if (!tool || tool->get_action_by_tag(kShakeTag)) return;
    Audio::get().play_effect(kLockedSound, false);
    const float r = tool->rotation();
    tool->run_action(Sequence::create({RotateTo::create(0.06f, r + 10), RotateTo::create(0.1f, r - 10),
                                       RotateTo::create(0.08f, r + 6), RotateTo::create(0.06f, r)})
                         ->tagged(kShakeTag));
}

void StepScene::then_check_goal(engine::Node* node, engine::ActionPtr change) {
    using namespace engine;
    node->run_action(Sequence::create({change, CallFunc::create([this] { end_if_goal_reached(); })}));
}

}  // namespace activities
