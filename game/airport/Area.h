#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/airport/UnlockHierarchy.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace game {

class AreaManager;
class IncrementalManager;
class PlayerManager;
class RemoteConfigManager;

class Unit;
class WaitingArea;

// One stage of a passenger's way through the airport (x-ray, counter, escalator,
// boarding). It owns its units and its waiting zone, opens its unlock tiers, picks the
// unit a passenger goes to, and holds the service duration of its units: the base value
// shortened by the stars of its idle upgrade, and the pause between passengers stretched
// while the player is in runner mode.
class Area : public CustomBehaviour {
public:
    game::AreaType AreaType = game::AreaType::Xray;
    engine::Ref<game::WaitingArea> WaitingArea;
    // The area's units. Their order is the order of the airport record; index 0 is the
    // unit a reset leaves unlocked.
    std::vector<engine::Ref<game::Unit>> UnitList;
    float BasePassengerInteractionSpeed = 1.0f; // seconds per service at a unit
    game::AreaType NextArea = game::AreaType::Counter;
    std::vector<engine::Ref<game::Unit>> InitialUnlockedUnitBases; // always unlocked
    std::vector<game::UnlockHierarchy> UnlockHierarchies;          // tiers, in order

    // Initialises the waiting zone and the units (this area as their parent), opens the
    // tiers, unlocks the initial units, computes the service duration and subscribes to
    // the stars of the idle upgrades and to game-mode changes.
    void Initialize(game::GameManager& gameManager) override;

    // --- unlock rules
    // Opens the tier after the last complete one (the first tier when none is complete):
    // its units that are not unlocked become purchasable (forced, no save).
    void CheckUnlockHierarchy();
    // Unlocks the first purchasable unit in unit order; nothing when there is none.
    void UnlockNext();
    bool HasAnyUnlockedUnit() const;
    bool HasAnyLockedUnit() const; // some unit Locked or PartiallyUnlocked
    game::Unit* GetFirstLockedUnit() const; // first PartiallyUnlocked unit in unit order

    // --- unit choice
    // A uniformly drawn unlocked unit; nullptr when none is unlocked.
    game::Unit* GetRandomUnlockedUnit() const;
    // The unlocked unit with the shortest queue (earliest among equals); with no unlocked
    // unit, the first unit (GetFirstUnit). nullptr only for an area without units.
    game::Unit* GetFewestPassengerUnit() const;
    // The unit with the lowest ID, earliest in unit order among equal IDs.
    game::Unit* GetFirstUnit() const;
    // The unit of the next area (NextArea) that a passenger leaving this area goes to.
    virtual game::Unit* GetAvaliablePosFromNextArea() const;

    // Back to the starting layout: every unit locked at level 0, base service duration,
    // the queue emptied, the first unit unlocked again, initial units and the open tier.
    void ResetArea();

    // --- service duration, seconds
    float GetCurrentInteractionSpeed() const { return mCurrentInteractionSpeed; }
    // 1 in idle mode; the remote slow-down multiplier once the game changed to runner mode.
    float GetCurrentInteractionSpeedMultiplier() const { return mCurrentInteractionSpeedMultiplier; }
    // Set directly by tests and tools; the game changes them through stars and modes.
    void SetCurrentInteractionSpeed(float seconds) { mCurrentInteractionSpeed = seconds; }
    void SetCurrentInteractionSpeedMultiplier(float multiplier) { mCurrentInteractionSpeedMultiplier = multiplier; }

    // Applies the kind's star factor to the current duration; nothing in the base.
    virtual void UpdatePassengerInteractionSpeed() {}
    // A new star of an idle upgrade; nothing in the base.
    virtual void OnIdleIncrementalStarUnlocked(IdleIncrementalTypes /*type*/) {}

protected:
    // Star count of an idle upgrade in the player record (0 when it has none), and
    // whether every star of it is unlocked.
    int StarCount(IdleIncrementalTypes type) const;
    bool IsAllStarsUnlocked(IdleIncrementalTypes type) const;

    float mCurrentInteractionSpeed = 1.0f;
    float mCurrentInteractionSpeedMultiplier = 1.0f;

private:
    void SetInitialUnlockUnits();
    void OnGameModeChanged(GameMode mode);

    engine::Subscriptions mSubscriptions;
    engine::Ref<game::AreaManager> mAreaManager;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::RemoteConfigManager> mRemoteConfigManager;
};

} // namespace game
