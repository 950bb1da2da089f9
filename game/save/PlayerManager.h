#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/save/SavedRecord.h"
#include "game/core/Enums.h"

namespace game {

class Player;
struct PlayerData;

// The one way the game changes the coin balance, the level number and the other player
// fields of the save record; every change is saved at once. It also holds the current
// game mode and the passengers collected in the running runner level, and hands the
// life-cycle events on to the runner character.
//
// The balance and the other saved values live only in the record
// (GameManager.JsonConverter.PlayerData); this manager keeps no copy of them.
class PlayerManager : public CustomBehaviour {
public:
    engine::Ref<game::Player> CurrentPlayer;           // the runner character of the scene
    GameMode CurrentGameMode = GameMode::Idle;         // start value from the scene, then follows the hub
    engine::Event<float> OnCoinCountChanged;           // the change of the balance, not the new balance
    engine::Event<int> OnPassengerCountChanged;        // the change of the collected count
    int CurrentCollectedPassengerCount = 0;            // this runner level only; never saved

    // Stores the hub and subscribes to its events and to the upgrade manager's purchases.
    // Reads nothing from the record; the upgrade manager need only be placed, not ready.
    void Initialize(game::GameManager& gameManager) override;

    // --- balance. A caller that spends checks CanPurchase first; the balance itself stays
    // within 0 ... Saturating::MaxMoney whatever is added (a payment beyond the balance
    // leaves 0, an amount that is not a number changes nothing).
    float GetTotalCoinCount() const;
    // True when `cost` is at most the balance (equal is enough).
    bool CanPurchase(float cost) const;
    // Adds the signed amount, saves, then raises OnCoinCountChanged(coinCount).
    void CoinCountUpdated(float coinCount);
    // Adds the amount and saves; raises nothing.
    void UpdateCoinCountData(float collectedCoin);

    // --- level and selections; each setter saves at once. Level numbers stay within
    // PlayerData::MinLevelNumber ... MaxLevelNumber: a number set beyond them is held at
    // the nearest, and one level further than the last stays at the last.
    int GetLevelNumber() const;
    void UpdateLevelData();                 // one level further
    void SetLevelData(int levelNumber);
    int GetSelectedLevelNumber() const;
    void UpdateSelectedLevelNumber(int number);
    std::string GetName() const;            // "Player" while the record has no name
    void UpdateNameData(std::string name);
    int GetSelectedPlayerId() const;
    void UpdateSelectedPlayerId(int id);

    // --- collected passengers of the running level (held at the int range's ends)
    void PassengerCountChanged(int count);

private:
    void OnStartGame();
    void OnLevelFailed();
    void OnGameFinished();
    void OnLevelCompleted();
    void OnResetToMainMenu();
    void OnGameModeChanged(GameMode type);
    void OnMergePurchased(int cost);
    void OnIncrementalPurchased(IncrementalTypes type, int cost);

    // The live record; nullptr when the scene has no JSON store.
    game::PlayerData* Record() const;

    game::SavedRecord mRecord;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
