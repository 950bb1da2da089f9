/*
 * Turns haptic requests into timed rumble through SDL. Open() starts the SDL subsystems, looks for
 * a game controller that can rumble, falls back to a standalone haptic device, and hands the
 * handle it keeps to the new object. Play() and Vibrate() both come down to a strength and a
 * length, which Rumble() sends to whichever handle was kept.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Uint32 Subsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

struct Pulse {
    float Strength; // 0 to 1
    int Milliseconds;
};

// Strong and long enough to tell apart by feel; impacts are short, alerts longer.
Pulse PulseFor(HapticTypes type) {
    switch (type) {
    case HapticTypes::Selection: return {0.15f, 15};
    case HapticTypes::LightImpact: return {0.3f, 20};
    case HapticTypes::SoftImpact: return {0.25f, 40};
    case HapticTypes::MediumImpact: return {0.5f, 30};
    case HapticTypes::RigidImpact: return {0.7f, 25};
    case HapticTypes::HeavyImpact: return {0.85f, 40};
    case HapticTypes::Success: return {0.5f, 80};
    case HapticTypes::Warning: return {0.7f, 120};
    case HapticTypes::Failure: return {0.9f, 200};
    }
    // Reached only by a value outside the listed types, which then feels like a LightImpact.
    return {0.3f, 20};
}
constexpr Pulse PlainVibration{0.8f, 400};
} // namespace

// Created only after SDL_InitSubSystem has succeeded, so the one quit in the destructor balances
// that init. Open() fills Controller or Device, never both.
struct SdlHaptics::Native {
    SDL_GameController* Controller = nullptr;
    SDL_Haptic* Device = nullptr;

    ~Native() {
        // Handles are closed before the subsystems they depend on are quit.
        if (Device) SDL_HapticClose(Device);
        if (Controller) SDL_GameControllerClose(Controller);
        SDL_QuitSubSystem(Subsystems);
    }
};

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    if (SDL_InitSubSystem(Subsystems) != 0) {
        Log::Debug(std::string("Haptics: no haptics system (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto native = std::make_unique<Native>(); // quits the subsystems again if nothing is found
    for (int i = 0; i < SDL_NumJoysticks() && !native->Controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            native->Controller = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Debug(std::string("Haptics: rumble of ") + (name ? name : "a controller"));
        } else if (controller) {
            SDL_GameControllerClose(controller);
        }
    }
    for (int i = 0; i < SDL_NumHaptics() && !native->Controller && !native->Device; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        // SDL needs SDL_HapticRumbleInit to succeed before SDL_HapticRumblePlay can work, so a
        // device that fails it is closed and the search goes on.
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            native->Device = device;
            const char* name = SDL_HapticName(i);
            Log::Debug(std::string("Haptics: rumble of ") + (name ? name : "a haptic device"));
        } else if (device) {
            SDL_HapticClose(device);
        }
    }
    if (!native->Controller && !native->Device) {
        Log::Debug("Haptics: no device with a rumble motor");
        return nullptr;
    }
    return std::unique_ptr<SdlHaptics>(new SdlHaptics(std::move(native)));
}

SdlHaptics::SdlHaptics(std::unique_ptr<Native> native) : mNative(std::move(native)) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Native to delete
// it.
SdlHaptics::~SdlHaptics() = default;

void SdlHaptics::Play(HapticTypes type) {
    const Pulse pulse = PulseFor(type);
    Rumble(pulse.Strength, pulse.Milliseconds);
}

void SdlHaptics::Vibrate() { Rumble(PlainVibration.Strength, PlainVibration.Milliseconds); }

void SdlHaptics::Rumble(float strength, int milliseconds) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    // The minimum of 1 also keeps a negative length from wrapping to a huge unsigned one.
    const auto ms = static_cast<Uint32>(std::max(milliseconds, 1));
    // A device unplugged meanwhile just fails; the game carries on without feedback.
    if (mNative->Controller) {
        // Scales to SDL's 16-bit motor range: 0.15 becomes 9830 and 1.0 becomes 65535. Both motors
        // get the same level.
        const auto level = static_cast<Uint16>(s * 65535.0f);
        SDL_GameControllerRumble(mNative->Controller, level, level, ms);
    } else if (mNative->Device) {
        SDL_HapticRumblePlay(mNative->Device, s, ms);
    }
}

} // namespace engine
