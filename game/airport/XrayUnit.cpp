/*
 * Adds the x-ray lane's own behaviour to the passenger cycle that Unit runs. On arrival the
 * passenger's bag is hidden and a pooled one travels between the two luggage points; on exit the
 * passenger gets its bag back, a new passenger is requested and the lamp pulses. The area's
 * current interaction speed is a duration in seconds, shared by the service, the bag's ride and
 * the belt, so a change there affects all three.
 */
#include "game/airport/XrayUnit.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureScroller.h"
#include "engine/tween/Tweens.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/RelatedUnit.h"
#include "game/airport/WaitingArea.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/save/JsonConverter.h"

namespace game {

namespace {
constexpr float LampPulseScale = 0.2f;
constexpr float LampRestScale = 0.16f;
constexpr float LampPulseDuration = 0.2f;
} // namespace

void XrayUnit::Initialize(game::GameManager& gameManager) {
    Unit::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
    mMpbLight = engine::MaterialPropertyBlock{};
    mMpbDark = engine::MaterialPropertyBlock{};
    mMpbPalette = engine::MaterialPropertyBlock{};
    mBeltScroller = engine::TextureScroller::Of(Movable1Mesh.Get());
}

void XrayUnit::Unlocked() {
    Unit::Unlocked();
    if (game::GameManager* hub = GameManager())
        if (JsonConverter* store = hub->JsonConverter.Get()) store->SetFirstXRayUnlocked();
    if (game::RelatedUnit* companion = RelatedUnit.Get()) companion->SetUnitState(UnitState::Unlocked);
    // A lane needs more people waiting to stay busy, so each unlock that gets here enlarges the
    // area's waiting zone.
    RaiseWaitingAreaLimit(Constants::XRAY_UNIT_CAPACITY_INCREASE);
}

void XrayUnit::OnIdleIncrementalPurchased(IdleIncrementalTypes type, int /*cost*/) {
    if (type == IdleIncrementalTypes::Xray) Upgrade();
}

bool XrayUnit::IsNextAreaAvaliable() const { return NextAreaHasRoom(); }

// The level of the idle upgrade counts here, not the lane's own: level 3 pays 1.0 + 0.2 * 2 = 1.4.
float XrayUnit::GetMoney() const { return MoneyForUpgrade(IdleIncrementalTypes::Xray); }

// Without an area the result is 0, which Update takes as a reason to leave the belt still.
float XrayUnit::GetPassengerInteractionSpeed() const {
    const Area* area = mParent.Get();
    return area ? area->GetCurrentInteractionSpeed() : 0.0f;
}

void XrayUnit::PassengerArrived(game::Passenger& passenger) {
    Unit::PassengerArrived(passenger);
    // Tested after the base call, because the passenger may have returned to the pool by then.
    if (passenger.Despawned || !passenger.HasLuggage) return;

    // The bag rides through the scanner while its owner walks through the gate.
    passenger.SetLuggageState(false);
    PoolManager* pool = mPoolManager.Get();
    const engine::Transform* from = LuggageEnterPoint.Get();
    const engine::Transform* to = LuggageExitPoint.Get();
    const Area* area = mParent.Get();
    // Giving up here loses only the moving bag: the passenger's own one is already hidden and
    // comes back in PassengerExited.
    if (!pool || !from || !to || !area) return;
    PoolObject* bag = pool->SpawnItem<PoolObject>(ObjectTypes::Luggage, from->Position(), &pool->Transform(), true);
    if (!bag) return;
    bag->Transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
    // The tween finishes later, when the bag or the pool may be gone, so the callback holds Refs
    // and looks the pool up again instead of keeping raw pointers.
    engine::Ref<PoolObject> bagRef(bag);
    engine::Ref<PoolManager> poolRef(pool);
    engine::Tweens::Move(bag->Transform(), to->Position(), area->GetCurrentInteractionSpeed())
        .SetEase(engine::Ease::Linear)
        .OnComplete([bagRef, poolRef] {
            if (PoolManager* p = poolRef.Get()) p->DeSpawnItem(bagRef);
        });
}

void XrayUnit::PassengerExited(game::Passenger& passenger) {
    Unit::PassengerExited(passenger);
    if (passenger.Despawned) return;
    // Each passenger that leaves the lane is replaced by one new arrival, which keeps the flow
    // going.
    if (game::GameManager* hub = GameManager())
        if (PassengerSpawnerManager* spawner = hub->PassengerSpawnerManager.Get()) spawner->SpawnPassengerByCount(1);
    SwitchLights();
    // HasLuggage tells whether the passenger owns a bag, so it must still hold after the arrival
    // hid it.
    if (passenger.HasLuggage) passenger.SetLuggageState(true);
}

void XrayUnit::SwitchLights() {
    SetLightColor(LampGreen);
    engine::MeshRenderer* lamp = Light.Get();
    if (!lamp) return;
    engine::Transform& t = lamp->GetTransform();
    // A pulse still running from the previous passenger would turn the lamp red in the middle of
    // this one.
    mLightSequence.Kill();
    engine::Ref<XrayUnit> self(this);
    engine::Ref<engine::Transform> lampTransform(&t);
    mLightSequence = engine::Tweens::Sequence();
    // Two yoyo loops of 0.2 s grow the lamp and shrink it back, so red returns after 0.4 s. The
    // callback also sets the rest scale outright, because a pulse that began from a half-finished
    // one would return to that in-between size.
    mLightSequence
        .Append(engine::Tweens::Scale(t, LampPulseScale, LampPulseDuration)
                    .SetEase(engine::Ease::InOutBack)
                    .SetLoops(2, engine::LoopType::Yoyo))
        .AppendCallback([self, lampTransform] {
            if (XrayUnit* unit = self.Get()) unit->SetLightColor(LampRed);
            if (engine::Transform* lt = lampTransform.Get()) lt->SetLocalScale(glm::vec3(LampRestScale));
        });
}

// The colour is recorded even when there is no lamp mesh, so LampColor and LampIsGreen still
// follow the passengers.
void XrayUnit::SetLightColor(const glm::vec4& color) {
    mLampColor = color;
    mMpbLight.SetColor(engine::Material::BaseColor, color);
    if (engine::MeshRenderer* lamp = Light.Get()) lamp->SetPropertyBlock(mMpbLight);
}

glm::vec2 XrayUnit::BeltOffset() const {
    const engine::TextureScroller* scroller = mBeltScroller.Get();
    return scroller ? scroller->Offset() : glm::vec2(0.0f);
}

void XrayUnit::Update() {
    if (GetUnitState() != UnitState::Unlocked) return;
    const Area* area = mParent.Get();
    // Divisor of the scroll speed, hence the check for zero below. With a base time of 2 s and a
    // current one of 1 s, the default 0.5 becomes 0.5 * 2 / 1 = 1 texture unit per second.
    const float duration = GetPassengerInteractionSpeed();
    if (!area || duration <= 0.0f) return;
    // The belt runs faster as the service gets shorter.
    if (engine::TextureScroller* belt = mBeltScroller.Get())
        belt->Scroll({0.0f, BasePaletMoveSpeed * area->BasePassengerInteractionSpeed / duration * engine::Time::DeltaTime()});
}

} // namespace game
