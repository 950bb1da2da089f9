#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"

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
    // The service endpoints game.json names (empty: none), for the app to start.
    std::string AnalyticsUrl;
    std::string RemoteConfigUrl;
};

// What a run may change about the scene data.
struct GameSceneOptions {
    std::optional<game::GameMode> StartGameMode; // replaces the start mode of game.json
    std::optional<game::GameMechanics> GameMechanic; // replaces the input mechanic of game.json
};

// Builds the game scene "scnGame": the main camera, the GameManager and one object per
// manager under it, every reference wired, then runs the GameManager's start-up.
GameSceneResult BuildGameScene(engine::Scene& scene, const GameSceneOptions& options = {});

} // namespace content
