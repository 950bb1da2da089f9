/*
 * Hands a press to the unit's upgrade and feeds two displays, the level text and a fill clamped to
 * 0..1, so 1.3 is stored as 1.
 */
#include "game/airport/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/render/TextLabel.h"
#include "game/airport/Unit.h"

namespace game {

void UpgradeButton::OnPressed() {
    ButtonBase::OnPressed();
    if (Unit* unit = mParent.Get()) unit->Upgrade();
}

void UpgradeButton::SetLevelText(int level) {
    if (engine::TextLabel* label = LevelText.Get()) label->Text = std::to_string(level);
}

void UpgradeButton::UpdateCounterImage(float fillAmount) { CounterImageFill = std::clamp(fillAmount, 0.0f, 1.0f); }

} // namespace game
