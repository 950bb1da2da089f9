#include "content/GameScene.h"

#include "content/GameData.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace content {

namespace {
// A manager lives on its own object under the GameManager, named after its class.
template <class T>
T& AddManager(engine::GameObject& root, const char* name) {
    auto& go = root.GetScene().CreateGameObject(name, &root.GetTransform());
    return go.AddComponent<T>();
}
} // namespace

GameSceneResult BuildGameScene(engine::Scene& scene) {
    GameSceneResult result;

    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.Tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();

    auto& root = scene.CreateGameObject("GameManager");
    auto& gameManager = root.AddComponent<game::GameManager>();

    gameManager.JsonConverter = &AddManager<game::JsonConverter>(root, "JsonConverter");

    // Economy and pool: the managers and their designed data from game.json.
    GameDataResult gameData = LoadGameData(GameDataPath());
    if (!gameData.Ok) {
        result.Error = gameData.Error;
        return result;
    }
    auto& pool = AddManager<game::PoolManager>(root, "PoolManager");
    pool.PoolPrefabs = gameData.Data.PoolPrefabs;
    gameManager.PoolManager = &pool;
    auto& player = AddManager<game::PlayerManager>(root, "PlayerManager");
    player.CurrentGameMode = gameData.Data.StartGameMode;
    gameManager.PlayerManager = &player;
    auto& upgrades = AddManager<game::IncrementalManager>(root, "IncrementalManager");
    upgrades.IncrementalDataList = gameData.Data.IncrementalDataList;
    upgrades.IdleIncrementalDataList = gameData.Data.IdleIncrementalDataList;
    upgrades.IncrementalMergeData = gameData.Data.IncrementalMergeData;
    gameManager.IncrementalManager = &upgrades;
    auto& rewards = AddManager<game::RewardManager>(root, "RewardManager");
    rewards.FinalPassengerCount = gameData.Data.FinalPassengerCount;
    gameManager.RewardManager = &rewards;

    gameManager.Startup();
    result.Ok = true;
    result.GameManager = &gameManager;
    return result;
}

} // namespace content
