#include "engine/audio/AudioServices.h"

#include "engine/audio/SilentAudio.h"

namespace engine {

namespace {
Audio* gAudio = nullptr;

// Served while no backend is installed. Never destroyed, so that sources in scenes torn
// down at exit still have a device to stop.
Audio& Fallback() {
    static auto* silent = new SilentAudio();
    return *silent;
}
} // namespace

Audio& AudioServices::GetAudio() { return gAudio ? *gAudio : Fallback(); }
void AudioServices::InstallAudio(Audio* audio) { gAudio = audio; }

} // namespace engine
