/*
 * Starts up the game's panels, finds them by their Panels value and decides what the Escape key
 * does. Initialize prepares and deactivates the panels before it shows the first ones, and Update
 * feeds Escape presses to EscapePressed. Other code reaches panels through GetPanel, whose null
 * result callers must expect.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/MessageBroadcastPanel.h"
#include "game/ui/UIPanel.h"

namespace game {

void UIManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;

    // The scene's one event system; an existing one is kept as it is.
    if (!GetScene().FindSystem<engine::EventSystem>())
        GetScene().GetSystem<engine::EventSystem>().DragThreshold = DragThreshold;

    for (const engine::Ref<game::UIPanel>& slot : UIPanels) {
        game::UIPanel* panel = slot.Get();
        if (!panel) continue;
        panel->Initialize(*this);
        panel->GetGameObject().SetActive(false);
    }

    // Has to follow the loop, which would otherwise deactivate the menu again.
    if (game::UIPanel* menu = GetPanel(Panels::MainMenu)) menu->ShowPanel();
    // The airport's upgrades come up with the airport: a game that starts in the runner
    // shows them at its first switch to idle mode, not over the runner's screens.
    const game::PlayerManager* player = gameManager.PlayerManager.Get();
    // A scene without a player manager counts as idle.
    const bool idle = !player || player->CurrentGameMode == GameMode::Idle;
    if (game::UIPanel* idleUpgrades = GetPanel(Panels::IdleIncremental); idleUpgrades && idle) idleUpgrades->ShowPanel();
}

bool UIManager::CanAfford(float cost) const {
    const game::PlayerManager* player = mPlayerManager.Get();
    return player && player->CanPurchase(cost);
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) EscapePressed();
}

void UIManager::EscapePressed() {
    // Both tests are needed: a hidden panel's object stays active, and a panel deactivated by
    // Initialize may still have an open canvas group.
    const auto shown = [this](Panels panel) -> game::UIPanel* {
        game::UIPanel* p = GetPanel(panel);
        return p && p->GetGameObject().ActiveInHierarchy() && p->IsShown() ? p : nullptr;
    };
    // The order is the priority, and one press closes one layer: with Settings open over MainMenu,
    // the first press goes to Settings and the menu stays for the next.
    for (Panels closes : {Panels::IdlePassengerInfo, Panels::Settings, Panels::MainMenu}) {
        if (game::UIPanel* panel = shown(closes)) {
            panel->EscapeClicked();
            return;
        }
    }
    for (Panels card : {Panels::Finish, Panels::Tutorial, Panels::Ranking, Panels::NewItem})
        if (shown(card)) return;
    if (game::UIPanel* settings = GetPanel(Panels::Settings)) settings->ShowPanel();
}

game::UIPanel* UIManager::GetPanel(Panels panel) const {
    const int index = static_cast<int>(panel);
    if (index < 0 || index >= static_cast<int>(Panels::MAX)) {
        engine::Log::Error("UIManager: there is no panel " + std::to_string(index) + " (panels are 0 to " +
                           std::to_string(static_cast<int>(Panels::MAX) - 1) + ")");
        return nullptr;
    }
    // A list shorter than the enum is treated like an empty slot, without an error: with 5 slots,
    // IdleIncremental (10) gives nullptr.
    if (index >= static_cast<int>(UIPanels.size())) return nullptr;
    return UIPanels[static_cast<std::size_t>(index)].Get();
}

void UIManager::SetCurrentUIPanel(game::UIPanel* uiPanel) { CurrentUIPanel.Reset(uiPanel); }

// An empty slot or an invalid value clears the current panel.
void UIManager::SetCurrentUIPanel(Panels panel) { CurrentUIPanel.Reset(GetPanel(panel)); }

void UIManager::ShowBroadcastMessageTo(const std::string& message, MessageAnimation animation) {
    if (auto* panel = GetPanel<game::MessageBroadcastPanel>(Panels::MessageBroadccast))
        panel->OutputMessage(message, animation);
}

} // namespace game
