#pragma once
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

// Haptics kept in memory, in the order they were played: the test backend.
class MemoryHaptics : public Haptics {
public:
    void Play(HapticTypes type) override { mPlayed.push_back(type); }
    void Vibrate() override { ++mVibrations; }

    const std::vector<HapticTypes>& Played() const { return mPlayed; }
    int Count(HapticTypes type) const {
        int count = 0;
        for (HapticTypes t : mPlayed) count += t == type ? 1 : 0;
        return count;
    }
    int Vibrations() const { return mVibrations; }
    void Clear() {
        mPlayed.clear();
        mVibrations = 0;
    }

private:
    std::vector<HapticTypes> mPlayed;
    int mVibrations = 0;
};

} // namespace engine
