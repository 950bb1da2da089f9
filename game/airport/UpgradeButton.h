#pragma once
#include "game/airport/ButtonBase.h"

namespace game {

// The in-world button that upgrades its unit; shows the level and a progress fill.
class UpgradeButton : public ButtonBase {
public:
    engine::Ref<engine::TextLabel> LevelText;
    float CounterImageFill = 0.0f; // fill amount of the progress image, 0..1

    void OnPressed() override; // haptic, then Upgrade of the unit
    void SetLevelText(int level);
    void UpdateCounterImage(float fillAmount);
};

} // namespace game
