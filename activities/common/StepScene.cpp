#include "activities/common/StepScene.h"

#include "app/game_state.h"
#include "engine/audio.h"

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
    (this->*row->move)(p);
    end_if_goal_reached();
}

bool StepScene::end_if_goal_reached() {
    const int k = step_in_play();
    const Step* row = k ? step(k) : nullptr;
    if (!row || !row->goal || !(this->*row->goal)()) return false;
    end_step(k, *row);
    return true;
}

void StepScene::then_check_goal(engine::Node* node, engine::ActionPtr change) {
    using namespace engine;
    node->run_action(Sequence::create({change, CallFunc::create([this] { end_if_goal_reached(); })}));
}

}  // namespace activities
