/*
 * Sells the idle upgrades and turns presses on the panel's background into clicker taps.
 * Initialize takes the managers from the game manager, wires the buttons and subscribes to the
 * purchase, balance, menu and mode events, which lead to UpdateIncrementalButtons or to showing
 * and hiding. A press runs from the button's callback to OnButtonClickedIncremental, which either
 * hands the upgrade manager a type and price or just refreshes. After a purchase the labels change
 * in answer to events, not in the click handler itself.
 */
#include "game/ui/IdleIncrementalPanel.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/airport/ClickerManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/runner/InputManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/IdleIncrementalButton.h"
#include "game/ui/UIManager.h"

namespace game {

// A missing game manager or missing options count as upgrades off, so a true result also proves
// that the game manager exists.
bool IdleIncrementalPanel::UsesIncremental() const {
    const game::GameManager* hub = GameManager();
    return hub && hub->GameOptions && hub->GameOptions->UseIncremental;
}

void IdleIncrementalPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mIncrementalManager = hub->IncrementalManager;
        mInputManager = hub->InputManager;
        mPlayerManager = hub->PlayerManager;
    }
    // Cleared ahead of the early return, so a repeated Initialize neither doubles the handlers nor
    // keeps old ones once upgrades are off.
    mSubscriptions.Clear();
    if (!UsesIncremental()) return;
    InitializeIncrementalButtons();

    game::GameManager* hub = GameManager();
    if (game::IncrementalManager* upgrades = mIncrementalManager.Get())
        mSubscriptions += upgrades->OnIdleIncrementalPurchased.Subscribe(
            [this](IdleIncrementalTypes, int) { UpdateIncrementalButtons(); });
    if (game::PlayerManager* player = hub->PlayerManager.Get())
        mSubscriptions += player->OnCoinCountChanged.Subscribe([this](float) { UpdateIncrementalButtons(); });
    mSubscriptions += hub->OnResetToMainMenu.Subscribe([this] { UpdateIncrementalButtons(); });
    mSubscriptions += hub->OnGameModeChanged.Subscribe([this](GameMode mode) { OnGameModeChanged(mode); });
}

void IdleIncrementalPanel::InitializeIncrementalButtons() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    for (const engine::Ref<game::IdleIncrementalButton>& slot : IdleIncrementalButtonsList) {
        game::IdleIncrementalButton* button = slot.Get();
        if (!button) continue;
        // The callback captures the type by value and looks the button up again on each press, so
        // it holds no pointer to the button.
        const IdleIncrementalTypes type = button->Type;
        button->Initialize(UIManager(), [this, type] { OnButtonClickedIncremental(type); }, true, true);
        if (const game::IdleIncrementalData* data = upgrades ? upgrades->GetIdleIncrementalData(type) : nullptr)
            button->UpdateLabels(*data);
    }
}

void IdleIncrementalPanel::ShowPanel() {
    if (UsesIncremental()) UIPanel::ShowPanel();
}

game::IdleIncrementalButton* IdleIncrementalPanel::GetIncrementalButonByType(IdleIncrementalTypes type) const {
    for (const engine::Ref<game::IdleIncrementalButton>& slot : IdleIncrementalButtonsList)
        if (game::IdleIncrementalButton* button = slot.Get(); button && button->Type == type) return button;
    return nullptr;
}

int IdleIncrementalPanel::GetIdleIncrementalCost(IdleIncrementalTypes type) const {
    const game::IdleIncrementalButton* button = GetIncrementalButonByType(type);
    return button ? button->GetCurrentCost() : std::numeric_limits<int>::max();
}

void IdleIncrementalPanel::UpdateIncrementalButtons() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    if (!upgrades) return;
    // Empty slots and types without a record are passed over; such a button keeps the labels it
    // had.
    for (const engine::Ref<game::IdleIncrementalButton>& slot : IdleIncrementalButtonsList)
        if (game::IdleIncrementalButton* button = slot.Get())
            if (const game::IdleIncrementalData* data = upgrades->GetIdleIncrementalData(button->Type))
                button->UpdateLabels(*data);
}

void IdleIncrementalPanel::OnButtonClickedIncremental(IdleIncrementalTypes type) {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    const game::IdleIncrementalButton* button = GetIncrementalButonByType(type);
    if (!upgrades || !button) return;
    // The labels may lag behind the balance: at a price of 100 and a balance of 90 the press buys
    // nothing and only refreshes. The last level is tested first, so no price is asked for beyond
    // it.
    if (button->IsMaxLevel() || !button->CanPurchase()) {
        UpdateIncrementalButtons();
        return;
    }
    upgrades->IdleIncrementalPurchased(type, GetIdleIncrementalCost(type));
}

void IdleIncrementalPanel::OnGameModeChanged(GameMode gameMode) {
    // Hiding needs no options check, while ShowPanel applies its own; a mode other than these two
    // leaves the panel as it is.
    if (gameMode == GameMode::Runner) HidePanel();
    else if (gameMode == GameMode::Idle) ShowPanel();
}

void IdleIncrementalPanel::OnPointerDown(engine::PointerEventData&) {
    game::GameManager* hub = GameManager();
    const game::InputManager* input = mInputManager.Get();
    const game::PlayerManager* player = mPlayerManager.Get();
    if (!input || !input->Interactable || !player || player->CurrentGameMode != GameMode::Idle) return;
    if (game::ClickerManager* clicker = hub->ClickerManager.Get()) clicker->Clicked();
}

} // namespace game
