#pragma once
#include <string_view>

namespace engine {

// The kinds of haptic feedback a device can play, from a soft tick to an alarm pattern.
enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// "LightImpact" and so on; "" for a value that is no member.
std::string_view HapticTypeName(HapticTypes type);

// Haptic feedback of the device. Playing never fails from the game's point of view: a
// device without a vibration motor plays nothing. Whether the player wants feedback at
// all is the game's switch, checked before these are called.
class Haptics {
public:
    virtual ~Haptics() = default;

    // Plays one haptic pattern of the given kind.
    virtual void Play(HapticTypes type) = 0;
    // One plain vibration of the device.
    virtual void Vibrate() = 0;
};

} // namespace engine
