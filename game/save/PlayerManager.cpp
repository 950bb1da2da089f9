/*
 * Reads and changes the player's saved progress, and passes level events on to the runner
 * character. Getters look the record up on each call and fall back to a fixed value without one.
 * Setters edit it inside SavedRecord::Change, which saves before it returns, so each setter call
 * costs one save. Initialize must run first, because it finds the store and makes the
 * subscriptions. The game mode and the passenger count live in this object alone and change
 * without a save.
 */
#include "game/save/PlayerManager.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/runner/Player.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"

namespace game {

void PlayerManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (!mRecord.Keep(gameManager))
        engine::Log::Error("PlayerManager: the scene has no JsonConverter; the player record cannot be read or saved");

    // Dropping the earlier subscriptions first keeps a repeated Initialize from handling each
    // event twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { OnLevelFailed(); });
    mSubscriptions += gameManager.OnGameFinished.Subscribe([this] { OnGameFinished(); });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { OnResetToMainMenu(); });
    // RewardManager reads CurrentGameMode in its own handler of this event, so this subscription
    // has to come before that one.
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode type) { OnGameModeChanged(type); });
    if (game::IncrementalManager* upgrades = gameManager.IncrementalManager.Get()) {
        mSubscriptions += upgrades->OnMergePurchased.Subscribe([this](int cost) { OnMergePurchased(cost); });
        mSubscriptions += upgrades->OnIncrementalPurchased.Subscribe(
            [this](IncrementalTypes type, int cost) { OnIncrementalPurchased(type, cost); });
    }
}

game::PlayerData* PlayerManager::Record() const { return mRecord.Get(); }

// --- balance

float PlayerManager::GetTotalCoinCount() const {
    const game::PlayerData* record = Record();
    return record ? record->CoinCount : 0.0f;
}

// Without a record the balance counts as 0, so only a cost of 0 or less passes. A NaN cost
// compares false and is refused.
bool PlayerManager::CanPurchase(float cost) const { return cost <= GetTotalCoinCount(); }

// The record is changed and saved before the event is raised, so a listener that calls
// GetTotalCoinCount sees the new balance.
void PlayerManager::CoinCountUpdated(float coinCount) {
    UpdateCoinCountData(coinCount);
    OnCoinCountChanged.Raise(coinCount);
}

void PlayerManager::UpdateCoinCountData(float collectedCoin) {
    mRecord.Change([&](game::PlayerData& record) {
        // With a balance of 50, adding -80 leaves 0 and adding 30 leaves 80.
        record.CoinCount = Saturating::AddMoney(record.CoinCount, collectedCoin);
    });
}

// --- level and selections

int PlayerManager::GetLevelNumber() const {
    const game::PlayerData* record = Record();
    // Clamped on reading too, because the record can be edited without going through this class: a
    // stored 0 is returned as 1, while the record itself stays as it is.
    return record ? PlayerData::ClampLevelNumber(record->LevelNumber) : PlayerData::MinLevelNumber;
}

void PlayerManager::UpdateLevelData() {
    mRecord.Change([&](game::PlayerData& record) {
        // The last level number is kept: there is no level after it, and the game goes on
        // replaying the designed levels at random.
        record.LevelNumber = PlayerData::ClampLevelNumber(Saturating::Add(record.LevelNumber, 1));
    });
}

void PlayerManager::SetLevelData(int levelNumber) {
    mRecord.Change([&](game::PlayerData& record) {
        record.LevelNumber = PlayerData::ClampLevelNumber(levelNumber);
    });
}

int PlayerManager::GetSelectedLevelNumber() const {
    const game::PlayerData* record = Record();
    return record ? record->SelectedLevelNumber : 0;
}

void PlayerManager::UpdateSelectedLevelNumber(int number) {
    mRecord.Change([&](game::PlayerData& record) {
        record.SelectedLevelNumber = number;
    });
}

std::string PlayerManager::GetName() const {
    const game::PlayerData* record = Record();
    // The fallback is only returned, never written, so an unnamed record stays empty.
    return record && !record->Name.empty() ? record->Name : "Player";
}

void PlayerManager::UpdateNameData(std::string name) {
    mRecord.Change([&](game::PlayerData& record) {
        record.Name = std::move(name);
    });
}

int PlayerManager::GetSelectedPlayerId() const {
    const game::PlayerData* record = Record();
    return record ? record->SelectedPlayerId : 0;
}

void PlayerManager::UpdateSelectedPlayerId(int id) {
    mRecord.Change([&](game::PlayerData& record) {
        record.SelectedPlayerId = id;
    });
}

// --- collected passengers

void PlayerManager::PassengerCountChanged(int count) {
    CurrentCollectedPassengerCount = Saturating::Add(CurrentCollectedPassengerCount, count);
    OnPassengerCountChanged.Raise(count);
}

// --- event handlers

void PlayerManager::OnStartGame() {
    // The mode must already be Runner when the start event arrives; in any other mode the
    // character is not started.
    if (CurrentGameMode == GameMode::Runner)
        if (game::Player* player = CurrentPlayer.Get()) player->StartGame();
    // Assigned directly because PassengerCountChanged only adds to the count and could not clear
    // it.
    CurrentCollectedPassengerCount = 0;
    PassengerCountChanged(0); // listeners redraw the zero
}

void PlayerManager::OnLevelCompleted() {
    if (game::Player* player = CurrentPlayer.Get()) player->Win();
}

void PlayerManager::OnLevelFailed() {
    if (game::Player* player = CurrentPlayer.Get()) player->Die();
}

void PlayerManager::OnGameFinished() {}

void PlayerManager::OnResetToMainMenu() {}

void PlayerManager::OnGameModeChanged(GameMode type) { CurrentGameMode = type; }

// Subtracting the cost here as well would charge the purchase twice.
void PlayerManager::OnMergePurchased(int /*cost*/) {
    // The upgrade manager takes the coins itself.
    engine::Log::Debug("Decrease coin");
}

void PlayerManager::OnIncrementalPurchased(IncrementalTypes /*type*/, int /*cost*/) {}

} // namespace game
