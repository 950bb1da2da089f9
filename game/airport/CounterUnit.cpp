/*
 * Runs a check-in desk's visible side: the screen flash, the bag's ride along the belt and the
 * scrolling belt texture. Initialize turns the waypoints into fixed positions, which
 * PassengerExited later uses to spawn a pooled bag and send it along the path. Both the ride and
 * the scrolling follow the area's current service duration, so a shorter service makes both
 * faster. The bag goes back to the pool when its path completes.
 */
#include "game/airport/CounterUnit.h"

#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureScroller.h"
#include "engine/tween/Tweens.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/WaitingArea.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"

namespace game {

namespace {
constexpr float ScreenFlashSeconds = 0.5f;
constexpr float BeltDurationFactor = 7.0f; // the bag's ride takes this many services
} // namespace

void CounterUnit::Initialize(game::GameManager& gameManager) {
    Unit::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
    // Cleared first so that a repeated Initialize does not append the positions twice. Empty
    // waypoints are skipped, and waypoints moved later do not change the belt.
    mWaypointPosses.clear();
    for (const auto& ref : Waypoints)
        if (const engine::Transform* t = ref.Get()) mWaypointPosses.push_back(t->Position());
    // A bag rides from the first waypoint through the others (or stays on the only one).
    mBeltPath.assign(mWaypointPosses.begin() + (mWaypointPosses.size() > 1 ? 1 : 0), mWaypointPosses.end());
    mBeltScroller = engine::TextureScroller::Of(Movable1Mesh.Get());
    SetScreenColor(Color1);
}

void CounterUnit::Unlocked() {
    Unit::Unlocked();
    RaiseWaitingAreaLimit(Constants::COUNTER_UNIT_CAPACITY_INCREASE);
}

void CounterUnit::OnIdleIncrementalPurchased(IdleIncrementalTypes type, int /*cost*/) {
    if (type == IdleIncrementalTypes::Ticketing) Upgrade();
}

bool CounterUnit::IsNextAreaAvaliable() const { return NextAreaHasRoom(); }

float CounterUnit::GetMoney() const { return MoneyForUpgrade(IdleIncrementalTypes::Ticketing); }

void CounterUnit::PassengerExited(game::Passenger& passenger) {
    Unit::PassengerExited(passenger);
    // Checked after the base handling: a passenger that is back in the pool by now must not have
    // its bag or radius changed.
    if (passenger.Despawned) return;
    UpdateScreenImageColor();

    if (passenger.HasLuggage) {
        // The bag is checked in: it leaves along the belt and the passenger walks on
        // without it (HasLuggage keeps what was drawn; the bag stays hidden from now on).
        passenger.SetLuggageState(false);
        PoolManager* pool = mPoolManager.Get();
        const Area* area = mParent.Get();
        if (pool && area && !mWaypointPosses.empty()) {
            if (PoolObject* bag =
                    pool->SpawnItem<PoolObject>(ObjectTypes::Luggage, mWaypointPosses.front(), &pool->Transform(), true)) {
                engine::Transform& t = bag->Transform();
                t.SetEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
                // The callbacks can run after the bag or the pool is gone, so they hold references
                // that are tested at each use instead of the raw pointers.
                engine::Ref<PoolObject> bagRef(bag);
                engine::Ref<PoolManager> poolRef(pool);
                // Lives outside the callback because the lambda's own captures are const; each
                // update writes the bag's position here for the next one to measure from.
                auto last = std::allocate_shared<glm::vec3>(engine::RecycledAllocator<glm::vec3>{}, t.Position());
                // With a service duration of 2 the ride lasts 7 * 2 = 14. The value is taken when
                // the ride starts, so a later upgrade affects only later bags.
                engine::Tweens::Path(t, mBeltPath, BeltDurationFactor * area->GetCurrentInteractionSpeed())
                    .SetEase(engine::Ease::Linear)
                    .OnUpdate([bagRef, last] {
                        // Faces along the belt, its own minus-right axis kept as up.
                        PoolObject* b = bagRef.Get();
                        if (!b) return;
                        engine::Transform& bt = b->Transform();
                        const glm::vec3 step = bt.Position() - *last;
                        *last = bt.Position();
                        // Normalizing a step of almost no length would give no usable direction,
                        // so a bag that has hardly moved keeps its rotation.
                        if (glm::length(step) > 1e-5f) bt.SetRotation(engine::LookRotation(glm::normalize(step), -bt.Right()));
                    })
                    .OnComplete([bagRef, poolRef] {
                        if (PoolManager* p = poolRef.Get()) p->DeSpawnItem(bagRef);
                    });
            }
        }
    }
    // Applies to passengers who had no bag too; for them it sets the smaller radius they already
    // have.
    passenger.SetPassengerNavMeshValues(false);
}

void CounterUnit::UpdateScreenImageColor() {
    SetScreenColor(Color2);
    engine::Ref<CounterUnit> self(this);
    Invoke(ScreenFlashSeconds, [self] {
        if (CounterUnit* unit = self.Get()) unit->SetScreenColor(unit->Color1);
    });
}

void CounterUnit::SetScreenColor(const glm::vec4& color) {
    mScreenColor = color;
    if (engine::ImageQuad* screen = ScreenImage.Get()) screen->Color = color;
}

glm::vec2 CounterUnit::BeltOffset() const {
    const engine::TextureScroller* scroller = mBeltScroller.Get();
    return scroller ? scroller->Offset() : glm::vec2(0.0f);
}

void CounterUnit::Update() {
    if (GetUnitState() != UnitState::Unlocked) return;
    const Area* area = mParent.Get();
    // The duration is a divisor below, so zero or less leaves the belt where it is.
    if (!area || area->GetCurrentInteractionSpeed() <= 0.0f) return;
    // With a pallet speed of 0.5, a base duration of 4 and a current one of 2, the belt scrolls
    // 0.5 * 4 / 2 = 1 per second.
    if (engine::TextureScroller* belt = mBeltScroller.Get())
        belt->Scroll({0.0f, BasePaletMoveSpeed * area->BasePassengerInteractionSpeed /
                                area->GetCurrentInteractionSpeed() * engine::Time::DeltaTime()});
}

} // namespace game
