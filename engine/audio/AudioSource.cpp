#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioServices.h"

namespace engine {

namespace {
// Channels in use by live sources; a new source takes the lowest free one, so the device
// needs no more channels than there are sources. Never destroyed, so that sources in
// scenes torn down at exit still find it.
std::vector<bool>& ChannelsInUse() {
    static auto* inUse = new std::vector<bool>();
    return *inUse;
}

int TakeChannel() {
    std::vector<bool>& inUse = ChannelsInUse();
    auto free = std::find(inUse.begin(), inUse.end(), false);
    if (free == inUse.end()) {
        inUse.push_back(true);
        return static_cast<int>(inUse.size()) - 1;
    }
    *free = true;
    return static_cast<int>(free - inUse.begin());
}

void GiveBackChannel(int channel) {
    std::vector<bool>& inUse = ChannelsInUse();
    if (channel >= 0 && static_cast<std::size_t>(channel) < inUse.size())
        inUse[static_cast<std::size_t>(channel)] = false;
}
} // namespace

AudioSource::AudioSource() : mChannel(TakeChannel()) {}

AudioSource::~AudioSource() { GiveBackChannel(mChannel); }

void AudioSource::Play() {
    if (!Clip || !IsActiveAndEnabled()) return;
    AudioServices::GetAudio().Play(mChannel, Clip, std::clamp(Volume, 0.0f, 1.0f));
}

void AudioSource::Stop() { AudioServices::GetAudio().Stop(mChannel); }

bool AudioSource::IsPlaying() const { return AudioServices::GetAudio().IsPlaying(mChannel); }

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
