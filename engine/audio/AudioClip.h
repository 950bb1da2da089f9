#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: PCM samples as floats in [-1, 1], one per channel per frame
// (stereo samples interleaved left, right). Clips are immutable once built and shared
// between the sources that play them (std::shared_ptr<const AudioClip>).
class AudioClip {
public:
    static constexpr int CdSampleRate = 44100;
    static constexpr int DvdSampleRate = 48000;

    std::string Name;
    int SampleRate = CdSampleRate; // frames per second: 44100 or 48000
    int Channels = 1;              // 1 mono, 2 stereo
    std::vector<float> Samples;

    // Frames held (a frame is one sample per channel).
    std::size_t FrameCount() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
    // Playing time in seconds.
    float Length() const;
    // A playable clip: 44.1 or 48 kHz, mono or stereo, whole frames, at least one frame.
    bool IsValid() const;
    // The largest absolute sample (0 for silence).
    float Peak() const;

    // The clip as a RIFF/WAVE file of 16-bit PCM, samples clamped to [-1, 1].
    std::vector<std::uint8_t> ToWav() const;
};

} // namespace engine
