#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"
#include "game/core/Saturating.h"

namespace engine {
class Transform;
}

namespace game {

class UIManager;

class ActivePassengerCounter;
class Passenger;
class WaitingArea;

// Brings passengers into the idle airport from the pool and counts them. The passengers
// that runner levels bring enter one per frame while the x-ray zone has room; once they
// are used up an extra one comes every cooldown (real time, from the remote
// configuration). Nothing spawns until the game has been started in idle mode or has
// switched to it.
class PassengerSpawnerManager : public CustomBehaviour {
public:
    engine::Ref<game::WaitingArea> RelatedWaitingArea;   // the x-ray area's zone
    engine::Ref<engine::Transform> PassengerSpawnPoint;
    // The HUD's counter label; the spawner keeps it up to date.
    engine::Ref<game::ActivePassengerCounter> ActivePassengerCounter;
    int RemainingPassenger = 0;   // still to come
    int PassengerInAirport = 0;   // spawned and not yet returned
    bool isIdleGameStarted = false;
    std::vector<engine::Ref<Passenger>> ActivePassengers;

    // Stores the hub, subscribes to the start and mode events and adds the reward
    // manager's final passenger count to the passengers still to come.
    void Initialize(game::GameManager& gameManager) override;

    void PassengerSpawned(game::Passenger& passenger, bool isRemaining);
    void PassengerDespawned(game::Passenger& passenger);
    int GetTotalPassengerCount() const { return Saturating::Add(RemainingPassenger, PassengerInAirport); }
    // Every active passenger back to the pool; their places in the units' queues and
    // their seats on planes are given up with them.
    void DespawnAllPassengers();
    void SpawnPassengerByCount(int) {}
    void SpawnPassengersAtCapacity(int capacity);
    // `count` more passengers for stress and speed runs: while the airport is shown (idle
    // mode) they enter at the spawn point, ExtraPassengersPerFrame a frame, whether or not
    // the game was started and whatever room the x-ray zone has, and walk the whole route
    // as every passenger does. They are not the runner's passengers (RemainingPassenger).
    void AddExtraPassengers(int count);
    int ExtraPassengersToCome() const { return mExtraPassengers; }
    // One extra passenger now, as Update brings them in; null when the airport has no
    // unit to send it to or the pool gave none.
    game::Passenger* SpawnExtraPassenger() { return SpawnNewPassenger(false); }
    static constexpr int ExtraPassengersPerFrame = 4;
    void UpdatePassengerCounterText();

    // --- totals of this run (the headless summary reads them)
    int SpawnedCount() const { return mSpawnedCount; }
    int BoardedCount() const { return mBoardedCount; }
    void PassengerBoarded() { ++mBoardedCount; }

protected:
    void Update() override;

private:
    bool mReportedNoXrayUnit = false; // the airport's fault is logged once
    void OnStartGame();
    void OnGameModeChanged(GameMode mode);
    game::Passenger* SpawnNewPassenger(bool isRemaining);
    void CalculateMoney() {}

    float mTime = 0.0f; // real time of the last timed spawn
    int mSpawnedCount = 0;
    int mBoardedCount = 0;
    int mExtraPassengers = 0; // extra passengers still to enter
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::UIManager> mUIManager;
};

} // namespace game
