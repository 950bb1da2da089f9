#pragma once
#include "engine/platform/Haptics.h"

namespace engine {

// Haptics written to the engine log at debug level ("Haptic: LightImpact",
// "Haptic: vibrate"): the backend of desktop and headless runs, where no motor exists.
class LogHaptics : public Haptics {
public:
    void Play(HapticTypes type) override;
    void Vibrate() override;
};

} // namespace engine
