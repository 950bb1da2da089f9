#pragma once
#include <memory>

namespace engine {

class AudioClip;

// The sound device: numbered channels, each playing at most one clip at a time. Every
// AudioSource owns one channel for as long as it exists (see AudioSource), so sources
// never steal each other's sounds. Playing never fails from the game's point of view:
// a clip the device cannot play is reported once to the error log and stays silent.
class Audio {
public:
    virtual ~Audio() = default;

    // Starts `clip` from its beginning on `channel` (0 or more) at `volume` (0 to 1).
    // Whatever the channel was playing stops at once.
    virtual void Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // Silences the channel; nothing happens when it is not playing.
    virtual void Stop(int channel) = 0;
    // The channel is still sounding its clip (a paused one counts).
    virtual bool IsPlaying(int channel) const = 0;
    // Holds every channel where it is (the game went to the background) or lets them go on.
    // A clip started while paused waits too.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;
};

} // namespace engine
