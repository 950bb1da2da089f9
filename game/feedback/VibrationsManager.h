#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/Haptics.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LevelManager;

// Haptic feedback through the device's haptics (engine::Services::GetHaptics) and the
// player's vibration switch, stored under "VibrationState" (1 on, the default; any other
// value off). Every haptic the game plays goes through here. With the switch off nothing
// starts; a pattern already running is left to finish.
//
// Managers initialised earlier in start-up already ask for haptics (units unlocked from
// the airport record): a haptic asked for before initialisation reads the stored switch
// first, so a player who switched vibration off feels nothing at launch either.
class VibrationsManager : public CustomBehaviour {
public:
    bool IsVibrationOn = true; // true until loaded

    // Stores the hub and reads the switch.
    void Initialize(game::GameManager& gameManager) override;
    // Reports "haptick_disabled" or "haptick_enabled" (as the switch goes off or on) with
    // the level manager's level number plus 1, then flips the switch and saves it.
    void ToggleVibration();
    // Stores the switch as 1 or 0 and writes the stored settings at once.
    void SaveVibrationsChangeState();

    // One haptic of the given kind.
    void PlayVibration(engine::HapticTypes type);
    // One plain device vibration.
    void Vibrate();
    // Three plain vibrations 0.45 s of game time apart; restarts one in progress.
    void LongVibrate();
    // Failure, then Warning 0.45 s of real time later (the game's time scale does not
    // slow it); restarts one in progress.
    void PlayPowerOff();

    // A haptic through the given vibrations manager (one a component kept from
    // Initialize); nothing without one.
    static void PlayThrough(game::VibrationsManager* vibrations, engine::HapticTypes type);

private:
    // Reads the stored switch into IsVibrationOn.
    void LoadVibrationState();
    // The switch, read from the stored settings if it has not been yet.
    bool VibrationOn();
    engine::Routine LongVibration();
    engine::Routine PowerOff();

    engine::RoutineHandle mLongVibrationRoutine;
    engine::RoutineHandle mPowerOffRoutine;
    bool mLoaded = false;
    float mVibrationDelay = 0.45f; // s between the pulses of a pattern
    int mVibrationRepeatRate = 3;  // pulses of the long vibration
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
