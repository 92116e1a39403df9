#pragma once
// Scene classes by class name. Each scene file registers itself:
//
//     GP_REGISTER_SCENE(HelloWorld)   // at namespace scope in HelloWorld.cpp
//
// The activity selection opens activities by name, and a run may start any scene by name
// (--scene). Link the game through the `game_all` target so no registration is dropped.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace app {

using SceneFactory = std::function<engine::Scene*()>;

// Adds a factory under `name`; returns true so it can initialise a static.
bool register_scene(const std::string& name, SceneFactory factory);
bool has_scene(const std::string& name);
// A new scene of that class, or nullptr (logged) when no such scene is built into the game.
engine::Scene* find_scene(const std::string& name);
// Like find_scene, but a class that does not exist yet gives an empty scene carrying its name,
// so the flow still runs (launch uses this for its first scene).
engine::Scene* make_scene(const std::string& name);
std::vector<std::string> scene_names();

}  // namespace app

#define GP_REGISTER_SCENE(T) \
    [[maybe_unused]] static const bool gp_registered_##T = ::app::register_scene(#T, [] { return T::createScene(); });
