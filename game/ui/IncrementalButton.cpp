/*
 * Turns an upgrade record into caption, price, level and pressability. UpdateLabels stores the
 * record, and the price, last-level and affordability checks all read that copy, so they answer
 * for the record shown last, while the balance is checked through the UI manager at each call.
 */
#include "game/ui/IncrementalButton.h"

#include <string>

#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/PriceLabel.h"
#include "game/ui/UIManager.h"

namespace game {

void IncrementalButton::UpdateLabels(const game::IncrementalData& data) {
    // Stored first because IsMaxLevel and GetCurrentCost below read mData, not the argument.
    mData = data;
    if (NameText) NameText->Text = mData.Name;
    // At the last level there is no next price (a cost list may end there).
    if (CostText && !IsMaxLevel()) CostText->Text = Utilities::ShortenNumber(GetCurrentCost());
    if (LevelText) LevelText->Text = "Lv." + std::to_string(mData.Level);
    UpdateInteraction();
}

int IncrementalButton::GetCurrentCost() const { return IncrementalManager::GetCost(mData); }

bool IncrementalButton::IsMaxLevel() const { return IncrementalManager::IsMaxLevel(mData); }

bool IncrementalButton::CanPurchase() const {
    const game::UIManager* ui = UIManager();
    return ui && ui->CanAfford(static_cast<float>(GetCurrentCost()));
}

void IncrementalButton::UpdateInteraction() {
    // Returning here keeps CanPurchase from asking for a price at the last level, where the cost
    // list may have ended.
    if (IsMaxLevel()) {
        PriceLabel::ShowMax(CostText.Get());
        SetInteractionWithoutColor(false);
        return;
    }
    const bool affordable = CanPurchase();
    PriceLabel::ShowAffordability(CostText.Get(), affordable);
    SetInteractionWithoutColor(affordable);
}

} // namespace game
