/*
 * Colours price labels by affordability, or marks them as maxed out.
 */
#include "game/ui/PriceLabel.h"

#include "engine/ui/UIText.h"
#include "game/core/Constants.h"

namespace game {

void PriceLabel::ShowAffordability(engine::UIText* label, bool affordable) {
    if (label) label->Color = affordable ? AffordableColor : UnaffordableColor;
}

// Unlike ShowAffordability, this replaces the text as well.
void PriceLabel::ShowMax(engine::UIText* label) {
    if (!label) return;
    label->Text = Constants::MAX;
    label->Color = MaxColor;
}

} // namespace game
