#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace game {

class PlayerManager;
class UIPanel;

// Owns the screens of the game: one panel per Panels value, at the index equal to the
// value (Loading 0, MainMenu 1, Hud 2, Settings 3, Finish 4, MessageBroadccast 5,
// Tutorial 6, Incremental 7, NewItem 8, Ranking 9, IdleIncremental 10,
// IdlePassengerInfo 11). A slot may be left empty (a screen this build does not have);
// every request on an empty slot quietly does nothing.
//
// Initialised next to last of the managers: it makes sure the scene delivers pointer
// events to the UI, initialises every panel, deactivates it, then shows the main menu
// and the idle upgrade panel.
//
// The Escape key (a phone's back key) closes the open panel or opens the settings; it
// never quits the game. See EscapePressed.
class UIManager : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::UIPanel>> UIPanels;
    // The panel shown last (set by every ShowPanel).
    engine::Ref<game::UIPanel> CurrentUIPanel;

    void Initialize(game::GameManager& gameManager) override;
    // Hands an Escape press of this frame to EscapePressed.
    void Update() override;

    // What Escape does, the topmost open thing first: the passenger summary is collected
    // and closed; the settings screen closes; on the main menu the settings bar slides out,
    // or back in when it is out. Anywhere else (playing a level) the settings screen
    // opens, unless a card (the level's finish, the tutorial, the ranking, a new item)
    // is up and waits for its own buttons.
    void EscapePressed();

    // The panel at `panel`'s slot; nullptr for an empty slot. A value outside the
    // Panels members is a caller's fault: nullptr and one error line.
    game::UIPanel* GetPanel(Panels panel) const;
    // The same, as the concrete panel class the caller expects (nullptr when the slot
    // holds another kind).
    template <class T>
    T* GetPanel(Panels panel) const {
        return dynamic_cast<T*>(GetPanel(panel));
    }

    void SetCurrentUIPanel(game::UIPanel* uiPanel);
    void SetCurrentUIPanel(Panels panel);

    // Pops or shrinks a one-line message on the message broadcast panel.
    void ShowBroadcastMessageTo(const std::string& message, MessageAnimation animation);

    // Whether the player's coins cover `cost`, for the purchase buttons; false in a
    // scene without a player manager.
    bool CanAfford(float cost) const;

    // The drag threshold of the scene's UI event system, in reference pixels.
    static constexpr float DragThreshold = 10.0f;

private:
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
