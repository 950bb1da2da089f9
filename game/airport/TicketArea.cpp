#include "game/airport/TicketArea.h"

#include <algorithm>

#include "game/airport/Plane.h"
#include "game/airport/TicketUnit.h"

namespace game {

void TicketArea::UpdatePassengerInteractionSpeed() {
    if (IsAllStarsUnlocked(IdleIncrementalTypes::Boarding)) mCurrentInteractionSpeed *= 0.5f;
    else mCurrentInteractionSpeed *= 1.0f - 0.1f * static_cast<float>(StarCount(IdleIncrementalTypes::Boarding));

    // The plane model follows the boarding stars: none or one star the first model, up to
    // the third from three stars on.
    const int model = std::clamp(StarCount(IdleIncrementalTypes::Boarding) - 1, 0, 2);
    for (const engine::Ref<Unit>& ref : UnitList) {
        auto* gate = dynamic_cast<TicketUnit*>(ref.Get());
        if (!gate) continue;
        if (game::Plane* plane = gate->Plane.Get()) plane->UpdatePlaneMesh(model);
    }
}

void TicketArea::OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) {
    if (type != IdleIncrementalTypes::Boarding) return;
    UpdatePassengerInteractionSpeed();
    UnlockNext();
}

} // namespace game
