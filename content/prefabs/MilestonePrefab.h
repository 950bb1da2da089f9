#pragma once
#include <string>
#include <vector>

#include "content/MilestoneData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// A milestone from its template data: the platform floor the thrown luggage lands on,
// the area blockers (the free ones inactive), the stacks beside it that take the belt's
// luggage, the target place with one spot layout per throw count, the entry and exit
// triggers (tag "Milestone"), the luggage trigger over both belts, the tier board, the
// crosshair (one picture per throw count) and the mini-game panel.
engine::GameObject& BuildMilestone(engine::Scene& scene, const MilestoneTemplateData& data);

// Registers every milestone template of the set under its name; returns the names.
std::vector<std::string> RegisterMilestoneTemplates(engine::Scene& scene, const MilestoneSetData& data);

// A placeholder milestone at world z `z` under `parent`: replaced by a drawn template
// when the layout is set up.
engine::GameObject& BuildMilestonePlaceholder(engine::Scene& scene, float z, engine::Transform* parent);

} // namespace content
