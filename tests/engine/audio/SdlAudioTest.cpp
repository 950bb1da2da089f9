#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> MakeClip(const char* name, std::size_t frames, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    clip->SampleRate = rate;
    clip->Samples.assign(frames, 0.25f);
    return clip;
}

// The mixer behind the real device, on SDL's dummy driver: it mixes like a sound card
// (in real time, into nowhere), so what the channels play can be read back.
TEST(SdlAudio, ChannelsPlayConvertedClipsAndANewClipReplacesTheOldOne) {
    std::unique_ptr<SdlAudio> audio;
    {
        LogCapture quiet;
        audio = SdlAudio::Open("dummy");
    }
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";

    // Both clips last seconds, so nothing ends on its own during the test.
    const auto longClip = MakeClip("Long", 5 * 44100, AudioClip::CdSampleRate);
    const auto otherClip = MakeClip("Other", 3 * 48000, AudioClip::DvdSampleRate);
    // Bytes the device holds for one clip: resampled to its rate, on its channels, 16-bit.
    const auto deviceBytes = [&](const AudioClip& clip) {
        return static_cast<double>(clip.Length()) * audio->DeviceRate() * audio->DeviceChannels() * 2.0;
    };

    const int channel = 11; // beyond the first channels: the mixer grows to it
    audio->Play(channel, longClip, 0.5f);
    EXPECT_TRUE(audio->IsPlaying(channel));
    EXPECT_NEAR(audio->ChunkBytes(channel), deviceBytes(*longClip), deviceBytes(*longClip) * 0.001);
    EXPECT_FALSE(audio->IsPlaying(channel - 1));

    audio->Play(channel, otherClip, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(channel));
    EXPECT_NEAR(audio->ChunkBytes(channel), deviceBytes(*otherClip), deviceBytes(*otherClip) * 0.001)
        << "the channel now plays the second clip";

    audio->Stop(channel);
    EXPECT_FALSE(audio->IsPlaying(channel));

    LogCapture log;
    EXPECT_EQ(SdlAudio::Open("dummy"), nullptr) << "one device at a time";
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(SdlAudio, WithoutADeviceOpeningWarnsOnceAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(SdlAudio::Open("no-such-driver"), nullptr);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("silently"), std::string::npos);
}

} // namespace
} // namespace engine
