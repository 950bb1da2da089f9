#pragma once
#include "engine/core/GameObject.h"
#include "game/airport/ButtonBase.h"

namespace game {

// The in-world button that unlocks its unit; shows an open or a closed lock.
class UnlockButton : public ButtonBase {
public:
    engine::Ref<engine::GameObject> ActiveLockQuad;
    engine::Ref<engine::GameObject> DeactiveLockQuad;

    void ActivateButton() override;
    void DeactivateButton() override;
    void OnPressed() override; // haptic, then Unlock of the unit
};

} // namespace game
