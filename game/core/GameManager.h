#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"
#include "game/core/RunStatistics.h"

namespace game {

class GameOptions;
class JsonConverter;
class SoundManager;
class InputManager;
class PlayerManager;
class IncrementalManager;
class LevelManager;
class VibrationsManager;
class RewardManager;
class PoolManager;
class Confetti;
class UIManager;
class PathManager;
class CameraManager;
class RemoteConfigManager;
class DebuggingManager;
class AreaManager;
class PassengerSpawnerManager;
class TutorialHandler;
class ClickerManager;

// The hub of the game scene. It references every manager placed in the scene, applies
// the engine settings, initialises the managers in their fixed order, and carries the
// events through which the subsystems tell each other what happened. It keeps no game
// state of its own.
class GameManager : public CustomBehaviour {
public:
    // --- managers, placed in the scene and wired by whoever builds it
    engine::Ref<game::GameOptions> GameOptions;
    engine::Ref<game::JsonConverter> JsonConverter;
    engine::Ref<game::SoundManager> SoundManager;
    engine::Ref<game::InputManager> InputManager;
    engine::Ref<game::PlayerManager> PlayerManager;
    engine::Ref<game::IncrementalManager> IncrementalManager;
    engine::Ref<game::LevelManager> LevelManager;
    engine::Ref<game::VibrationsManager> VibrationsManager;
    engine::Ref<game::RewardManager> RewardManager;
    engine::Ref<game::PoolManager> PoolManager;
    engine::Ref<game::Confetti> Confetti;
    engine::Ref<game::UIManager> UIManager;
    engine::Ref<game::PathManager> PathManager;
    engine::Ref<game::CameraManager> CameraManager;
    engine::Ref<game::RemoteConfigManager> RemoteConfigManager;
    engine::Ref<game::DebuggingManager> DebuggingManager;
    engine::Ref<game::AreaManager> AreaManager;
    engine::Ref<game::PassengerSpawnerManager> PassengerSpawnerManager;
    engine::Ref<game::TutorialHandler> TutorialHandler;
    engine::Ref<game::ClickerManager> ClickerManager;

    // --- what happened on the track in this scene
    RunStatistics Statistics;

    // --- life-cycle events; handlers run in subscription order
    engine::Event<> OnStartGame;
    engine::Event<> OnCountdownFinished;
    engine::Event<> OnGameFinished;
    engine::Event<> OnRestartGame;
    engine::Event<> OnResumeGame;
    engine::Event<> OnResetToMainMenu;
    engine::Event<> OnLevelCompleted;
    engine::Event<> OnLevelFailed;
    engine::Event<float> OnTargetPressed;        // the tap's reward multiplier
    engine::Event<GameMode> OnGameModeChanged;   // the new mode

    void StartGame() { OnStartGame.Raise(); }
    void CountdownFinished() { OnCountdownFinished.Raise(); }
    void GameFinished() { OnGameFinished.Raise(); }
    void RestartGame() { OnRestartGame.Raise(); }
    void ResumeGame() { OnResumeGame.Raise(); }
    void ResetToMainMenu() { OnResetToMainMenu.Raise(); }
    void LevelCompleted() { OnLevelCompleted.Raise(); }
    void LevelFailed() { OnLevelFailed.Raise(); }
    void TargetPressed(float multiplier) { OnTargetPressed.Raise(multiplier); }
    void GameModeChanged(GameMode gameType) { OnGameModeChanged.Raise(gameType); }

    // Start-up of the game scene, run once by whoever builds it after every manager is
    // placed and wired: applies the engine settings, then initialises the managers in
    // their start-up order. A second call does nothing.
    void Startup();
    bool HasStarted() const { return mStarted; }

    // Frame rate and screen sleep the game runs with, and how the crowd of its scene's
    // navigation steers (avoidance horizon, path budget).
    void ApplyEngineSettings();

    // The placed managers in start-up order; references left empty are not listed.
    std::vector<engine::Ref<CustomBehaviour>> ManagersInStartupOrder() const;

    // Calls Initialize(*this) on each manager in the given order, skipping empty
    // references (also one destroyed by an earlier manager's initialisation).
    void InitializeManagers(const std::vector<engine::Ref<CustomBehaviour>>& managers);

private:
    bool mStarted = false;
};

} // namespace game
