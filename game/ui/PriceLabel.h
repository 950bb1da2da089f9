#pragma once
#include <glm/glm.hpp>

namespace engine {
class UIText;
}

namespace game {

// The look of an upgrade's price: white while the balance covers it, red while it does
// not, and "MAX" in grey once the upgrade is at its last level. The upgrade buttons set
// the text; this sets the colour that goes with it, so an unaffordable price never reads
// as one that can be paid.
class PriceLabel {
public:
    PriceLabel() = delete;

    static constexpr glm::vec4 AffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 UnaffordableColor{235.0f / 255.0f, 87.0f / 255.0f, 87.0f / 255.0f, 1.0f}; // #EB5757
    static constexpr glm::vec4 MaxColor{0.545f, 0.545f, 0.545f, 1.0f};

    // White when affordable, red otherwise; nothing for nullptr.
    static void ShowAffordability(engine::UIText* label, bool affordable);
    // "MAX" in grey; nothing for nullptr.
    static void ShowMax(engine::UIText* label);
};

} // namespace game
