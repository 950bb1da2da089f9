#include "content/GameScene.h"

#include "content/AirportBuilder.h"
#include "content/AirportData.h"
#include "content/GameData.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/MilestoneData.h"
#include "content/UiData.h"
#include "content/prefabs/ConfettiPrefab.h"
#include "content/prefabs/LevelEndPrefab.h"
#include "content/prefabs/MilestonePrefab.h"
#include "content/prefabs/ScreensPrefab.h"
#include "content/prefabs/TapOnTimePrefab.h"
#include "engine/ui/UIText.h"
#include "content/prefabs/DollarBillParticlePrefab.h"
#include "content/prefabs/FeedbackPrefab.h"
#include "content/prefabs/GameOptionsPrefab.h"
#include "content/prefabs/TrackPiecesPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/BlockRecycler.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMovement.h"
#include "game/levelend/DragDropController.h"
#include "game/airport/AreaManager.h"
#include "game/airport/InWorldButtonInput.h"
#include "game/airport/ClickerManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/PathManager.h"
#include "game/core/GameManager.h"
#include "game/core/CountdownController.h"
#include "game/core/DebuggingManager.h"
#include "game/core/GameOptions.h"
#include "game/core/RemoteConfigManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/LevelManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/UIManager.h"
#include "game/feedback/Confetti.h"
#include "game/tutorial/TutorialHandler.h"

namespace content {

namespace {
constexpr std::size_t SmallBlockReserve = std::size_t{2} << 20;

// A manager lives on its own object under the GameManager, named after its class.
template <class T>
T& AddManager(engine::GameObject& root, const char* name) {
    auto& go = root.GetScene().CreateGameObject(name, &root.GetTransform());
    return go.AddComponent<T>();
}
} // namespace

GameSceneResult BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    GameSceneResult result;

    // Memory for the small blocks of physics, tweens and routines, set aside while the game
    // loads: a crowd that grows or a level's first mini game in play then cuts its new blocks
    // from it instead of going to the heap in the middle of a frame. A crowd of several
    // hundred passengers takes about a quarter of it.
    engine::BlockRecycler::Shared().Reserve(SmallBlockReserve);

    // Passengers walk through each other (their crowd steering keeps them apart): their
    // triggers only ever meet waiting zones and boarding points, never one another.
    engine::Physics::IgnoreLayerCollision(scene, engine::Layers::Passenger, engine::Layers::Passenger);

    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.Tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();

    auto& root = scene.CreateGameObject("GameManager");
    auto& gameManager = root.AddComponent<game::GameManager>();

    gameManager.RemoteConfigManager = &AddManager<game::RemoteConfigManager>(root, "RemoteConfigManager");
    gameManager.DebuggingManager = &AddManager<game::DebuggingManager>(root, "DebuggingManager");
    gameManager.JsonConverter = &AddManager<game::JsonConverter>(root, "JsonConverter");

    // Economy and pool: the managers and their designed data from game.json.
    GameDataResult gameData = LoadGameData(GameDataPath());
    if (!gameData.Ok) {
        result.Error = gameData.Error;
        return result;
    }
    // Runner: the designed levels and the templates they share, from data/levels.
    LevelSetResult levels = LoadLevelSet(LevelsDirectory());
    if (!levels.Ok) {
        result.Error = levels.Error;
        return result;
    }
    // The milestone bands and templates and the level end's templates, from milestones.json.
    MilestoneDataResult milestones = LoadMilestoneData(MilestoneDataPath());
    if (!milestones.Ok) {
        result.Error = milestones.Error;
        return result;
    }
    const std::vector<std::string> milestoneTemplates = RegisterMilestoneTemplates(scene, milestones.Data);
    RegisterLevelEndTemplates(scene, milestones.Data.LevelEnd);
    const std::vector<std::string> layouts = RegisterRunnerTemplates(scene, levels.Data);
    RegisterTrackTemplates(scene, levels.Data.Runner);
    if (options.GameMechanic) gameData.Data.GameOptions.GameMechanic = *options.GameMechanic;
    gameManager.GameOptions = &BuildGameOptions(root, gameData.Data.GameOptions);
    RegisterTapOnTimeTemplates(scene, *gameManager.GameOptions);
    auto& input = AddManager<game::InputManager>(root, "InputManager");
    input.MinimumSwipeDistanceInViewportPoint = levels.Data.Runner.MinimumSwipeDistanceInViewportPoint;
    gameManager.InputManager = &input;

    auto& pool = AddManager<game::PoolManager>(root, "PoolManager");
    pool.PoolPrefabs = gameData.Data.PoolPrefabs;
    gameManager.PoolManager = &pool;
    auto& player = AddManager<game::PlayerManager>(root, "PlayerManager");
    player.CurrentGameMode = options.StartGameMode.value_or(gameData.Data.StartGameMode);
    gameManager.PlayerManager = &player;
    auto& upgrades = AddManager<game::IncrementalManager>(root, "IncrementalManager");
    upgrades.IncrementalDataList = gameData.Data.IncrementalDataList;
    upgrades.IdleIncrementalDataList = gameData.Data.IdleIncrementalDataList;
    upgrades.IncrementalMergeData = gameData.Data.IncrementalMergeData;
    gameManager.IncrementalManager = &upgrades;
    auto& levelManager = AddManager<game::LevelManager>(root, "LevelManager");
    AddLevelSlots(levelManager, layouts);
    levelManager.MilestoneValues = milestones.Data.Bands;
    levelManager.MilestonePrefabs = milestoneTemplates;
    gameManager.LevelManager = &levelManager;
    auto& rewards = AddManager<game::RewardManager>(root, "RewardManager");
    rewards.FinalPassengerCount = gameData.Data.FinalPassengerCount;
    gameManager.RewardManager = &rewards;
    BuildFeedback(root, gameManager);

    // Idle airport: the layout from airport.json, built into the scene with its managers.
    AirportDataResult airportData = LoadAirportData(AirportDataPath());
    if (!airportData.Ok) {
        result.Error = airportData.Error;
        return result;
    }
    auto& areaManager = AddManager<game::AreaManager>(root, "AreaManager");
    gameManager.AreaManager = &areaManager;
    gameManager.PathManager = &AddManager<game::PathManager>(root, "PathManager");
    auto& spawner = AddManager<game::PassengerSpawnerManager>(root, "PassengerSpawnerManager");
    gameManager.PassengerSpawnerManager = &spawner;
    BuildAirport(scene, airportData.Data, areaManager, spawner);
    // The tap boost: the pooled bill burst, the boost particles over the areas, and the
    // clicker manager with the airport following its boosts.
    RegisterDollarBillParticleTemplate(scene);
    BuildAirportClickerParticles(scene, areaManager);
    auto& clicker = AddManager<game::ClickerManager>(root, "ClickerManager");
    clicker.ConnectAirport(areaManager);
    gameManager.ClickerManager = &clicker;

    // Cameras: the runner and idle virtual cameras shown through the main camera, the
    // idle camera's drag layer, and the camera manager with its framings from game.json.
    // The idle camera outranks the runner camera whenever its object is shown, which is
    // while the game is in idle mode.
    auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
    brain.DefaultBlendTime = 0.8f;
    auto& runnerCameraObject = scene.CreateGameObject("RunnerCamera");
    auto& runnerCamera = runnerCameraObject.AddComponent<engine::VirtualCamera>();
    runnerCamera.Priority = 10;
    runnerCamera.FollowDamping = glm::vec3(0.5f);
    runnerCamera.HorizontalDamping = runnerCamera.VerticalDamping = 0.0f;
    auto& idleCameraObject = scene.CreateGameObject("IdleCamera");
    idleCameraObject.GetTransform().SetPosition(game::CameraManager::IdleCameraHome);
    idleCameraObject.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    auto& idleCamera = idleCameraObject.AddComponent<engine::VirtualCamera>();
    idleCamera.Priority = 20;
    idleCamera.FieldOfView = 60.0f;
    idleCameraObject.SetActive(player.CurrentGameMode == game::GameMode::Idle);
    // The drag layer and the pan live on an object of their own that stays active, so the
    // pan's height follows the idle camera in both modes. Its clamps span the airport
    // floor as the idle camera sees it from the entrance to the boarding gates.
    auto& idleDragObject = scene.CreateGameObject("IdleCameraMovement");
    idleDragObject.AddComponent<game::DragDropController>();
    auto& idleMovement = idleDragObject.AddComponent<game::CameraMovement>();
    idleMovement.MoveTargetObject = &idleCameraObject.GetTransform();
    idleMovement.Clamps = {game::CameraManager::IdleCameraHome.z, 40.0f};
    idleMovement.minYPos = game::CameraManager::IdleCameraHome.y;
    idleMovement.maxYPos = 22.0f;
    idleDragObject.AddComponent<game::InWorldButtonInput>(); // taps on the airport's buttons
    auto& cameraManager = AddManager<game::CameraManager>(root, "CameraManager");
    cameraManager.CurrentCameraType = game::CameraTypes::Runner;
    cameraManager.CameraOptions = gameData.Data.CameraOptions;
    cameraManager.IdleCamera = &idleCamera;
    cameraManager.SetRunnerCamera(&runnerCamera);
    gameManager.CameraManager = &cameraManager;

    // Screens: the canvas with every panel, from ui.json, and the UI manager that shows them.
    UiDataResult uiData = LoadUiData(UiDataPath());
    if (!uiData.Ok) {
        result.Error = uiData.Error;
        return result;
    }
    ScreensResult screens = BuildScreens(root, uiData.Data);
    if (!screens.Ok) {
        result.Error = screens.Error;
        return result;
    }
    gameManager.UIManager = screens.UIManager;
    if (game::CountdownController* countdown = gameManager.GameOptions->CountdownController.Get())
        countdown->CountdownText = screens.CountdownText;

    // First-time guidance hooks and the completion confetti.
    gameManager.TutorialHandler = &AddManager<game::TutorialHandler>(root, "TutorialHandler");
    auto& confetti = AddManager<game::Confetti>(root, "Confetti");
    RegisterConfettiTemplates(scene, confetti);
    PlaceConfettiSpawnPoints(confetti, cameraObject.GetTransform());
    gameManager.Confetti = &confetti;

    gameManager.Startup();
    // Every animator built so far (the pools' copies made ahead, screens and levels not yet
    // shown) binds now, so that none allocates when it first plays.
    engine::Animator::Prepare(scene);
    result.Ok = true;
    result.GameManager = &gameManager;
    result.AnalyticsUrl = gameData.Data.AnalyticsUrl;
    result.RemoteConfigUrl = gameData.Data.RemoteConfigUrl;
    return result;
}

} // namespace content
