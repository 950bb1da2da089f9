#pragma once
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine
namespace game {
class LevelManager;
}

namespace content {

// Name of the layout template of level slot `slotIndex` (0-based): "Level_01", ...
std::string LevelTemplateName(int slotIndex);

// One level layout from its data: the root carries the LevelPrefab with its references
// wired; under it the track floor, the runner character and the finish line. The
// finish line is initialised with the scene's game manager, when there is one.
engine::GameObject& BuildLevelLayout(engine::Scene& scene, const LevelData& level, const RunnerData& runner);

// Registers the layout template of every level of the set, in play order, and the
// pooled ticket's template. Returns the layout template names, slot by slot.
std::vector<std::string> RegisterRunnerTemplates(engine::Scene& scene, const LevelSet& levels);

// The level manager's slots, in play order: one inactive "Level N" object under the
// manager's object per layout template, each slot listed in Levels.
void AddLevelSlots(game::LevelManager& levelManager, const std::vector<std::string>& layoutTemplates);

} // namespace content
