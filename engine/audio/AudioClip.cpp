/*
 * Measures and checks a clip's float samples and writes them out as a WAVE file in memory. The Put
 * helpers append little-endian fields to a byte vector, and ToWav calls them in the order of the
 * file layout: a 44-byte header, then the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// The array type accepts four-character literals, and the loop leaves out their terminating zero.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
} // namespace

float AudioClip::Length() const {
    return SampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(SampleRate) : 0.0f;
}

bool AudioClip::IsValid() const {
    const bool rateOk = SampleRate == CdSampleRate || SampleRate == DvdSampleRate;
    const bool channelsOk = Channels == 1 || Channels == 2;
    // channelsOk is tested before the modulo, so a channel count of 0 never becomes a divisor.
    return rateOk && channelsOk && !Samples.empty() && Samples.size() % static_cast<std::size_t>(Channels) == 0;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : Samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const std::uint32_t channels = static_cast<std::uint32_t>(std::max(Channels, 1));
    const std::uint32_t rate = static_cast<std::uint32_t>(std::max(SampleRate, 1));
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(Samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header, hence
    // 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);               // size of the format block
    PutU16(out, 1);                // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2); // bytes per second
    PutU16(out, channels * 2);        // bytes per frame
    PutU16(out, 16);                  // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : Samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace engine
