#include "game/save/RewardManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/save/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"

namespace game {

void RewardManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    mLevelManager = gameManager.LevelManager;
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { OnLevelFailed(); });
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode) { OnGameModeChanged(); });
}

void RewardManager::PayCoins(float amount) {
    if (game::PlayerManager* player = mPlayerManager.Get())
        player->CoinCountUpdated(amount);
    else
        engine::Log::Error("RewardManager: the scene has no PlayerManager; coins cannot be paid");
}

void RewardManager::IdleInfoPanelClosed() {
    PayCoins(IdleMoneyCount);
    IdleMoneyCount = 0.0f;
}

int RewardManager::FinalPassengers(int passengerCount, float multiplier) {
    const float product = multiplier * static_cast<float>(passengerCount);
    if (std::isnan(product)) return 0;
    const double x = product;
    double rounded = std::floor(x);
    const double fraction = x - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void RewardManager::OnStartGame() {
    game::PlayerManager* player = mPlayerManager.Get();
    if (!player || player->CurrentGameMode != GameMode::Runner) return;
    ServedPassengersCount = 0;
    PassengerCount = 0;
}

void RewardManager::OnLevelCompleted() {
    PayCoins(0.0f); // saves the record and makes coin labels redraw
    // The best passed step of the active layout's level end; a layout without one (a
    // tower or a finish line) multiplies by 1 rather than by an earlier level's value.
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    if (game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr) {
        game::LevelEnd* end = layout->LevelEnd.Get();
        Multiplier = end ? end->Multiplier : 1.0f;
    }
    FinalPassengerCount = FinalPassengers(PassengerCount, Multiplier);
}

void RewardManager::OnLevelFailed() { PayCoins(0.0f); }

// Reads the mode from the player manager, which has followed the change already (it
// subscribed first), and shows what the airport did meanwhile.
void RewardManager::OnGameModeChanged() {
    game::GameManager* hub = GameManager();
    const game::PlayerManager* player = mPlayerManager.Get();
    if (!player || player->CurrentGameMode != GameMode::Idle) return;
    if (game::UIManager* ui = hub->UIManager.Get())
        if (game::UIPanel* summary = ui->GetPanel(Panels::IdlePassengerInfo)) summary->ShowPanel();
}

} // namespace game
