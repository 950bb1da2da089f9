/*
 * Runs one airport stage by reading and setting the states of its units. Initialize prepares the
 * units first, then opens a tier and unlocks the initial units; ResetArea locks everything and
 * builds the starting layout again. The unit lookups skip null references, and where units tie the
 * earlier one in the list wins. The service duration and the game-mode multiplier are kept as two
 * separate values: the first starts from the base value, the second is set by the mode handler.
 */
#include "game/airport/Area.h"

#include <limits>

#include "engine/core/Random.h"
#include "game/airport/AreaManager.h"
#include "game/airport/RelatedUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"

namespace game {

void Area::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mAreaManager = gameManager.AreaManager;
    mIncrementalManager = gameManager.IncrementalManager;
    mPlayerManager = gameManager.PlayerManager;
    mRemoteConfigManager = gameManager.RemoteConfigManager;

    if (game::WaitingArea* zone = WaitingArea.Get()) {
        zone->Initialize(gameManager);
        zone->SetParent(*this);
    }
    for (const engine::Ref<Unit>& ref : UnitList) {
        if (Unit* unit = ref.Get()) {
            unit->SetParent(*this);
            unit->Initialize(gameManager);
        }
    }
    CheckUnlockHierarchy();
    SetInitialUnlockUnits();

    // The duration starts again from the base value because the star factor is applied to the
    // current duration; without this line a second call would apply the factor on top of the
    // first.
    mCurrentInteractionSpeed = BasePassengerInteractionSpeed;
    UpdatePassengerInteractionSpeed();

    // The game-mode multiplier stays 1 until the first change of mode.
    if (IncrementalManager* upgrades = gameManager.IncrementalManager.Get())
        mSubscriptions += upgrades->OnIdleIncrementalStarUnlocked.Subscribe(
            [this](IdleIncrementalTypes type) { OnIdleIncrementalStarUnlocked(type); });
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode mode) { OnGameModeChanged(mode); });
}

void Area::CheckUnlockHierarchy() {
    // The last tier whose units are all unlocked; later tiers are what may open next.
    int lastComplete = -1;
    for (int i = 0; i < static_cast<int>(UnlockHierarchies.size()); ++i) {
        bool complete = true;
        for (const engine::Ref<Unit>& ref : UnlockHierarchies[i].PurchasableUnitBases) {
            const Unit* unit = ref.Get();
            if (unit && unit->GetUnitState() != UnitState::Unlocked) {
                complete = false;
                break;
            }
        }
        if (complete) lastComplete = i;
    }
    // With three tiers and only the first complete, lastComplete is 0 and tier 1 opens; with none
    // complete it is -1 and tier 0 opens. Adding before the cast keeps the index from going below
    // zero.
    const std::size_t open = static_cast<std::size_t>(lastComplete + 1);
    if (open >= UnlockHierarchies.size()) return; // every tier done
    for (const engine::Ref<Unit>& ref : UnlockHierarchies[open].PurchasableUnitBases) {
        Unit* unit = ref.Get();
        // Unlocked units are left out, as this call would otherwise take them back to purchasable.
        if (unit && unit->GetUnitState() != UnitState::Unlocked) unit->SetUnitState(UnitState::PartiallyUnlocked, true);
    }
}

void Area::SetInitialUnlockUnits() {
    for (const engine::Ref<Unit>& ref : InitialUnlockedUnitBases) {
        Unit* unit = ref.Get();
        if (unit && unit->GetUnitState() != UnitState::Unlocked) unit->SetUnitState(UnitState::Unlocked, true);
    }
}

bool Area::HasAnyUnlockedUnit() const {
    for (const engine::Ref<Unit>& ref : UnitList)
        if (const Unit* unit = ref.Get(); unit && unit->GetUnitState() == UnitState::Unlocked) return true;
    return false;
}

bool Area::HasAnyLockedUnit() const {
    for (const engine::Ref<Unit>& ref : UnitList)
        if (const Unit* unit = ref.Get(); unit && unit->GetUnitState() != UnitState::Unlocked) return true;
    return false;
}

Unit* Area::GetFirstLockedUnit() const {
    for (const engine::Ref<Unit>& ref : UnitList)
        if (Unit* unit = ref.Get(); unit && unit->GetUnitState() == UnitState::PartiallyUnlocked) return unit;
    return nullptr;
}

void Area::UnlockNext() {
    // This test also counts units still Locked, while GetFirstLockedUnit returns only a
    // PartiallyUnlocked one, so an area whose remaining units are all Locked passes here and still
    // unlocks nothing.
    if (!HasAnyLockedUnit()) return;
    if (Unit* unit = GetFirstLockedUnit()) unit->Unlock();
}

Unit* Area::GetRandomUnlockedUnit() const {
    std::vector<Unit*> unlocked;
    for (const engine::Ref<Unit>& ref : UnitList)
        if (Unit* unit = ref.Get(); unit && unit->GetUnitState() == UnitState::Unlocked) unlocked.push_back(unit);
    if (unlocked.empty()) return nullptr;
    // Range gets the size as its upper bound, so the index is valid only if that bound is
    // excluded; the empty list was handled above.
    return unlocked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unlocked.size())))];
}

Unit* Area::GetFewestPassengerUnit() const {
    Unit* best = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const engine::Ref<Unit>& ref : UnitList) {
        Unit* unit = ref.Get();
        if (!unit || unit->GetUnitState() != UnitState::Unlocked) continue;
        // The strict comparison keeps the earlier unit on a tie: queues of 3, 1 and 1 pick the
        // second unit.
        if (const int count = unit->GetPassengerQueueCount(); count < fewest) {
            fewest = count;
            best = unit;
        }
    }
    // No unit serves yet: passengers gather at the first one until it can.
    return best ? best : GetFirstUnit();
}

Unit* Area::GetFirstUnit() const {
    Unit* first = nullptr;
    for (const engine::Ref<Unit>& ref : UnitList) {
        Unit* unit = ref.Get();
        // The ID is read without a check, so every unit needs a UnitData before this runs.
        if (unit && (!first || unit->UnitData->ID < first->UnitData->ID)) first = unit;
    }
    return first;
}

Unit* Area::GetAvaliablePosFromNextArea() const {
    const AreaManager* areas = mAreaManager.Get();
    // A missing manager and a NextArea that no area has both end in nullptr, so callers must
    // handle that.
    const Area* next = areas ? areas->GetAreaByType(NextArea) : nullptr;
    if (!next) return nullptr;
    return next->HasAnyUnlockedUnit() ? next->GetFewestPassengerUnit() : next->GetFirstUnit();
}

// Passengers must be despawned before this runs, as AreaManager::ResetAirport does, because the
// queues drop only despawned ones here.
void Area::ResetArea() {
    for (const engine::Ref<Unit>& ref : UnitList) {
        Unit* unit = ref.Get();
        if (!unit) continue;
        unit->SetUnitState(UnitState::Locked, false);
        unit->UnitData->Level = 0;
        if (game::RelatedUnit* companion = unit->RelatedUnit.Get()) companion->SetUnitState(UnitState::Locked);
        // Passengers the reset sent back to the pool no longer count in the queues.
        unit->RemoveDespawnedPassengersFromQueue();
        unit->DropSelectedPassenger();
    }
    mCurrentInteractionSpeed = BasePassengerInteractionSpeed;
    if (game::WaitingArea* zone = WaitingArea.Get()) zone->ResetValues();

    if (!UnitList.empty()) {
        if (Unit* first = UnitList.front().Get()) {
            first->UnitData->Level = 1;
            first->SetUnitState(UnitState::Unlocked, false);
        }
    }
    // The initial units are unlocked before the tiers are tested, so a tier made up only of them
    // already counts as complete and the next one can open.
    SetInitialUnlockUnits();
    CheckUnlockHierarchy();
}

int Area::StarCount(IdleIncrementalTypes type) const {
    IncrementalManager* upgrades = mIncrementalManager.Get();
    const IdleIncrementalData* data = upgrades ? upgrades->GetIdleIncrementalData(type) : nullptr;
    return data ? data->StarCount : 0;
}

bool Area::IsAllStarsUnlocked(IdleIncrementalTypes type) const {
    IncrementalManager* upgrades = mIncrementalManager.Get();
    return upgrades && upgrades->IsAllStarsUnlocked(type);
}

// The mode comes from the player record and not from the argument, so the record must hold the new
// mode before the event is raised. Without a player manager the mode counts as idle.
void Area::OnGameModeChanged(GameMode /*mode*/) {
    const PlayerManager* player = mPlayerManager.Get();
    const GameMode current = player ? player->CurrentGameMode : GameMode::Idle;
    if (current == GameMode::Idle) {
        mCurrentInteractionSpeedMultiplier = 1.0f;
        return;
    }
    const RemoteConfigManager* remote = mRemoteConfigManager.Get();
    mCurrentInteractionSpeedMultiplier = remote ? remote->GetIdlePassengerSlowMultiplier() : 5.0f;
}

} // namespace game
