#pragma once
#include <memory>

#include "engine/platform/Haptics.h"

namespace engine {

// Haptics on the rumble motor of the first game controller that has one, else of the
// first SDL haptic device that can rumble. Each haptic type is one pulse of its own
// strength and length, from a 15 ms tick (Selection) to a 200 ms buzz (Failure); a plain
// vibration lasts 400 ms. Devices plugged in after opening are not picked up.
class SdlHaptics : public Haptics {
public:
    // The first device with a rumble motor; nullptr (and a debug line) when there is none.
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticTypes type) override;
    void Vibrate() override;

private:
    struct Native;
    explicit SdlHaptics(std::unique_ptr<Native> native);
    void Rumble(float strength, int milliseconds);

    std::unique_ptr<Native> mNative;
};

} // namespace engine
