#pragma once
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {

// The sound card, through SDL2_mixer: every channel is a mixer channel, and each clip is
// turned into a mixer chunk in the device's format the first time it plays (kept until
// the device closes). One device is open at a time.
class SdlAudio : public Audio {
public:
    // Opens the default sound device, or the one of the named SDL audio driver ("dummy"
    // runs without a sound card). Without a device: nullptr and one warning line.
    static std::unique_ptr<SdlAudio> Open(const std::string& driver = "");
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetPaused(bool paused) override;
    bool Paused() const override { return mPaused; }

    // Bytes of device-format sound the channel is playing or last played; 0 when none.
    // Lets a caller see what the mixer was given.
    int ChunkBytes(int channel) const;
    // The device's frames per second and channels (2 for stereo).
    int DeviceRate() const;
    int DeviceChannels() const;

private:
    struct Native;
    explicit SdlAudio(std::unique_ptr<Native> native);

    std::unique_ptr<Native> mNative;
    bool mPaused = false;
};

} // namespace engine
