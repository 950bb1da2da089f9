/*
 * Feeds the airport from three sources that all end in SpawnNewPassenger: extras asked for, the
 * passengers runner levels brought, and a timed trickle after those. Update chooses the source
 * each frame, while the start and mode events open the gate isIdleGameStarted and refill
 * RemainingPassenger. The counts and the active list change in PassengerSpawned and
 * PassengerDespawned, not in SpawnNewPassenger itself. Each change there also refreshes the
 * counter label.
 */
#include "game/airport/PassengerSpawnerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/core/DefaultConfigKeys.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/Saturating.h"
#include "game/pool/PoolManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/HudPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void PassengerSpawnerManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mUIManager = gameManager.UIManager;
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode mode) { OnGameModeChanged(mode); });
    // Added to what is already there rather than assigned, and the sum stops at the integer limit
    // instead of wrapping.
    if (gameManager.RewardManager)
        RemainingPassenger = Saturating::Add(RemainingPassenger, gameManager.RewardManager->FinalPassengerCount);
}

// A start in another mode leaves the gate closed; the later switch to idle mode opens it. Nothing
// in this class closes it again.
void PassengerSpawnerManager::OnStartGame() {
    game::GameManager* hub = GameManager();
    if (hub && hub->PlayerManager && hub->PlayerManager->CurrentGameMode == GameMode::Idle) isIdleGameStarted = true;
}

void PassengerSpawnerManager::OnGameModeChanged(GameMode mode) {
    if (mode != GameMode::Idle) return;
    // Back at the airport from a runner level: the passengers it brought start arriving
    // now, not only after the next press of play in idle mode.
    isIdleGameStarted = true;
    game::GameManager* hub = GameManager();
    if (hub && hub->RewardManager)
        RemainingPassenger = Saturating::Add(RemainingPassenger, hub->RewardManager->FinalPassengerCount);
    UpdatePassengerCounterText();
}

void PassengerSpawnerManager::Update() {
    game::WaitingArea* zone = RelatedWaitingArea.Get();
    // Extras come before the isIdleGameStarted test below, so they enter without a start, but
    // still only in idle mode and with a zone set. Ten of them enter as 4, 4 and 2 over three
    // frames.
    if (zone && mExtraPassengers > 0) {
        game::GameManager* hub = GameManager();
        if (hub && hub->PlayerManager && hub->PlayerManager->CurrentGameMode == GameMode::Idle)
            for (int i = 0; i < ExtraPassengersPerFrame && mExtraPassengers > 0; ++i) {
                // Taken off before the attempt, so a failed spawn uses up its request and the
                // queue of extras still runs dry.
                --mExtraPassengers;
                SpawnNewPassenger(false);
            }
    }
    if (!zone || !isIdleGameStarted) return;

    // The runner's passengers walk in one per frame while the x-ray zone has room.
    if (zone->GetAvaliablePassengerCount() >= 1 && RemainingPassenger >= 1) SpawnNewPassenger(true);

    // Once they are used up, an extra one every cooldown of real time.
    if (zone->GetAvaliablePassengerCount() >= 1 && RemainingPassenger <= 0) {
        // The room is asked for again above because the runner's passenger of this same frame may
        // have taken the last place.
        game::GameManager* hub = GameManager();
        const float cooldown = (hub && hub->RemoteConfigManager) ? hub->RemoteConfigManager->GetIdlePassengerSpawnCooldown()
                                                                 : DefaultConfigKeys::PASSENGER_SPAWN_COOLDOWN;
        const float now = engine::Time::RealtimeSinceStartup();
        // mTime starts at 0 and only timed spawns move it. The first extra therefore comes as soon
        // as the game has run longer than the cooldown and the runner's passengers are used up.
        if (now - mTime > cooldown) {
            // Set before the spawn, so a failed attempt also waits a full cooldown instead of
            // being repeated every frame.
            mTime = now;
            SpawnNewPassenger(false);
        }
    }
}

// Finds the destination before it touches the pool, so an airport without a usable unit never
// leaves a passenger standing with nowhere to go. Room in the zone is the caller's concern; it is
// not checked here.
game::Passenger* PassengerSpawnerManager::SpawnNewPassenger(bool isRemaining) {
    game::GameManager* hub = GameManager();
    if (!hub || !hub->PoolManager || !hub->AreaManager) return nullptr;
    game::Area* xray = hub->AreaManager->GetAreaByType(AreaType::Xray);
    game::Unit* unit = xray ? xray->GetFewestPassengerUnit() : nullptr;
    if (!unit || !unit->EnterPoint) {
        // Not a playable airport: say so once rather than every frame.
        if (!mReportedNoXrayUnit)
            engine::Log::Error("PassengerSpawnerManager: the x-ray area has no unit to send passengers to");
        mReportedNoXrayUnit = true;
        return nullptr;
    }

    PoolManager& pool = *hub->PoolManager;
    // Without a spawn point the passenger starts at the manager's own position.
    const glm::vec3 at = PassengerSpawnPoint ? PassengerSpawnPoint->Position() : GetTransform().Position();
    game::Passenger* passenger = pool.SpawnItem<game::Passenger>(ObjectTypes::Passenger, at, &pool.GetTransform(), true);
    if (!passenger) return nullptr;
    // It is counted first, then given a place in the unit's queue, and only then set walking to
    // that unit's entry point.
    passenger->Spawned(isRemaining);
    unit->AddPassengerToQueue(*passenger);
    passenger->Activate(*unit->EnterPoint);
    if (game::WaitingArea* zone = RelatedWaitingArea.Get()) zone->PassengerEntered(*passenger);
    return passenger;
}

// A runner's passenger only moves from one count to the other, so the total shown stays the same:
// 5 to come and 2 inside become 4 and 3, still 7. An extra one raises it, here to 5 and 3, so 8.
void PassengerSpawnerManager::PassengerSpawned(game::Passenger& passenger, bool isRemaining) {
    if (isRemaining) --RemainingPassenger;
    ++PassengerInAirport;
    ++mSpawnedCount;
    UpdatePassengerCounterText();
    ActivePassengers.emplace_back(&passenger);
}

void PassengerSpawnerManager::PassengerDespawned(game::Passenger& passenger) {
    --PassengerInAirport;
    UpdatePassengerCounterText();
    // Compared by address; the erase keeps the order of the others.
    auto it = std::find_if(ActivePassengers.begin(), ActivePassengers.end(),
        [&](const engine::Ref<Passenger>& p) { return p.Get() == &passenger; });
    if (it != ActivePassengers.end()) ActivePassengers.erase(it);
}

// Works from the front because a return to the pool can shorten the list while the loop runs,
// which would upset an index or iterator. The size taken at the start bounds the loop even if an
// entry stays.
void PassengerSpawnerManager::DespawnAllPassengers() {
    game::GameManager* hub = GameManager();
    const std::size_t count = ActivePassengers.size();
    for (std::size_t i = 0; i < count && !ActivePassengers.empty(); ++i) {
        // A copy, not a reference into the list: the entry itself may be erased during the return.
        engine::Ref<Passenger> first = ActivePassengers.front();
        const bool returned = hub && hub->PoolManager && first && hub->PoolManager->DeSpawnItem(first);
        // A passenger that could not be returned (destroyed meanwhile) must not stay listed.
        if (!returned && !ActivePassengers.empty() && ActivePassengers.front() == first)
            ActivePassengers.erase(ActivePassengers.begin());
    }
    ActivePassengers.clear();
}

// Adds to the extras still waiting; zero and negative counts are ignored.
void PassengerSpawnerManager::AddExtraPassengers(int count) {
    if (count > 0) mExtraPassengers = Saturating::Add(mExtraPassengers, count);
}

// Spawns all of them within this call, past the zone's room and the one-per-frame pace of Update.
// Each counts as one of the runner's passengers.
void PassengerSpawnerManager::SpawnPassengersAtCapacity(int capacity) {
    for (int i = 0; i < capacity; ++i) SpawnNewPassenger(true);
}

void PassengerSpawnerManager::UpdatePassengerCounterText() {
    // The HUD's counter, reached through the UI manager; the directly wired one when the
    // scene has no HUD.
    game::ActivePassengerCounter* counter = nullptr;
    if (const game::UIManager* ui = mUIManager.Get())
        if (const auto* hud = ui->GetPanel<game::HudPanel>(Panels::Hud)) counter = hud->ActivePassengerCounter.Get();
    if (!counter) counter = ActivePassengerCounter.Get();
    if (counter) counter->UpdatePassengerCounterText(GetTotalPassengerCount());
}

} // namespace game
