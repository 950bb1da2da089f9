#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class VibrationsManager;
class InputManager;
class PlayerManager;

class AreaManager;

// The tap boost of the idle airport. A tap on the screen's free space gives the airport
// a short boost: for BoostSeconds the passengers walk twice as fast, their running
// service moves speed up to twice their rate and the airport's boost particles play.
// Taps during a boost neither extend it nor queue another.
//
// The start (true) and end (false) of a boost are raised through OnClickerStateChanged;
// the area manager and every passenger follow it, in the order they were connected.
class ClickerManager : public CustomBehaviour {
public:
    static constexpr float BoostSeconds = 0.25f; // game time

    engine::Event<bool> OnClickerStateChanged;
    bool isClicked = false; // a boost is running

    // Stores the hub; nothing else.
    void Initialize(game::GameManager& gameManager) override;

    // Starts a boost unless one is running.
    void Clicked();
    // Raises OnClickerStateChanged(state).
    void ClickerStateChanged(bool state);

    // A pointer-down on the free space of a full-screen panel (the HUD, the idle upgrade
    // panel): a boost only while gameplay input is accepted and the game is in idle mode.
    // True when the tap reached Clicked (which still ignores it during a boost).
    bool TapOnFreeSpace();

    // Connects the airport to the boost: first the area manager (its boost particles),
    // then every passenger of the scene, parked ones too, in the order they were made, so
    // a passenger handed out during a boost walks at the speed it should when it ends.
    // Call once when the scene is built; later calls replace the connection.
    void ConnectAirport(game::AreaManager& areaManager);

protected:
    // A boost cut short by deactivating the manager ends at once: its routine stops with
    // the object, and the airport must not stay boosted (nor the manager refuse every
    // later tap). A boost running when the scene ends is simply dropped.
    void OnDisable() override;

private:
    // The rest of a boost that has started: the wait, then its end.
    engine::Routine Boost();
    void ForwardToAirport(bool state);

    engine::Ref<game::AreaManager> mAreaManager;
    engine::Subscriptions mAirportSubscriptions;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
    engine::Ref<game::InputManager> mInputManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
