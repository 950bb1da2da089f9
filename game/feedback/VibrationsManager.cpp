/*
 * Sends haptics to the device when the player's vibration switch is on, and stores that switch.
 * Requests ask VibrationOn first, which loads the stored value on first use, so they may arrive
 * before Initialize. Single haptics play at once, while the two patterns run as routines whose
 * handles are kept so that a new request can replace a running one.
 */
#include "game/feedback/VibrationsManager.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/platform/Settings.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/runner/LevelManager.h"

namespace game {

// The switch is read again here even if an early request has already loaded it.
void VibrationsManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    LoadVibrationState();
}

void VibrationsManager::LoadVibrationState() {
    // No stored settings (a bare test scene): the default, on.
    IsVibrationOn = !engine::Services::HasSettings() ||
                    engine::Services::GetSettings().GetInt(Constants::VIBRATION_STATE, 1) == 1;
    mLoaded = true;
}

bool VibrationsManager::VibrationOn() {
    if (!mLoaded) LoadVibrationState();
    return IsVibrationOn;
}

void VibrationsManager::ToggleVibration() {
    const game::LevelManager* levels = mLevelManager.Get();
    // A current level number of 4 is reported as 5; without a level manager the report says 1.
    const int levelNumber = (levels ? levels->CurrentLevelNumber : 0) + 1;
    // The old state is taken through VibrationOn, so a toggle before initialisation flips the
    // stored value and not the default.
    const bool wasOn = VibrationOn();
    engine::Services::GetAnalytics().Event(wasOn ? "haptick_disabled" : "haptick_enabled", levelNumber);
    IsVibrationOn = !wasOn;
    SaveVibrationsChangeState();
}

void VibrationsManager::SaveVibrationsChangeState() {
    if (!engine::Services::HasSettings()) return;
    engine::Settings& settings = engine::Services::GetSettings();
    settings.SetInt(Constants::VIBRATION_STATE, IsVibrationOn ? 1 : 0);
    settings.Save();
}

void VibrationsManager::PlayVibration(engine::HapticTypes type) {
    if (VibrationOn()) engine::Services::GetHaptics().Play(type);
}

void VibrationsManager::Vibrate() {
    if (VibrationOn()) engine::Services::GetHaptics().Vibrate();
}

void VibrationsManager::LongVibrate() {
    if (!VibrationOn()) return;
    // Stopping the earlier run first keeps the pulses of two patterns from mixing.
    StopRoutine(mLongVibrationRoutine);
    mLongVibrationRoutine = StartRoutine(LongVibration());
}

void VibrationsManager::PlayPowerOff() {
    if (!VibrationOn()) return;
    StopRoutine(mPowerOffRoutine);
    mPowerOffRoutine = StartRoutine(PowerOff());
}

void VibrationsManager::PlayThrough(game::VibrationsManager* vibrations, engine::HapticTypes type) {
    if (vibrations) vibrations->PlayVibration(type);
}

// The patterns play to their end once started, whatever the switch does meanwhile.
engine::Routine VibrationsManager::LongVibration() {
    // With the default fields the pulses come at about 0, 0.45 and 0.9 s, and the routine ends
    // after one more wait, at about 1.35 s.
    for (int i = 0; i < mVibrationRepeatRate; ++i) {
        engine::Services::GetHaptics().Vibrate();
        co_await engine::WaitSeconds{mVibrationDelay};
    }
}

engine::Routine VibrationsManager::PowerOff() {
    engine::Services::GetHaptics().Play(engine::HapticTypes::Failure);
    co_await engine::WaitRealtime{mVibrationDelay};
    engine::Services::GetHaptics().Play(engine::HapticTypes::Warning);
}

} // namespace game
