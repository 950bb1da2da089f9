#include "game/core/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/AppSettings.h"
#include "game/camera/CameraManager.h"
#include "game/airport/AreaManager.h"
#include "game/airport/ClickerManager.h"
#include "game/core/DebuggingManager.h"
#include "game/core/GameOptions.h"
#include "game/core/RemoteConfigManager.h"
#include "game/feedback/Confetti.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/PathManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/LevelManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/tutorial/TutorialHandler.h"
#include "game/ui/UIManager.h"

namespace game {

void GameManager::ApplyEngineSettings() {
    engine::AppSettings::TargetFrameRate = 60;
    engine::AppSettings::ScreenNeverSleeps = true;
    engine::NavigationSettings& navigation = GetScene().GetSystem<engine::NavigationSystem>().Settings;
    navigation.AvoidancePredictionTime = 0.5f;
    navigation.MaxPathIterationsPerFrame = 5000;
}

void GameManager::Startup() {
    if (mStarted) return;
    mStarted = true;
    ApplyEngineSettings();
    InitializeManagers(ManagersInStartupOrder());
}

// The order binds: later managers read what earlier ones set up. The remote values come
// first, the player record is loaded before the player manager reads it, the player
// manager's level and mode exist before the level manager builds a level, and the UI
// manager, next to last, ends by showing the first screen. The full order:
//   RemoteConfigManager, DebuggingManager, GameOptions, JsonConverter, InputManager,
//   SoundManager, PoolManager, PlayerManager, ClickerManager, TutorialHandler,
//   IncrementalManager, AreaManager, PathManager, LevelManager, VibrationsManager,
//   RewardManager, PassengerSpawnerManager, CameraManager, UIManager, Confetti.
// Each manager has one line below, at its place in that order.
std::vector<engine::Ref<CustomBehaviour>> GameManager::ManagersInStartupOrder() const {
    std::vector<engine::Ref<CustomBehaviour>> order;
    order.reserve(20);
    const auto place = [&order](CustomBehaviour* manager) {
        if (manager) order.push_back(manager);
    };
    place(RemoteConfigManager.Get());
    place(DebuggingManager.Get());
    place(GameOptions.Get());
    place(JsonConverter.Get());
    place(InputManager.Get());
    place(SoundManager.Get());
    place(PoolManager.Get());
    place(PlayerManager.Get());
    place(ClickerManager.Get());
    place(TutorialHandler.Get());
    place(IncrementalManager.Get());
    place(AreaManager.Get());
    place(PathManager.Get());
    place(LevelManager.Get());
    place(VibrationsManager.Get());
    place(RewardManager.Get());
    place(PassengerSpawnerManager.Get());
    place(CameraManager.Get());
    place(UIManager.Get());
    place(Confetti.Get());
    return order;
}

void GameManager::InitializeManagers(const std::vector<engine::Ref<CustomBehaviour>>& managers) {
    for (const engine::Ref<CustomBehaviour>& manager : managers)
        if (CustomBehaviour* live = manager.Get()) live->Initialize(*this);
}

} // namespace game
