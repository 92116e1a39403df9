#pragma once
// Small helpers shared by the menu scenes: the back key test, one-shot sound effects, the pulses
// that buttons run, opening a scene by class name and the body of create().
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

// The body of a menu node's create(): names the new node after its class, initialises it and
// hands it to the autorelease pool. A node whose init fails is released and nullptr returned.
template <class T>
T* init_created(T* node) {
    node->set_class_name(T::kClassName);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace menus
