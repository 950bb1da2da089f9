/*
 * Renders short lists of notes into clips and measures the samples, since the exact waveform
 * matters less than what can be heard. The checks cover peak level, soft edges, closing silence,
 * length, pitch and repeatability. Note builds the input, with less common settings changed on the
 * result afterwards, and MaxAbs finds the loudest sample in a stretch of the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ToneSynth.h"

namespace engine {
namespace {

// Attack, release, decay, end frequency and overtone keep their defaults unless a test sets them.
ToneNote Note(float start, float duration, float frequency, float volume, Waveform wave = Waveform::Sine) {
    ToneNote n;
    n.Start = start;
    n.Duration = duration;
    n.Frequency = frequency;
    n.Volume = volume;
    n.Wave = wave;
    return n;
}

// Covers from up to but not including to, cut off at the end of the samples; an empty range gives
// 0.
float MaxAbs(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float m = 0.0f;
    for (std::size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

// Whatever the notes ask for, a rendered clip is playable, audible, below full scale and
// fades in and out instead of clicking.
TEST(ToneSynth, EveryClipIsClickFreeAndBelowFullScale) {
    ToneNote sharp = Note(0.0f, 0.05f, 1000.0f, 0.5f);
    sharp.Attack = 0.0f; // asks for a hard edge at both ends
    sharp.Release = 0.0f;
    ToneNote glide = Note(0.0f, 0.2f, 300.0f, 0.4f, Waveform::Triangle);
    glide.EndFrequency = 1200.0f;
    glide.Overtone = 0.5f;
    ToneNote whoosh = Note(0.0f, 0.15f, 600.0f, 0.4f, Waveform::Noise);
    whoosh.EndFrequency = 3000.0f;
    ToneNote decaying = Note(0.0f, 0.3f, 440.0f, 0.6f);
    decaying.Decay = 0.05f;
    struct Case {
        std::string Name;
        std::vector<ToneNote> Notes;
    };
    // The chord's volumes add up to 2.7, so it has to be scaled down, while the late notes overlap
    // from 0.3 s to 0.35 s.
    const std::vector<Case> cases = {
        {"hard-edged note", {sharp}},
        {"gliding triangle", {glide}},
        {"noise whoosh", {whoosh}},
        {"decaying sine", {decaying}},
        {"chord louder than full scale",
            {Note(0.0f, 0.3f, 523.0f, 0.9f), Note(0.0f, 0.3f, 659.0f, 0.9f), Note(0.0f, 0.3f, 784.0f, 0.9f)}},
        {"late notes", {Note(0.25f, 0.1f, 880.0f, 0.4f), Note(0.3f, 0.1f, 1320.0f, 0.4f, Waveform::Triangle)}},
    };
    const ToneSynth synth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto clip = synth.Render(c.Name, c.Notes);
        // Stops here on an invalid clip, because the index arithmetic below relies on there being
        // samples.
        ASSERT_TRUE(clip->IsValid());
        EXPECT_EQ(clip->Name, c.Name);
        const std::vector<float>& s = clip->Samples;
        const float peak = clip->Peak();
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, ToneSynth::PeakLimit + 1e-6f);
        // The first quarter millisecond and the last one before the closing silence are
        // nearly silent: the sound eases in and out instead of stepping.
        const std::size_t edge = 11;
        // The closing silence in samples; the fade-out window is the 11 samples just before it.
        const auto tail = static_cast<std::size_t>(ToneSynth::TailSeconds * static_cast<float>(clip->SampleRate));
        // The bound is 5% of the clip's own peak, so quiet and loud cases are held to the same
        // relative softness.
        EXPECT_LT(MaxAbs(s, 0, edge), 0.05f * peak) << "fades in";
        EXPECT_LT(MaxAbs(s, s.size() - tail - edge, s.size() - tail), 0.05f * peak) << "fades out";
        EXPECT_LT(MaxAbs(s, s.size() - tail, s.size()), 1e-6f) << "ends in silence";
    }
}

TEST(ToneSynth, LoudMixesAreScaledToTheLimitAndQuietOnesKeepTheirLevel) {
    const ToneSynth synth;
    // Two equal notes at 0.7 add up to 1.4, above full scale, so the mix is brought down to the
    // limit.
    const auto loud = synth.Render("loud", {Note(0.0f, 0.2f, 440.0f, 0.7f), Note(0.0f, 0.2f, 440.0f, 0.7f)});
    EXPECT_NEAR(loud->Peak(), ToneSynth::PeakLimit, 1e-4f);
    const auto quiet = synth.Render("quiet", {Note(0.0f, 0.2f, 440.0f, 0.3f)});
    EXPECT_NEAR(quiet->Peak(), 0.3f, 0.01f);
}

TEST(ToneSynth, ASineSoundsAtItsPitchAndTheClipSpansItsNotesFromTheFirst) {
    const ToneSynth synth(AudioClip::DvdSampleRate);
    // The notes span 0.5 s to 0.9 s, so 0.4 s of sound remain once the lead-in is dropped. The
    // second starts 88 whole cycles after the first and is quieter, so it leaves the pitch
    // unchanged.
    const auto clip = synth.Render("a", {Note(0.5f, 0.4f, 880.0f, 0.5f), Note(0.6f, 0.2f, 880.0f, 0.2f)});
    EXPECT_EQ(clip->SampleRate, AudioClip::DvdSampleRate);
    EXPECT_NEAR(clip->Length(), 0.4f + ToneSynth::TailSeconds, 0.001f) << "the clip starts with its first note";
    int crossings = 0;
    for (std::size_t i = 1; i < clip->Samples.size(); ++i)
        crossings += (clip->Samples[i - 1] < 0.0f) != (clip->Samples[i] < 0.0f) ? 1 : 0;
    // A sine changes sign twice per cycle: 880 Hz over 0.4 s is 352 cycles or about 704 crossings.
    // The silent tail is left out of the duration.
    const float measured = static_cast<float>(crossings) / 2.0f / 0.4f;
    EXPECT_NEAR(measured, 880.0f, 880.0f * 0.02f);
}

TEST(ToneSynth, RendersAreRepeatableAndSilentWithoutNotes) {
    ToneNote whoosh = Note(0.0f, 0.1f, 2000.0f, 0.4f, Waveform::Noise);
    const ToneSynth synth;
    // Exact equality, even for noise: rendering must not carry random state from one call to the
    // next.
    EXPECT_EQ(synth.Render("w", {whoosh})->Samples, synth.Render("w", {whoosh})->Samples);
    EXPECT_TRUE(synth.Render("none", {})->Samples.empty());
    // A note at zero volume gives no samples at all, not a stretch of zeros.
    EXPECT_TRUE(synth.Render("mute", {Note(0.0f, 0.1f, 440.0f, 0.0f)})->Samples.empty());
}

} // namespace
} // namespace engine
