#pragma once
#include "content/LevelData.h"

namespace engine {
class Scene;
class Transform;
} // namespace engine
namespace game {
class LevelPrefab;
}

namespace content {

// The track pieces of a level layout under `parent`: the gate sets under a DoorGroups
// container and the stands under a LuggageStands container (both wired into `layout`,
// which initialises them), and the towers, saws and money. No container initialises
// towers and saws, so they are initialised here with the scene's game manager.
void BuildTrackPieces(engine::Scene& scene, const LevelData& level, engine::Transform& parent, game::LevelPrefab& layout);

// The pooled templates of the track: runner luggage, the money and passenger signs, and
// the stands' luggage stack. A name the scene already has is left as it is.
void RegisterTrackTemplates(engine::Scene& scene, const RunnerData& runner);

} // namespace content
