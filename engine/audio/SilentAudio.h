#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// A sound device without a speaker, for headless runs, machines without a sound card and
// tests. It keeps what each channel is sounding (a clip sounds for its length of
// unscaled game time, so fixed-step runs are repeatable, not counting the time it was
// paused) and the latest plays in order.
class SilentAudio : public Audio {
public:
    // Plays older than the latest this many are forgotten, so long runs stay small.
    static constexpr std::size_t HistoryLimit = 256;

    struct PlayRecord {
        std::string ClipName;
        int Channel = 0;
        float Volume = 1.0f;
        double Time = 0.0; // unscaled game time of the start, in seconds
    };

    void Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetPaused(bool paused) override;
    bool Paused() const override { return mPaused; }

    // Name of the clip the channel is sounding; "" when it is silent.
    std::string PlayingClip(int channel) const;
    // The latest plays, oldest first.
    const std::deque<SilentAudio::PlayRecord>& Plays() const { return mPlays; }
    // Names of the latest plays on one channel, oldest first.
    std::vector<std::string> PlayedOn(int channel) const;
    void Clear();

private:
    struct ChannelState {
        std::shared_ptr<const AudioClip> Clip;
        double Start = 0.0;
    };
    const ChannelState* Sounding(int channel) const;
    // The unscaled time clips are measured by; it stands still while paused.
    double ClipClock() const;

    std::vector<ChannelState> mChannels;
    std::deque<SilentAudio::PlayRecord> mPlays;
    std::set<std::string> mReported; // clips already reported as unplayable
    bool mPaused = false;
    double mPausedAt = 0.0;
};

} // namespace engine
