#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> HalfSecondClip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    clip->SampleRate = AudioClip::CdSampleRate;
    clip->Samples.assign(AudioClip::CdSampleRate / 2, 0.1f);
    return clip;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) Time::Advance(0.0f);
}

// A paused device holds its clips where they are, however long the pause, and plays
// out the rest after it; a clip started during the pause waits for the end of it.
TEST(SilentAudioPause, ClipsHoldThroughAPauseAndPlayTheirRestAfterIt) {
    Time::Reset();
    Time::SetFixedStep(true);
    SilentAudio audio;
    audio.Play(0, HalfSecondClip("Held"), 1.0f);
    Frames(15); // a quarter of a second played
    audio.SetPaused(true);
    EXPECT_TRUE(audio.Paused());
    audio.Play(1, HalfSecondClip("Waiting"), 1.0f);
    Frames(600); // ten seconds away
    EXPECT_EQ(audio.PlayingClip(0), "Held");
    EXPECT_EQ(audio.PlayingClip(1), "Waiting");

    audio.SetPaused(false);
    EXPECT_FALSE(audio.Paused());
    Frames(14);
    EXPECT_TRUE(audio.IsPlaying(0)) << "a quarter of a second was left";
    Frames(2);
    EXPECT_FALSE(audio.IsPlaying(0));
    EXPECT_TRUE(audio.IsPlaying(1)) << "the clip started in the pause plays whole";
    Frames(15);
    EXPECT_FALSE(audio.IsPlaying(1));
    Time::Reset();
}

} // namespace
} // namespace engine
