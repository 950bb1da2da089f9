#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// Name of the template of a stand's luggage stack.
inline constexpr const char* LuggageGroupTemplateName = "LuggageGroup";

// A luggage stack: its base plate (the group's renderer) and the holder on it.
engine::GameObject& BuildLuggageGroup(engine::Scene& scene);

// A luggage stand beside the track, turned to face the runner: the counter with its
// luggage counter label and ticket pipe, the queue of passengers (each with two figures
// that can push) and the trigger that tickets and the runner hit. The conveyor belt runs
// beside it at x = +-4.2: a strip with the stand's two belt points.
engine::GameObject& BuildLuggageStand(engine::Scene& scene, const LevelStandData& data, engine::Transform* parent);

} // namespace content
