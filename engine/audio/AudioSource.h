#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips into the scene, one at a time: each source owns one channel of the sound
// device (engine::AudioServices) for its whole life, so starting a clip cuts off what this
// source was playing and never what another source plays. Disabling the source, or
// deactivating or destroying its object, silences it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> Clip; // what Play starts
    float Volume = 1.0f;                   // 0 to 1, taken when a clip starts

    // Starts Clip from its beginning, cutting off what this source was playing. Does
    // nothing without a clip or while the source is not active and enabled.
    void Play();
    // Silences the source.
    void Stop();
    // The source's clip is still sounding.
    bool IsPlaying() const;
    // The device channel this source plays on; distinct for every live source.
    int Channel() const { return mChannel; }

protected:
    void OnDisable() override;

private:
    int mChannel = -1;
};

} // namespace engine
