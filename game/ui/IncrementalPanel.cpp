/*
 * Sells the runner upgrades and, where the options allow it, the merge. Initialize wires the
 * buttons and subscribes to the purchase, balance and menu events; most of these run Refresh,
 * which pulls the current records from the upgrade manager into the buttons. A press goes through
 * a click handler that checks the button again and then passes the price to the upgrade manager.
 * The handlers change no labels after a purchase, but rely on those events for it.
 */
#include "game/ui/IncrementalPanel.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/IncrementalButton.h"
#include "game/ui/MergeButton.h"
#include "game/ui/UIManager.h"

namespace game {

bool IncrementalPanel::UsesIncremental() const {
    const game::GameManager* hub = GameManager();
    return hub && hub->GameOptions && hub->GameOptions->UseIncremental;
}

// Independent of UsesIncremental, though Initialize reaches the merge button only when upgrades
// are on as well.
bool IncrementalPanel::UsesMerge() const {
    const game::GameManager* hub = GameManager();
    return hub && hub->GameOptions && hub->GameOptions->UseMerge;
}

void IncrementalPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mIncrementalManager = hub->IncrementalManager;
    }
    // Must come before InitializeMergeButton, which adds its own subscription to the same list;
    // clearing after it would drop the merge handler.
    mSubscriptions.Clear();
    if (!UsesIncremental()) return;
    InitializeIncrementalButtons();
    InitializeMergeButton();

    // Needs no null test, as UsesIncremental returned true only because the game manager exists.
    game::GameManager* hub = GameManager();
    if (game::IncrementalManager* upgrades = mIncrementalManager.Get())
        mSubscriptions += upgrades->OnIncrementalPurchased.Subscribe([this](IncrementalTypes, int) { Refresh(); });
    if (game::PlayerManager* player = hub->PlayerManager.Get())
        mSubscriptions += player->OnCoinCountChanged.Subscribe([this](float) { Refresh(); });
    mSubscriptions += hub->OnResetToMainMenu.Subscribe([this] { Refresh(); });
}

void IncrementalPanel::InitializeIncrementalButtons() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    for (const engine::Ref<game::IncrementalButton>& slot : IncrementalButtonsList) {
        game::IncrementalButton* button = slot.Get();
        if (!button) continue;
        // Copied so that the callback carries the type itself and does not depend on the button or
        // the loop variable.
        const IncrementalTypes type = button->Type;
        button->Initialize(UIManager(), [this, type] { OnButtonClickedIncremental(type); }, true);
        if (const game::IncrementalData* data = upgrades ? upgrades->GetIncrementalData(type) : nullptr)
            button->UpdateLabels(*data);
    }
}

void IncrementalPanel::InitializeMergeButton() {
    game::MergeButton* merge = ButtonMerge.Get();
    if (!merge) return;
    const bool useMerge = UsesMerge();
    // The button is initialised even with merging off, with useMerge passed on as false; it then
    // gets neither labels nor a subscription.
    merge->Initialize(UIManager(), [this] { OnButtonClickedMerge(); }, useMerge);
    if (!useMerge) return;
    UpdateMergeButton();
    if (game::IncrementalManager* upgrades = mIncrementalManager.Get())
        mSubscriptions += upgrades->OnMergePurchased.Subscribe([this](int) { UpdateMergeButton(); });
}

void IncrementalPanel::ShowPanel() {
    if (UsesIncremental()) UIPanel::ShowPanel();
}

game::IncrementalButton* IncrementalPanel::GetIncrementalButton(IncrementalTypes type) const {
    for (const engine::Ref<game::IncrementalButton>& slot : IncrementalButtonsList)
        if (game::IncrementalButton* button = slot.Get(); button && button->Type == type) return button;
    return nullptr;
}

int IncrementalPanel::GetIncrementalCost(IncrementalTypes type) const {
    const game::IncrementalButton* button = GetIncrementalButton(type);
    return button ? button->GetCurrentCost() : std::numeric_limits<int>::max();
}

int IncrementalPanel::GetMergeCost() const {
    const game::MergeButton* merge = ButtonMerge.Get();
    // Without a merge button the price is the largest int, as it is for a missing upgrade button.
    return merge ? merge->GetCurrentCost() : std::numeric_limits<int>::max();
}

void IncrementalPanel::UpdateIncrementalButtons() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    if (!upgrades) return;
    for (const engine::Ref<game::IncrementalButton>& slot : IncrementalButtonsList)
        if (game::IncrementalButton* button = slot.Get())
            if (const game::IncrementalData* data = upgrades->GetIncrementalData(button->Type))
                button->UpdateLabels(*data);
}

void IncrementalPanel::UpdateMergeButton() {
    // Refresh calls this on every balance change whatever the options say, so the check here keeps
    // the merge button untouched in a game without merging.
    if (!UsesMerge()) return;
    game::MergeButton* merge = ButtonMerge.Get();
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    const game::IncrementalMergeData* data = upgrades ? upgrades->GetIncrementalMergeData() : nullptr;
    if (merge && data) merge->UpdateLabels(*data);
}

// Runs for upgrade purchases, balance changes and returns to the menu; a merge purchase goes
// straight to UpdateMergeButton.
void IncrementalPanel::Refresh() {
    UpdateIncrementalButtons();
    UpdateMergeButton();
}

void IncrementalPanel::OnButtonClickedIncremental(IncrementalTypes type) {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    const game::IncrementalButton* button = GetIncrementalButton(type);
    if (!upgrades || !button) return;
    // Checked again at the press because the button may still show an older state: with a price of
    // 250 and a balance of 200 nothing is bought and the buttons are refreshed. Testing the last
    // level first avoids asking for a price there.
    if (button->IsMaxLevel() || !button->CanPurchase()) {
        Refresh();
        return;
    }
    upgrades->IncrementalPurchased(type, GetIncrementalCost(type));
}

void IncrementalPanel::OnButtonClickedMerge() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    const game::MergeButton* merge = ButtonMerge.Get();
    if (!upgrades || !merge) return;
    // CanPurchase alone decides here, and a refused press refreshes only the merge button.
    if (!merge->CanPurchase()) {
        UpdateMergeButton();
        return;
    }
    upgrades->MergePurchased(GetMergeCost());
}

} // namespace game
