/*
 * Opens and closes a panel through its canvas group and reports the shown one to the UI manager.
 * HidePanel does not clear the manager's current panel, so that reference can point to a hidden
 * panel.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/ui/UIManager.h"

namespace game {

void UIPanel::SetUIManager(game::UIManager* uiManager) { mUIManager.Reset(uiManager); }

void UIPanel::Initialize(game::UIManager& uiManager) {
    mUIManager.Reset(&uiManager);
    // The hub is copied once, so the UI manager must have its own hub before it initialises
    // panels.
    SetGameManager(uiManager.GameManager());
}

void UIPanel::ShowPanel() {
    if (!GetGameObject().ActiveInHierarchy()) GetGameObject().SetActive(true);
    Utilities::Open(CanvasGroup());
    SetCurrentPanel();
}

void UIPanel::HidePanel() { Utilities::Close(CanvasGroup()); }

void UIPanel::SetCurrentPanel() {
    if (game::UIManager* manager = UIManager()) manager->SetCurrentUIPanel(this);
}

// A panel without a canvas group never counts as shown, nor does a visible one that lets raycasts
// through.
bool UIPanel::IsShown() {
    engine::CanvasGroup* group = CanvasGroup();
    return group && group->Alpha > 0.0f && group->BlocksRaycasts;
}

void UIPanel::SubscribeQuietlyToPlayEvents(engine::Subscriptions& subscriptions) {
    game::GameManager* hub = GameManager();
    if (!hub) return;
    subscriptions += hub->OnStartGame.Subscribe([] {});
    subscriptions += hub->OnLevelFailed.Subscribe([] {});
    subscriptions += hub->OnGameFinished.Subscribe([] {});
    subscriptions += hub->OnLevelCompleted.Subscribe([] {});
    subscriptions += hub->OnResetToMainMenu.Subscribe([] {});
}

} // namespace game
