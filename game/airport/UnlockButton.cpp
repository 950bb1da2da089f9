/*
 * Shows one of two lock objects depending on whether the button is active, and hands a press to
 * the unit, which ignores it unless it is partially unlocked.
 */
#include "game/airport/UnlockButton.h"

#include "game/airport/Unit.h"

namespace game {

void UnlockButton::ActivateButton() {
    ButtonBase::ActivateButton();
    if (engine::GameObject* closed = DeactiveLockQuad.Get()) closed->SetActive(false);
    if (engine::GameObject* open = ActiveLockQuad.Get()) open->SetActive(true);
}

void UnlockButton::DeactivateButton() {
    ButtonBase::DeactivateButton();
    if (engine::GameObject* closed = DeactiveLockQuad.Get()) closed->SetActive(true);
    if (engine::GameObject* open = ActiveLockQuad.Get()) open->SetActive(false);
}

void UnlockButton::OnPressed() {
    ButtonBase::OnPressed();
    if (Unit* unit = mParent.Get()) unit->Unlock();
}

} // namespace game
