#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class UIManager;

// Base of every screen of the game. A panel is shown and hidden by opening and closing
// the canvas group on its own object (alpha, input blocking and interactability), not by
// deactivating the object, so a hidden panel keeps following the game's events.
//
// The UI manager initialises every panel with itself, then deactivates the panel's
// object; ShowPanel activates it again when needed. Panels wire their controls and
// subscribe to events in their Initialize(UIManager&), always calling this base first.
class UIPanel : public CustomBehaviour {
public:
    // Kept for a back-key handler; nothing sets or calls it.
    std::function<void()> OnEscapeClicked;

    // The owning UI manager; nullptr before Initialize.
    game::UIManager* UIManager() const { return mUIManager.Get(); }
    void SetUIManager(game::UIManager* uiManager);

    // The hub's own initialisation stays reachable next to the UI one.
    using CustomBehaviour::Initialize;
    // Stores the UI manager and copies its hub into GameManager(). It does not run the
    // CustomBehaviour initialisation of the panel.
    virtual void Initialize(game::UIManager& uiManager);
    // Activates the object if it is not active in the hierarchy, opens the canvas group,
    // then makes this the current panel.
    virtual void ShowPanel();
    // Closes the canvas group; the object stays active.
    virtual void HidePanel();
    // The UI manager's current panel becomes this one.
    virtual void SetCurrentPanel();
    // The Escape (back) key, sent by the UI manager to the open panel it picked: close, or
    // whatever backs out of this screen. Nothing by default.
    virtual void EscapeClicked() {}

    // The canvas group is open (the panel is on screen, provided its object is active).
    bool IsShown();

protected:
    // Handlers that do nothing on the hub's play events (start, fail, finish, completion,
    // the return to the menu), for a panel that follows them without reacting yet.
    void SubscribeQuietlyToPlayEvents(engine::Subscriptions& subscriptions);

private:
    engine::Ref<game::UIManager> mUIManager;
};

} // namespace game
