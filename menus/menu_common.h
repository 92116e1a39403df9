#pragma once
// Small helpers shared by the menu scenes: the back key test, one-shot sound effects, the pulses
// that buttons run, and opening a scene by class name.
#include <string>

#include "engine/action.h"
#include "engine/input.h"

namespace menus {

bool is_back_key(engine::KeyCode key);

// Every effect plays once at pitch 1, pan 0, gain 1.
void play_sound(const char* file);

// Repeat forever: scale to lo, then to hi, each over `seconds`; factors times the scale pair.
engine::ActionPtr pulse_forever(float lo, float hi, float seconds, float sx, float sy);

// Replaces the running scene with the scene registered under `class_name`. A scene that is not
// part of this build is logged (and traced as "scene_missing") and the running scene stays.
// Returns true when the replacement was started.
bool open_scene(const std::string& class_name);

}  // namespace menus
