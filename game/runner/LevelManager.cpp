/*
 * Turns the player's level number into a slot index and switches that slot on. Start-up and each
 * return to the menu in runner mode go through ActivateCurrentLevel, which reads the number afresh
 * from the player manager. The completed and failed handlers set mCurrentLevelPassed, and past the
 * designed levels that flag decides at the next activation between drawing a new slot and reusing
 * the stored one.
 */
#include "game/runner/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/runner/Level.h"
#include "game/save/PlayerManager.h"

namespace game {

void LevelManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    game::PlayerManager* players = gameManager.PlayerManager.Get();
    CurrentLevelNumber = ActivatedLevelNumber = players ? players->GetLevelNumber() : 1;
    for (const engine::Ref<game::Level>& slot : Levels)
        if (game::Level* level = slot.Get()) level->Initialize(gameManager);
    if (InRunnerMode()) ActivateCurrentLevel();

    // Clearing first keeps a repeated Initialize from leaving each handler subscribed twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { OnResetToMainMenu(); });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { OnLevelFailed(); });
}

bool LevelManager::InRunnerMode() const {
    game::PlayerManager* players = mPlayerManager.Get();
    return players && players->CurrentGameMode == GameMode::Runner;
}

bool LevelManager::IsLastLevelPlayed() const {
    // With 10 slots, level number 10 gives 9 >= 10, false, and plays slot 9; number 11 gives 10 >=
    // 10, true. The cast keeps the comparison signed, so a number of 0 gives -1 rather than a huge
    // unsigned value.
    return CurrentLevelNumber - 1 >= static_cast<int>(Levels.size());
}

int LevelManager::SelectRandomLevel() {
    const int slot = engine::Random::Range(0, static_cast<int>(Levels.size()));
    if (game::PlayerManager* players = mPlayerManager.Get())
        players->UpdateSelectedLevelNumber(slot);
    return slot;
}

void LevelManager::ActivateCurrentLevel() {
    for (const engine::Ref<game::Level>& slot : Levels)
        if (game::Level* level = slot.Get()) level->Deactivate();

    game::PlayerManager* players = mPlayerManager.Get();
    CurrentLevelNumber = players ? players->GetLevelNumber() : 1;

    if (!IsLastLevelPlayed()) {
        ActivatedLevelNumber = CurrentLevelNumber - 1;
    } else if (mCurrentLevelPassed) {
        ActivatedLevelNumber = SelectRandomLevel();
        // The flag is used up by the draw, so the next activation without a completion takes the
        // stored slot instead of drawing again.
        mCurrentLevelPassed = false;
    } else {
        // mCurrentLevelPassed starts out false, so after a restart this branch goes back to the
        // slot stored earlier.
        ActivatedLevelNumber = players ? players->GetSelectedLevelNumber() : 0;
    }

    game::Level* level = GetActivatedLevel();
    if (!level) {
        engine::Log::Error("LevelManager: level slot " + std::to_string(ActivatedLevelNumber) + " is outside the " +
                           std::to_string(Levels.size()) + " level slots (level number " +
                           std::to_string(CurrentLevelNumber) + ")");
        return;
    }
    level->Activate();
    engine::Services::GetAnalytics().LevelStarted(CurrentLevelNumber);
}

game::Level* LevelManager::GetActivatedLevel() const {
    if (ActivatedLevelNumber < 0 || ActivatedLevelNumber >= static_cast<int>(Levels.size())) return nullptr;
    return Levels[static_cast<std::size_t>(ActivatedLevelNumber)].Get();
}

void LevelManager::OnResetToMainMenu() {
    if (InRunnerMode()) ActivateCurrentLevel();
}

void LevelManager::OnLevelCompleted() {
    mCurrentLevelPassed = true;
    engine::Services::GetAnalytics().LevelCompleted(CurrentLevelNumber);
    if (game::PlayerManager* players = mPlayerManager.Get()) players->UpdateLevelData();
}

void LevelManager::OnLevelFailed() {
    mCurrentLevelPassed = false;
    engine::Services::GetAnalytics().LevelFailed(CurrentLevelNumber);
}

} // namespace game
