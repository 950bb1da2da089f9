#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/UIPanel.h"

namespace game {

class IncrementalManager;

class IncrementalButton;
class MergeButton;

// The runner upgrades between levels: one button per runner upgrade and, when the game
// uses merging, the merge button. The main menu opens it in runner mode. A press buys
// through the upgrade manager at the price the button shows; every purchase, every
// change of the balance and every return to the menu refreshes the buttons.
//
// With upgrades off in the game options the panel is inert: it never opens and its
// buttons keep the state the scene gave them.
class IncrementalPanel : public UIPanel {
public:
    engine::Ref<game::MergeButton> ButtonMerge;
    std::vector<engine::Ref<game::IncrementalButton>> IncrementalButtonsList; // one per runner upgrade

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    void InitializeIncrementalButtons();
    void InitializeMergeButton();
    // Opens only while the game uses upgrades.
    void ShowPanel() override;

    // The price shown by the first button of that type (the largest int, never
    // affordable, when there is none).
    int GetIncrementalCost(IncrementalTypes type) const;
    int GetMergeCost() const;
    // Every button with the current record of its type.
    void UpdateIncrementalButtons();
    // The merge button with the current merge record, when the game uses merging.
    void UpdateMergeButton();

    // Buys the upgrade of that type at its button's price. A press that the balance or
    // the last level no longer allows (the buttons are about to catch up) only refreshes.
    void OnButtonClickedIncremental(IncrementalTypes type);
    void OnButtonClickedMerge();

    // The first button of that type, or nullptr.
    game::IncrementalButton* GetIncrementalButton(IncrementalTypes type) const;

private:
    bool UsesIncremental() const;
    bool UsesMerge() const;
    void Refresh();

    engine::Subscriptions mSubscriptions;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
};

} // namespace game
