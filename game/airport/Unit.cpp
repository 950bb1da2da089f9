/*
 * Runs one service point of the airport: it keeps the unit's state, level and colours and moves
 * passengers through it. The routine CheckForNewPassenger, started last in Initialize, takes the
 * closest passenger from the area's waiting area, leads it to EnterPoint and hands it to
 * PassengerArrived; PassengerExited later earns the money and picks the next target. While
 * mSelectedPassenger is set, the routine takes no one else. Loading and unlocking both pass
 * through SetUnitState, whose force flag tells them apart. Derived units change single steps
 * through the virtual methods.
 */
#include "game/airport/Unit.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/WaitingArea.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/pool/PoolManager.h"
#include "game/runner/RewardSign.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

namespace {
constexpr float ArrivalDistance = 0.01f;   // a led passenger closer than this has arrived
constexpr float LeadInTurnRate = 5.0f;     // slerp factor per second while leading in
constexpr float StatePopDuration = 0.3f;
} // namespace

void Unit::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mVibrationsManager = gameManager.VibrationsManager;
    mAreaManager = gameManager.AreaManager;
    mPlayerManager = gameManager.PlayerManager;
    mIncrementalManager = gameManager.IncrementalManager;
    // The rest of the class dereferences UnitData without a check, so a unit without data gets a
    // default one before its state is set up.
    if (!UnitData) UnitData = std::make_shared<game::UnitData>();
    mMpb = engine::MaterialPropertyBlock{};
    // Room for the airport's usual crowd, so that the queue does not grow in play.
    PassengersOnQueue.reserve(ExpectedPassengers(gameManager));
    // Needs the managers and UnitData from above: an unlocked unit takes its colours from the area
    // manager during this call.
    InitializeState();
    if (IncrementalManager* upgrades = gameManager.IncrementalManager.Get())
        mSubscriptions += upgrades->OnIdleIncrementalPurchased.Subscribe(
            [this](IdleIncrementalTypes type, int cost) { OnIdleIncrementalPurchased(type, cost); });
    StartRoutine(CheckForNewPassenger());
}

void Unit::SetParent(game::Area& area) { mParent.Reset(&area); }

// Forced because the state passed in is the one already stored; without the flag SetUnitState
// would return at once and show nothing.
void Unit::InitializeState() { SetUnitState(UnitData->UnitState, true); }

// --- state

void Unit::SetUnitState(UnitState unitState, bool force) {
    if (unitState == UnitData->UnitState && !force) return;
    // Written before the calls below, so whatever they trigger already sees the new state.
    UnitData->UnitState = unitState;
    ActivateStateObject(unitState);
    if (unitState != UnitState::Unlocked) return;

    UpdateColorByLevel();
    Unlocked();
    // A forced call only restores a stored state, so it stops after the colours and the Unlocked()
    // hook and saves nothing.
    if (force) return;

    // An unlock during play: show it, open the next tier, keep it.
    AreaManager* areas = mAreaManager.Get();
    if (UnitData->ID != 0 && areas)
        areas->MoveIdleCameraTo(Transform().Position().z + Constants::IDLE_CAMERA_TRANSLATION_OFFSET);
    if (engine::ParticleSystem* particle = UnlockParticle.Get()) particle->Play();
    if (Area* area = mParent.Get()) area->CheckUnlockHierarchy();
    if (areas) areas->Save();
}

void Unit::ActivateStateObject(UnitState unitState) {
    for (const auto& ref : StateObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    // If the state has no object of its own, everything stays hidden after the loop above.
    PopStateObject(unitState);
}

void Unit::PopStateObject(UnitState unitState) {
    const auto index = static_cast<std::size_t>(unitState);
    if (index >= StateObjects.size()) return;
    engine::GameObject* shown = StateObjects[index].Get();
    if (!shown) return;
    shown->SetActive(true);
    engine::Transform& t = shown->GetTransform();
    // Grows from nothing to scale 1, overshooting slightly as OutBack does; the object ends at 1
    // whatever scale it had before.
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, StatePopDuration).SetEase(engine::Ease::OutBack);
}

void Unit::Unlock() {
    // A locked unit and one already unlocked both ignore the call, so repeating it cannot raise
    // the level again.
    if (UnitData->UnitState != UnitState::PartiallyUnlocked) return;
    // Raised first, so the colours and the save inside SetUnitState already include the new level.
    UnitData->Level += 1;
    SetUnitState(UnitState::Unlocked, false);
    UpdateColorByLevel();
    if (game::GameManager* hub = GameManager())
        if (AreaManager* areas = hub->AreaManager.Get()) areas->Save();
}

// Checks neither price nor state: the level rises for a locked unit too, and only the pop is kept
// for an unlocked one. UnitUpgraded runs once the new level is in place.
void Unit::Upgrade() {
    UnitData->Level += 1;
    UpdateColorByLevel();
    if (UnitData->UnitState == UnitState::Unlocked) PopStateObject(UnitState::Unlocked);
    UnitUpgraded();
    if (game::GameManager* hub = GameManager())
        if (AreaManager* areas = hub->AreaManager.Get()) areas->Save();
}

// The last price index is the top level: with 4 prices, levels 0 to 2 can upgrade and level 3
// cannot. The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
// number.
bool Unit::CanUpgrade() const { return UnitData->Level < static_cast<int>(UpgradePrices.size()) - 1; }

bool Unit::CanPurchase() const {
    const int level = UnitData->Level;
    if (level < 0 || level >= static_cast<int>(UpgradePrices.size())) return false; // no price for this level
    const PlayerManager* player = mPlayerManager.Get();
    return player && player->CanPurchase(UpgradePrices[static_cast<std::size_t>(level)]);
}

// --- colours

int Unit::ColorIndexForLevel(int level, int colorCount) {
    if (colorCount <= 1) return 0; // one colour (or none): nothing to cycle through
    // With 5 colours the divisor is 4: levels 1 to 4 give 0 to 3 and level 5 wraps to 0. Level 0
    // gives -1, which the clamp lifts to 0. A single colour would make the divisor 0, hence the
    // early return.
    const int i = (level - 1) % (colorCount - 1); // the remainder keeps the dividend's sign
    return std::clamp(i, 0, colorCount - 1);
}

void Unit::UpdateColorByLevel() {
    const AreaManager* areas = mAreaManager.Get();
    if (!areas || areas->BrightColors.empty()) return;
    // The size of the bright list sets the cycle, and the same index then picks the pale colour,
    // so the two lists have to run in step.
    const int index = ColorIndexForLevel(UnitData->Level, static_cast<int>(areas->BrightColors.size()));
    mBrightColor = areas->GetBrightColorByLevel(index);
    mPaleColor = areas->GetPaleColorByLevel(index);

    // One block serves both groups, so the bright renderers must receive it before the pale colour
    // overwrites it.
    mMpb.SetColor(engine::Material::BaseColor, mBrightColor);
    for (const auto& ref : BrightRenderers)
        if (engine::MeshRenderer* r = ref.Get()) r->SetPropertyBlock(mMpb);
    mMpb.SetColor(engine::Material::BaseColor, mPaleColor);
    for (const auto& ref : PaleRenderers)
        if (engine::MeshRenderer* r = ref.Get()) r->SetPropertyBlock(mMpb);
}

// --- queue

void Unit::AddPassengerToQueue(game::Passenger& passenger) {
    for (const auto& ref : PassengersOnQueue)
        if (ref.Get() == &passenger) return;
    PassengersOnQueue.emplace_back(&passenger);
}

void Unit::RemoveDespawnedPassengersFromQueue() {
    std::erase_if(PassengersOnQueue, [](const engine::Ref<game::Passenger>& ref) {
        const game::Passenger* p = ref.Get();
        return !p || p->Despawned;
    });
}

// Clearing the selection ends a lead-in at its next frame; the routine then pauses as usual and
// looks for someone else.
void Unit::DropSelectedPassenger() { mSelectedPassenger.Reset(); }

float Unit::PauseBetweenPassengers() const {
    const Area* area = mParent.Get();
    if (!area) return 0.0f;
    const int line = std::max(1, PassengerCountOnTheLine); // a line of 0 or less counts as 1
    // The speed acts as a duration, so a larger value means slower service: 2 seconds with a
    // multiplier of 0.5 and a line of 4 gives a pause of 0.25 seconds.
    return area->GetCurrentInteractionSpeed() * area->GetCurrentInteractionSpeedMultiplier() /
           static_cast<float>(line);
}

// --- the passenger routine

engine::Routine Unit::CheckForNewPassenger() {
    co_await engine::NextFrame{};
    for (;;) {
        // Wait until this unit serves, someone waits, the next stage has room and no one
        // is being led in.
        for (;;) {
            const Area* area = mParent.Get();
            const game::WaitingArea* zone = area ? area->WaitingArea.Get() : nullptr;
            if (UnitData->UnitState == UnitState::Unlocked && zone && !zone->PassengersEntered.empty() &&
                EnterPoint.Get() && IsNextAreaAvaliable() && !mSelectedPassenger.Get())
                break;
            co_await engine::NextFrame{};
        }

        // The wait above checked the area, its waiting area and EnterPoint without suspending
        // since, so they are used here unchecked.
        game::WaitingArea* zone = mParent->WaitingArea.Get();
        game::Passenger* candidate = zone->GetClosestPassenger(*EnterPoint);
        if (!candidate || candidate->Despawned) {
            // A passenger back in the pool no longer waits here; left listed, it would stay
            // the closest one and block this unit for good.
            if (candidate) zone->RemovePassenger(*candidate);
            mSelectedPassenger.Reset();
            // Without this wait the loop could retry within the same frame and never give control
            // back while no usable candidate turns up.
            co_await engine::NextFrame{};
            continue;
        }
        mSelectedPassenger.Reset(candidate);
        // Units of one area share the waiting area, so the passenger leaves the list before
        // another unit can pick it too.
        zone->RemovePassenger(*candidate);
        InteractWithPassenger(*candidate);

        // Lead it in, straight to the entry point at its walking speed.
        for (;;) {
            // Read again every frame, because the passenger may be dropped or despawned while the
            // routine is suspended.
            game::Passenger* led = mSelectedPassenger.Get();
            const engine::Transform* enter = EnterPoint.Get();
            if (!led || led->Despawned || !enter) break;
            engine::Transform& t = led->Transform();
            const glm::vec3 target = enter->Position();
            const glm::vec3 offset = target - t.Position();
            const float distance = glm::length(offset);
            // This exit also keeps the division by distance below away from zero.
            if (distance < ArrivalDistance) break;

            const float dt = engine::Time::DeltaTime();
            const engine::NavMeshAgent* agent = led->NavMeshAgent.Get();
            const float step = (agent ? agent->Speed : 0.0f) * dt;
            // The last step lands on the target instead of passing it: at speed 3 and a frame of
            // 0.02 seconds the step is 0.06, so a passenger 0.05 away is put right on the point.
            t.SetPosition(step >= distance ? target : t.Position() + offset / distance * step);
            if (glm::vec3 flat = offset; glm::length(flat) > 1e-5f) {
                const glm::quat look = engine::LookRotation(glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
                // A frame of 0.02 seconds turns the passenger by 0.1 of the remaining angle; the
                // clamp stops frames longer than 0.2 seconds from turning it too far.
                t.SetRotation(glm::slerp(t.Rotation(), look, std::clamp(LeadInTurnRate * dt, 0.0f, 1.0f)));
            }
            co_await engine::NextFrame{};
        }
        // A passenger despawned on the way also gets here; PassengerArrived then just clears the
        // selection.
        if (game::Passenger* led = mSelectedPassenger.Get()) PassengerArrived(*led);
        else mSelectedPassenger.Reset();

        co_await engine::WaitSeconds{PauseBetweenPassengers()};
        // Puts at least one frame between two rounds, even when the pause comes out as 0.
        co_await engine::NextFrame{};
    }
}

// --- what the kinds fill in

void Unit::Unlocked() {
    VibrationsManager::PlayThrough(mVibrationsManager.Get(), engine::HapticTypes::LightImpact);
}

void Unit::PassengerArrived(game::Passenger& passenger) {
    if (passenger.Despawned) {
        mSelectedPassenger.Reset();
        return;
    }
    // The previous unit may have queued the passenger here in SetPassengerNextTarget; that entry
    // ends once it is served.
    std::erase_if(PassengersOnQueue, [&](const engine::Ref<game::Passenger>& ref) { return ref.Get() == &passenger; });
    passenger.InteractWithUnit(*this);
    mSelectedPassenger.Reset();
}

void Unit::InteractWithPassenger(game::Passenger& passenger) {
    // The routine leads the passenger in by setting its transform, so the navigation agent is
    // switched off to keep it from steering against that.
    if (engine::NavMeshAgent* agent = passenger.NavMeshAgent.Get()) agent->SetEnabled(false);
    passenger.PassengerMovingToUnit();
}

void Unit::AddPassengerToNextWaitingArea(game::Passenger& passenger) {
    const Area* area = mParent.Get();
    const AreaManager* areas = mAreaManager.Get();
    const Area* next = (area && areas) ? areas->GetAreaByType(area->NextArea) : nullptr;
    if (next)
        if (game::WaitingArea* zone = next->WaitingArea.Get()) zone->PassengerEntered(passenger);
}

void Unit::PassengerExited(game::Passenger& passenger) {
    if (passenger.Despawned) return;
    IsActive = false;
    EarnMoney();
    SetPassengerNextTarget(passenger);
}

void Unit::SetPassengerNextTarget(game::Passenger& passenger) {
    const Area* area = mParent.Get();
    Unit* next = area ? area->GetAvaliablePosFromNextArea() : nullptr;
    // Checked before queueing, so no passenger is listed at a unit it has no point to walk to.
    // Without a free unit it gets no new target here.
    if (!next || !next->EnterPoint.Get()) return;
    next->AddPassengerToQueue(passenger);
    passenger.Activate(*next->EnterPoint);
}

float Unit::GetMoney() const { return Constants::DEFAULT_MONEY_AMOUNT_PER_UNIT; }

float Unit::GetPassengerInteractionSpeed() const {
    const Area* area = mParent.Get();
    return area ? area->BasePassengerInteractionSpeed : 0.0f;
}

// The unit's kind sets the amount through GetMoney. The sign needs the pool and CoinGainT, but the
// payment depends on neither; without a player manager nothing is credited.
void Unit::EarnMoney() {
    const float money = GetMoney();
    game::GameManager* hub = GameManager();
    if (!hub) return;
    // The money sign rises over the unit.
    const engine::Transform* gain = CoinGainT.Get();
    if (PoolManager* pool = hub->PoolManager.Get(); pool && gain)
        if (auto* sign = pool->SpawnItem<RewardSign>(ObjectTypes::RewardSign, gain->Position(), &pool->GetTransform(), true))
            sign->Activate(money);
    PlayerManager* player = hub->PlayerManager.Get();
    const bool runner = player && player->CurrentGameMode == GameMode::Runner;
    if (runner) {
        // Held until the player comes back to the airport.
        if (RewardManager* rewards = hub->RewardManager.Get()) rewards->UpdateIdleMoneyAmount(money);
    } else if (player) {
        player->CoinCountUpdated(money);
    }
}

float Unit::MoneyForUpgrade(IdleIncrementalTypes type) const {
    IncrementalManager* upgrades = mIncrementalManager.Get();
    const IdleIncrementalData* data = upgrades ? upgrades->GetIdleIncrementalData(type) : nullptr;
    // Missing data counts as level 1, which pays the default amount; level 3 would add two
    // increases to it.
    const int level = data ? data->Level : 1;
    // In float, so that no stored level can overflow the step count.
    return Constants::DEFAULT_MONEY_AMOUNT_PER_UNIT +
           Constants::INCREMENTAL_MONEY_INCREASE * (static_cast<float>(level) - 1.0f);
}

bool Unit::NextAreaHasRoom() const {
    const Area* own = mParent.Get();
    const AreaManager* areas = mAreaManager.Get();
    const Area* next = own && areas ? areas->GetAreaByType(own->NextArea) : nullptr;
    const game::WaitingArea* zone = next ? next->WaitingArea.Get() : nullptr;
    // A missing area, manager or waiting area counts as no room.
    return zone && !zone->IsFull();
}

void Unit::RaiseWaitingAreaLimit(int increase) {
    // The unit with ID 0 leaves the limit unchanged; other units add their share to the waiting
    // area they have in common.
    if (UnitData->ID == 0) return;
    if (Area* area = mParent.Get())
        if (game::WaitingArea* zone = area->WaitingArea.Get()) zone->Limit = Saturating::Add(zone->Limit, increase);
}

} // namespace game
