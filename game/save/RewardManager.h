#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Event.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Saturating.h"

namespace game {

class PlayerManager;
class LevelManager;

// Carries results from one game mode into the other. A runner level pays in passengers,
// not coins: the passengers collected, times the level end's multiplier, go to the
// airport when the player continues to idle mode. Money the airport earns while the
// player runs is held here and paid out when the player closes the idle summary.
// Nothing here is saved; it lives for one run of the game.
class RewardManager : public CustomBehaviour {
public:
    int PassengerCount = 0;          // collected in the running runner level
    int FinalPassengerCount = 10;    // passengers the airport receives next (start value from the scene)
    float Multiplier = 1.0f;         // level-end multiplier of the last completed level
    int ServedPassengersCount = 0;   // boarded a plane while in runner mode
    float IdleMoneyCount = 0.0f;     // earned by the airport in runner mode, not yet paid

    // Stores the hub and subscribes to the start, completion and failure of a level and
    // to the changes of game mode.
    void Initialize(game::GameManager& gameManager) override;

    // The passenger count is held at the int range's ends; the held money within
    // 0 ... Saturating::MaxMoney, never NaN.
    void UpdatePassengerCount(int passengerCount) { PassengerCount = Saturating::Add(PassengerCount, passengerCount); }
    void UpdateServedPassengerCount(int value) { ServedPassengersCount += value; }
    void UpdateIdleMoneyAmount(float money) { IdleMoneyCount = Saturating::AddMoney(IdleMoneyCount, money); }

    // The idle summary was closed: pays the held money into the balance (also when it is
    // zero, so that coin labels redraw) and clears it.
    void IdleInfoPanelClosed();

    // The passengers a completed level sends to the airport: multiplier times collected,
    // to the nearest whole passenger, a half going to the even neighbour (7.5 -> 8,
    // 4.5 -> 4). The product is taken in single precision.
    static int FinalPassengers(int passengerCount, float multiplier);

private:
    void OnStartGame();
    void OnLevelCompleted();
    void OnLevelFailed();
    void OnGameModeChanged();

    void PayCoins(float amount);

    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
