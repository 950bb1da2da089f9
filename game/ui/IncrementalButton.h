#pragma once
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/save/IncrementalData.h"
#include "game/ui/CustomButton.h"

namespace engine {
class UIText;
}

namespace game {

// One runner upgrade on the runner upgrade panel: its caption, price and level. It can
// be pressed exactly while the balance covers the price and the upgrade is below its last
// level; at the last level the price reads "MAX". An unaffordable price shows in red.
//
// The button keeps a copy of the record it was refreshed with last; the panel refreshes
// it after every purchase and every change of the balance. Initialised with the first
// Initialize of CustomButton (press feedback on).
class IncrementalButton : public CustomButton {
public:
    IncrementalTypes Type = IncrementalTypes::TicketPower; // which upgrade it buys
    engine::Ref<engine::UIText> NameText;
    engine::Ref<engine::UIText> CostText;
    engine::Ref<engine::UIText> LevelText;                 // "Lv.3"

    // Shows `data`: caption, price (shortened: "1.5K"), "Lv." and the level, then the
    // interaction that goes with them.
    void UpdateLabels(const game::IncrementalData& data);

    // The price of the next level by the upgrade manager's cost rule.
    int GetCurrentCost() const;
    bool IsMaxLevel() const;
    // The balance covers the price.
    bool CanPurchase() const;
    // Below the last level: pressable exactly when affordable (the colour block is left
    // alone). At the last level: "MAX" and never pressable.
    void UpdateInteraction();

    // The record shown last.
    const game::IncrementalData& Data() const { return mData; }

private:
    game::IncrementalData mData;
};

} // namespace game
