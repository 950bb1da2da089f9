#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// The device keeps its latest plays, oldest first: past the limit the oldest go, the order
// holds across the ring's wrap, and clearing starts the history afresh.
TEST(SilentAudioHistory, KeepsTheLatestPlaysInOrder) {
    Time::Reset();
    Time::SetFixedStep(true);
    SilentAudio audio;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 0; i < 3; ++i) clips.push_back(HalfSecondClip(("A clip whose name is long: " + std::to_string(i)).c_str()));
    const std::size_t total = SilentAudio::HistoryLimit + 40;
    for (std::size_t i = 0; i < total; ++i) audio.Play(static_cast<int>(i % 3), clips[i % 3], 0.5f);

    ASSERT_EQ(audio.Plays().size(), SilentAudio::HistoryLimit);
    std::size_t i = total - SilentAudio::HistoryLimit; // the oldest kept
    for (const SilentAudio::PlayRecord& play : audio.Plays()) {
        EXPECT_EQ(play.ClipName, clips[i % 3]->Name) << "play " << i;
        EXPECT_EQ(play.Channel, static_cast<int>(i % 3));
        ++i;
    }
    EXPECT_EQ(i, total);
    EXPECT_EQ(audio.Plays().back().ClipName, clips[(total - 1) % 3]->Name);
    EXPECT_EQ(audio.PlayedOn(1).size(), static_cast<std::size_t>(std::count_if(audio.Plays().begin(), audio.Plays().end(),
                                            [](const SilentAudio::PlayRecord& p) { return p.Channel == 1; })));

    audio.Clear();
    EXPECT_TRUE(audio.Plays().empty());
    audio.Play(2, clips[0], 1.0f);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays().front().ClipName, clips[0]->Name);
}

} // namespace
} // namespace engine
