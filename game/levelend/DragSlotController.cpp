/*
 * Stores the object before raising the event, so listeners find it in CurrentObject.
 */
#include "game/levelend/DragSlotController.h"

#include "game/levelend/DragObject.h"

namespace game {

void DragSlotController::SetSlot(DragObject& obj) {
    mCurrentObject = obj;
    OnObjectSetted.Raise();
}

} // namespace game
