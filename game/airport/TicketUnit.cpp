/*
 * Adapts the unit's passenger steps to a gate that fills a plane. The base routine asks
 * IsNextAreaAvaliable before it takes a passenger, and InteractWithPassenger then reserves the
 * seat. On exit the base class earns the money and calls SetPassengerNextTarget, which sends the
 * passenger to the plane's boarding point instead of another unit. Without a plane the gate takes
 * no one.
 */
#include "game/airport/TicketUnit.h"

#include "engine/render/ImageQuad.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerDespawner.h"
#include "game/airport/Plane.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
constexpr float ScreenFlashSeconds = 0.5f;
}

void TicketUnit::Initialize(game::GameManager& gameManager) {
    // For a gate stored as unlocked, this call already runs Unlocked(), before the plane has
    // received its gate.
    Unit::Initialize(gameManager);
    if (game::Plane* plane = Plane.Get()) {
        plane->SetParent(*this);
        plane->Initialize(gameManager);
    }
    SetScreenColor(Color1);
}

void TicketUnit::Unlocked() {
    Unit::Unlocked();
    if (engine::GameObject* info = PlaneInfoObject.Get()) info->SetActive(true);
    RaiseWaitingAreaLimit(Constants::TICKET_UNIT_CAPACITY_INCREASE);
}

void TicketUnit::OnIdleIncrementalPurchased(IdleIncrementalTypes type, int /*cost*/) {
    if (type == IdleIncrementalTypes::Boarding) Upgrade();
}

bool TicketUnit::IsNextAreaAvaliable() const {
    const game::Plane* plane = Plane.Get();
    return plane && plane->IsPlaneAvaliable();
}

float TicketUnit::GetMoney() const { return MoneyForUpgrade(IdleIncrementalTypes::Boarding); }

void TicketUnit::InteractWithPassenger(game::Passenger& passenger) {
    Unit::InteractWithPassenger(passenger);
    if (game::Plane* plane = Plane.Get()) plane->NewPassengerEntered(passenger); // a seat is reserved
}

void TicketUnit::AddPassengerToNextWaitingArea(game::Passenger& /*passenger*/) {
    // A boarding passenger joins no further queue.
}

void TicketUnit::PassengerExited(game::Passenger& passenger) {
    Unit::PassengerExited(passenger);
    // The base call pays nothing for a passenger that is already despawned, and the screen does
    // not flash for it either.
    if (passenger.Despawned) return;
    UpdateScreenImageColor();
}

void TicketUnit::SetPassengerNextTarget(game::Passenger& passenger) {
    game::Plane* plane = Plane.Get();
    game::PassengerDespawner* boarding = plane ? plane->PassengerDespawner.Get() : nullptr;
    if (!boarding) return;
    passenger.Activate(boarding->Transform());
}

void TicketUnit::UnitUpgraded() {
    if (game::Plane* plane = Plane.Get()) plane->UpdateCurrentCapacity();
}

void TicketUnit::UpdateScreenImageColor() {
    SetScreenColor(Color2);
    engine::Ref<TicketUnit> self(this);
    Invoke(ScreenFlashSeconds, [self] {
        if (TicketUnit* unit = self.Get()) unit->SetScreenColor(unit->Color1);
    });
}

void TicketUnit::SetScreenColor(const glm::vec4& color) {
    // Recorded even when there is no image, so ScreenColor() reports the colour either way.
    mScreenColor = color;
    if (engine::ImageQuad* screen = ScreenImage.Get()) screen->Color = color;
}

} // namespace game
