#pragma once
#include "engine/platform/Haptics.h"

namespace engine {

// A device without haptics: plays nothing. Served until a backend is installed.
class NullHaptics : public Haptics {
public:
    void Play(HapticTypes) override {}
    void Vibrate() override {}
};

} // namespace engine
