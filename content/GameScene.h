#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}
namespace game {
class GameManager;
}

namespace content {

struct GameSceneResult {
    bool Ok = false;
    std::string Error; // one line naming the data file and field that stopped start-up
    engine::Ref<game::GameManager> GameManager;
};

// Builds the game scene "scnGame": the main camera, the GameManager and one object per
// manager under it, every reference wired, then runs the GameManager's start-up.
GameSceneResult BuildGameScene(engine::Scene& scene);

} // namespace content
