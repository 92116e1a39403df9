#pragma once
// The game's scene changes by class name, on the engine's registry (each scene file registers
// itself with ENGINE_REGISTER_SCENE, engine/scene_registry.h). The activity selection opens
// activities by name, and a run may start any scene by name (--scene). Link the game through the
// `game_all` target so no registration is dropped.
#include <string>
#include <vector>

#include "engine/scene.h"

namespace app {

bool has_scene(const std::string& name);
// A new scene of that class, or nullptr (logged) when no such scene is built into the game.
engine::Scene* find_scene(const std::string& name);
// Like find_scene, but a class that does not exist yet gives an empty scene carrying its name,
// so the flow still runs (launch uses this for its first scene).
engine::Scene* make_scene(const std::string& name);
std::vector<std::string> scene_names();

}  // namespace app
