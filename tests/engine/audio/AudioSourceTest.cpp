/*
 * Drives audio sources in a scene and reads the outcome back from a silent device, which the
 * fixture installs as the shared audio service for each test. Sources play on channels of their
 * own, so a test can ask the device what a given channel plays now or has played before. The clock
 * advances in fixed steps of a sixtieth of a second, which turns frame counts into known
 * durations. The last two tests use no device or scene: they check which sample formats a clip
 * accepts and the bytes of its WAV form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A clip of `seconds` of quiet noise-free tone samples (their values do not matter here).
std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds, int rate = AudioClip::CdSampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    clip->SampleRate = rate;
    // The product is cut down to a whole number of samples: 0.5 s at 44100 Hz gives 22050.
    clip->Samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.1f);
    return clip;
}

// Sources in a scene playing into a silent device that keeps what they played.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Time::Reset();
        // Fixed steps make the timing independent of how fast the test machine runs; six frames
        // are 0.1 s.
        Time::SetFixedStep(true);
        AudioServices::InstallAudio(&mAudio);
    }
    // This body runs before the members are destroyed, so the service no longer points at mAudio
    // when the scene and then the device go away.
    ~AudioSourceTest() override { AudioServices::InstallAudio(nullptr); }

    AudioSource& AddSource(const char* name) { return mScene.CreateGameObject(name).AddComponent<AudioSource>(); }

    // Declared before mScene and so destroyed after it: sources torn down with the scene never
    // outlive the device.
    SilentAudio mAudio;
    Scene mScene;
    const std::shared_ptr<const AudioClip> mBeep = MakeClip("Beep", 0.5f);
    const std::shared_ptr<const AudioClip> mChime = MakeClip("Chime", 0.5f);
};

TEST_F(AudioSourceTest, APlayCutsOffOnlyWhatItsOwnSourceWasPlaying) {
    AudioSource& first = AddSource("First");
    AudioSource& second = AddSource("Second");
    ASSERT_NE(first.Channel(), second.Channel());

    first.Clip = mBeep;
    first.Volume = 0.4f;
    first.Play();
    second.Clip = mChime;
    second.Play();
    mScene.RunFrames(6); // 0.1 s: both still sounding
    first.Clip = mChime;
    first.Play();

    EXPECT_EQ(mAudio.PlayingClip(first.Channel()), "Chime") << "the new clip replaced the beep";
    EXPECT_EQ(mAudio.PlayingClip(second.Channel()), "Chime") << "the other source plays on";
    EXPECT_EQ(mAudio.PlayedOn(first.Channel()), (std::vector<std::string>{"Beep", "Chime"}));
    const SilentAudio::PlayRecord& beep = mAudio.Plays().front();
    EXPECT_EQ(beep.ClipName, "Beep");
    EXPECT_FLOAT_EQ(beep.Volume, 0.4f);
    // The clock was reset by the fixture, so the second play carries the time of the six frames
    // run before it.
    EXPECT_NEAR(mAudio.Plays().back().Time, 0.1, 1e-6);
}

TEST_F(AudioSourceTest, AClipSoundsForItsLengthOfUnscaledTime) {
    AudioSource& source = AddSource("Source");
    source.Clip = mBeep;
    source.Play();
    Time::SetTimeScale(0.0f); // a paused game does not hold its sounds
    // 29 frames are about 0.483 s, one step short of the clip's end; the 30th reaches 0.5 s.
    mScene.RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    mScene.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying()) << "0.5 s have passed";
    // The time scale is static state that outlives this fixture, so it is put back for whatever
    // runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, SilencedByStopDisableAndDestroyAndNeverStartedWithoutClipOrWhileDisabled) {
    AudioSource& source = AddSource("Source");
    source.Play(); // no clip
    source.SetEnabled(false);
    source.Clip = mBeep;
    source.Play(); // disabled
    // Neither attempt may reach the device, so its history is still empty and not merely its
    // channel quiet.
    EXPECT_TRUE(mAudio.Plays().empty());

    source.SetEnabled(true);
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(mAudio.IsPlaying(source.Channel())) << "deactivating the object silences it";

    source.GetGameObject().SetActive(true);
    source.Play();
    // Copied now, because the reference to the source dangles once its object is destroyed.
    const int channel = source.Channel();
    mScene.DestroyImmediate(source.GetGameObject());
    EXPECT_FALSE(mAudio.IsPlaying(channel)) << "a destroyed source leaves nothing sounding";
    EXPECT_EQ(AddSource("Next").Channel(), channel) << "its channel goes to the next source";
}

TEST_F(AudioSourceTest, AnUnplayableClipIsReportedOnceAndSilencesTheChannel) {
    AudioSource& source = AddSource("Source");
    source.Clip = mBeep;
    source.Play();
    // Capturing starts after the valid play, so only what the bad clip causes is counted.
    LogCapture log;
    source.Clip = MakeClip("Radio", 0.5f, 22050);
    source.Play();
    source.Play();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(source.IsPlaying());
    // The rejected clip leaves no record, yet the beep it was to replace has stopped.
    EXPECT_EQ(mAudio.PlayedOn(source.Channel()), (std::vector<std::string>{"Beep"}));
}

TEST(AudioClip, ValidClipsAreMonoOrStereoAt44Or48KHzInWholeFrames) {
    struct Case {
        int Rate;
        int Channels;
        std::size_t Samples;
        bool Valid;
    };
    // Each rejected row breaks a single rule: 99 samples divide evenly among 3 channels, so only
    // the channel count is wrong, while 101 samples leave half a stereo frame.
    for (const Case& c : std::vector<Case>{{44100, 1, 100, true}, {48000, 2, 100, true}, {22050, 1, 100, false},
             {44100, 3, 99, false}, {44100, 2, 101, false}, {48000, 1, 0, false}}) {
        AudioClip clip;
        clip.SampleRate = c.Rate;
        clip.Channels = c.Channels;
        clip.Samples.assign(c.Samples, 0.0f);
        EXPECT_EQ(clip.IsValid(), c.Valid) << c.Rate << " Hz, " << c.Channels << " channels, " << c.Samples;
    }
}

TEST(AudioClip, WavHoldsTheFormatAndClampedSixteenBitSamples) {
    AudioClip clip;
    clip.SampleRate = AudioClip::DvdSampleRate;
    clip.Channels = 2;
    clip.Samples = {0.5f, -1.0f, 2.0f, 0.0f};
    const std::vector<std::uint8_t> wav = clip.ToWav();
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    // WAV numbers are little-endian, so the lower byte comes first.
    const auto u16 = [&](std::size_t at) { return static_cast<int>(wav[at] | (wav[at + 1] << 8)); };
    const auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // Narrowing to 16 bits brings back the sign: 0x8001 reads as -32767, not 32769.
    const auto s16 = [&](std::size_t at) { return static_cast<int>(static_cast<std::int16_t>(u16(at))); };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    EXPECT_EQ(u16(22), 2);          // channels
    EXPECT_EQ(u32(24), 48000);      // rate
    EXPECT_EQ(u32(28), 48000 * 4);  // bytes per second
    EXPECT_EQ(u16(34), 16);         // bits
    EXPECT_EQ(u32(40), 8);          // data bytes
    // Full scale is 32767 in both directions: 0.5 gives 16383.5, which rounds up, and -1 gives
    // -32767 rather than -32768.
    EXPECT_EQ(s16(44), 16384);
    EXPECT_EQ(s16(46), -32767);
    EXPECT_EQ(s16(48), 32767) << "out-of-range samples are clamped";
    EXPECT_EQ(s16(50), 0);
}

} // namespace
} // namespace engine
