#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneNote.h"

namespace engine {

// Builds short sound effects from notes, with no sample files: the sounds of buttons,
// beeps, chimes and whooshes. Rendering is deterministic (the noise has a fixed seed),
// so a clip sounds the same on every run.
//
// Every rendered clip is click-free and safe to play: each note's envelope starts and
// ends at zero (attacks and releases are at least MinimumEdge long), the clip starts
// where its first note starts and ends a short silence after its last, and a mix whose
// notes add up past PeakLimit is scaled down to it.
class ToneSynth {
public:
    static constexpr float MinimumEdge = 0.002f; // s: shortest attack and release
    static constexpr float PeakLimit = 0.8f;     // largest sample of a rendered clip
    static constexpr float TailSeconds = 0.01f;  // silence after the last note

    explicit ToneSynth(int sampleRate = AudioClip::CdSampleRate) : mSampleRate(sampleRate) {}

    // A mono clip of the notes mixed together; empty samples when no note sounds.
    std::shared_ptr<const AudioClip> Render(std::string name, const std::vector<ToneNote>& notes) const;

private:
    void AddNote(std::vector<float>& mix, const ToneNote& note, unsigned seed) const;

    int mSampleRate;
};

} // namespace engine
