/*
 * Plays clips through SDL2_mixer. Open starts SDL's audio subsystem and then the mixer, and hands
 * both to a Native, whose destructor shuts them down again. Play grows the mixer's channels when
 * needed, gets the clip's chunk from Native's cache, sets the volume and starts the channel. A
 * process-wide flag, set by Open and cleared by Native's destructor, keeps a second device from
 * opening over the first.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool gDeviceOpen = false;
constexpr int FirstChannelCount = 8;
constexpr int MaxChannels = 256;
} // namespace

struct SdlAudio::Native {
    struct Converted {
        std::shared_ptr<const AudioClip> Clip; // keeps the key's address from being reused
        Mix_Chunk* Chunk = nullptr;            // nullptr when the clip could not be converted
    };
    std::unordered_map<const AudioClip*, Converted> Chunks;
    int Channels = 0; // mixer channels allocated
    int Rate = 0;
    int OutputChannels = 0;

    // The order matters: channels are halted before their chunks are freed, and the chunks are
    // freed while the mixer is still open. The last SDL call balances the SDL_InitSubSystem in
    // Open.
    ~Native() {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : Chunks)
            if (converted.Chunk) Mix_FreeChunk(converted.Chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = Chunks.find(clip.get());
        // May return nullptr for a clip that failed earlier, which skips a second attempt and a
        // second error line.
        if (found != Chunks.end()) return found->second.Chunk;
        Mix_Chunk* chunk = nullptr;
        if (clip->IsValid()) {
            // As a WAVE file in memory, so the mixer converts it to the device's format.
            const std::vector<std::uint8_t> wav = clip->ToWav();
            // The final 1 lets the mixer close the stream. The chunk has its own sample memory, so
            // `wav` only has to last for this call.
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            if (!chunk) Log::Error("Audio: cannot prepare clip \"" + clip->Name + "\": " + Mix_GetError());
        } else {
            Log::Error("Audio: clip \"" + clip->Name + "\" is not playable (44.1 or 48 kHz, mono or stereo)");
        }
        Chunks.emplace(clip.get(), Converted{clip, chunk}); // a failure is reported once
        return chunk;
    }

    bool HasChannel(int channel) const { return channel >= 0 && channel < Channels; }
};

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string& driver) {
    if (gDeviceOpen) {
        Log::Warning("Audio: a sound device is already open; this one plays silently");
        return nullptr;
    }
    // The hint is in force only while the subsystem starts and is reset even when that fails, so a
    // later Open without a driver name gets the default choice again.
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        return nullptr;
    }
    // The device may settle on another rate or channel count, but not another sample format, so
    // output stays 16-bit. The buffer of 512 frames is about 12 ms at 44100 Hz.
    if (Mix_OpenAudioDevice(AudioClip::CdSampleRate, AUDIO_S16SYS, 2, 512, nullptr,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); the game plays silently");
        // No Native exists yet to clean up, so the subsystem started above is released by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gDeviceOpen = true;
    auto native = std::make_unique<Native>();
    native->Channels = Mix_AllocateChannels(FirstChannelCount);
    Uint16 format = 0;
    // Reads back what the device really runs at, which may differ from what was asked for.
    Mix_QuerySpec(&native->Rate, &format, &native->OutputChannels);
    Log::Debug("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
               std::to_string(native->Rate) + " Hz, " + std::to_string(native->OutputChannels) + " channels");
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(native)));
}

SdlAudio::SdlAudio(std::unique_ptr<Native> native) : mNative(std::move(native)) {}

// Defined here because destroying mNative needs the complete Native type, which the header only
// declares.
SdlAudio::~SdlAudio() = default;

void SdlAudio::Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) {
    if (channel < 0 || channel >= MaxChannels || !clip) return;
    Native& n = *mNative;
    // Channels grow on demand and are never reduced here: with 8 allocated, channel 8 asks for 9.
    // The mixer may grant fewer, so the result is checked next.
    if (channel >= n.Channels) n.Channels = Mix_AllocateChannels(channel + 1);
    if (!n.HasChannel(channel)) return;
    Mix_Chunk* chunk = n.ChunkFor(clip);
    if (!chunk) {
        // Even an unplayable clip cuts off the channel's earlier sound, as a playable one would.
        Mix_HaltChannel(channel);
        return;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Playing on a busy channel replaces its sound.
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        Log::Error("Audio: cannot play \"" + clip->Name + "\": " + Mix_GetError());
    else if (mPaused)
        Mix_Pause(channel); // starting a channel lets it go; it waits for the resume like the others
}

void SdlAudio::SetPaused(bool paused) {
    if (paused == mPaused) return;
    mPaused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudio::Stop(int channel) {
    // The check also keeps out -1, which the mixer would take to mean every channel.
    if (mNative->HasChannel(channel)) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const { return mNative->HasChannel(channel) && Mix_Playing(channel) != 0; }

int SdlAudio::ChunkBytes(int channel) const {
    if (!mNative->HasChannel(channel)) return 0;
    // The mixer remembers a channel's last chunk after it ends; the cache keeps that chunk alive
    // until the device closes.
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    return chunk ? static_cast<int>(chunk->alen) : 0;
}

int SdlAudio::DeviceRate() const { return mNative->Rate; }
int SdlAudio::DeviceChannels() const { return mNative->OutputChannels; }

} // namespace engine
