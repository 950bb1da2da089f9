#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/Enums.h"
#include "game/ui/UIPanel.h"

namespace game {

class IncrementalManager;
class InputManager;
class PlayerManager;

class IdleIncrementalButton;

// The idle upgrades, on screen throughout idle mode: one button per idle upgrade, listed
// in the order of the upgrade records. A press buys through the upgrade manager at the
// price the button shows; every purchase, every change of the balance and every return
// to the menu refreshes the buttons. Shown at start and on every switch to idle mode,
// hidden on every switch to the runner.
//
// Its background is a tap surface for the clicker: the panel's object carries a raycast
// target, and a press on it (not on a button) is a clicker tap in idle mode while
// gameplay input is accepted.
//
// With upgrades off in the game options the panel is inert: it never opens and its
// buttons keep the state the scene gave them.
class IdleIncrementalPanel : public UIPanel, public engine::IPointerDownHandler {
public:
    std::vector<engine::Ref<game::IdleIncrementalButton>> IdleIncrementalButtonsList; // in record order

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // Every button without press feedback, then refreshed with its record.
    void InitializeIncrementalButtons();
    // Opens only while the game uses upgrades.
    void ShowPanel() override;

    // The price shown by the first button of that type (the largest int, never
    // affordable, when there is none).
    int GetIdleIncrementalCost(IdleIncrementalTypes type) const;
    // The first button of that type, or nullptr.
    game::IdleIncrementalButton* GetIncrementalButonByType(IdleIncrementalTypes type) const;
    // Every button with the current record of its type.
    void UpdateIncrementalButtons();
    // Buys the upgrade of that type at its button's price. A press that the balance or
    // the last level no longer allows (the buttons are about to catch up) only refreshes.
    void OnButtonClickedIncremental(IdleIncrementalTypes type);

    // The clicker's tap surface.
    void OnPointerDown(engine::PointerEventData& eventData) override;

private:
    bool UsesIncremental() const;
    void OnGameModeChanged(GameMode gameMode);

    engine::Subscriptions mSubscriptions;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Ref<game::InputManager> mInputManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
