#pragma once
#include "engine/core/Ref.h"
#include "game/save/IncrementalMergeData.h"
#include "game/ui/CustomButton.h"

namespace engine {
class UIText;
}

namespace game {

// The merge upgrade on the runner upgrade panel: caption and price, pressable exactly
// while the balance covers the price (it has no last level). Every refresh shows or
// hides it at random: it rises to its shown height and grows to full size, or drops to
// its hidden height and shrinks to nothing. An unaffordable price shows in red.
//
// Initialised with the first Initialize of CustomButton (press feedback on).
class MergeButton : public CustomButton {
public:
    engine::Ref<engine::UIText> NameText;
    engine::Ref<engine::UIText> CostText;

    // Anchored heights of the button, shown and hidden, in reference pixels.
    static constexpr float ShownY = 675.0f;
    static constexpr float HiddenY = 375.0f;

    // Shows `data`: caption and shortened price, then the interaction.
    void UpdateLabels(const game::IncrementalMergeData& data);

    // The price of the next level by the upgrade manager's merge cost rule.
    int GetCurrentCost() const;
    // The balance covers the price.
    bool CanPurchase() const;
    // The random show or hide, then pressable exactly when affordable.
    void UpdateInteraction();
    // One draw of engine::Random from {0, 1}: 1 rises to ShownY (0.3 s, OutBack) and
    // grows to scale 1 (0.1 s, OutExpo); 0 drops to HiddenY (0.3 s, InBack) and shrinks
    // to 0 (0.1 s, InExpo). A running show or hide stops where it is first.
    void FadeAnimation();
    // Even odds; nothing in the game asks it.
    bool CanMerge() const;

    // The record shown last.
    const game::IncrementalMergeData& Data() const { return mData; }

private:
    game::IncrementalMergeData mData;
};

} // namespace game
