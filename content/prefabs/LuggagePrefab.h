#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

// Name of the pooled runner luggage's template (the pool's list names it).
inline constexpr const char* RunnerLuggageTemplateName = "RunnerLuggage";

// A runner luggage piece: a kinematic body with its landing box and falling capsule, a
// small suitcase (stands and belt) and a big one (mini game) coloured by level, and the
// "+N" passenger label shown in the mini game.
engine::GameObject& BuildRunnerLuggage(engine::Scene& scene, const RunnerLuggageData& data);

} // namespace content
