#pragma once
#include <vector>

#include "content/MilestoneData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

inline constexpr const char* LevelEndStepTemplateName = "LevelEndStep";
inline constexpr const char* LevelEndFinishTemplateName = "LevelEndFinish";
inline constexpr const char* LevelEndTemplateName = "LevelEnd";

// Registers the level end itself (LevelEndTemplateName: the step settings of `data`, an
// empty cost list and the level-end line; a layout places it and fills in its costs) and
// the two templates it builds from: a numbered step (its floor, two "x1.3" labels
// and StandsPerStep stands, each with its limit label, ticket pipe, luggage stack and
// trigger) and the finish piece (a wall with a finish line, so a character that sank
// every stand still ends the run).
void RegisterLevelEndTemplates(engine::Scene& scene, const LevelEndTemplateData& data);

// A layout's level end: an instance of the registered level-end template at world z `z`
// under `parent` with one step per cost; nullptr when the template is not registered.
engine::GameObject* PlaceLevelEnd(engine::Scene& scene, const std::vector<int>& costs, float z, engine::Transform* parent);

engine::GameObject& BuildLevelEnd(engine::Scene& scene, const LevelEndTemplateData& data, const std::vector<int>& costs,
    float z, engine::Transform* parent);

} // namespace content
