#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {
constexpr double Pi = 3.14159265358979323846;

// A raised-cosine ramp from 0 (x = 0) to 1 (x = 1): no corner at either end.
double Ramp(double x) { return 0.5 - 0.5 * std::cos(Pi * std::clamp(x, 0.0, 1.0)); }

// A small fixed-seed generator: the same noise on every run and every machine.
class NoiseSource {
public:
    explicit NoiseSource(unsigned seed) : mState(0x9E3779B9u ^ (seed * 2654435761u)) {}
    double Next() { // uniform in [-1, 1]
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t mState;
};
} // namespace

std::shared_ptr<const AudioClip> ToneSynth::Render(std::string name, const std::vector<ToneNote>& notes) const {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::move(name);
    clip->SampleRate = mSampleRate;
    clip->Channels = 1;

    float first = std::numeric_limits<float>::max();
    float last = 0.0f;
    for (const ToneNote& note : notes) {
        if (note.Duration <= 0.0f || note.Volume <= 0.0f) continue;
        first = std::min(first, note.Start);
        last = std::max(last, note.Start + note.Duration);
    }
    if (first > last) return clip; // nothing sounds

    const float seconds = last - first + TailSeconds;
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(mSampleRate))) + 1;
    std::vector<float> mix(frames, 0.0f);
    unsigned seed = 1;
    for (ToneNote note : notes) {
        if (note.Duration <= 0.0f || note.Volume <= 0.0f) continue;
        note.Start -= first;
        AddNote(mix, note, seed++);
    }

    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > PeakLimit)
        for (float& s : mix) s *= PeakLimit / peak;
    clip->Samples = std::move(mix);
    return clip;
}

void ToneSynth::AddNote(std::vector<float>& mix, const ToneNote& note, unsigned seed) const {
    const double rate = static_cast<double>(mSampleRate);
    const double duration = note.Duration;
    // Edges at least MinimumEdge long, and together no longer than the note.
    double attack = std::max<double>(note.Attack, MinimumEdge);
    double release = std::max<double>(note.Release, MinimumEdge);
    if (attack + release > duration) {
        const double scale = duration / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const auto begin = static_cast<std::size_t>(std::lround(note.Start * rate));
    const auto count = static_cast<std::size_t>(std::lround(duration * rate)) + 1; // the last one is at the end
    if (begin >= mix.size()) return;

    // The raw wave first, so that its own peak can be brought to Volume.
    std::vector<double> wave(count, 0.0);
    const double f0 = std::max(note.Frequency, 1.0f);
    const double f1 = note.EndFrequency > 0.0f ? note.EndFrequency : f0;
    const double overtone = std::max(note.Overtone, 0.0f);
    NoiseSource noise(seed);
    double phase = 0.0;
    double low = 0.0, band = 0.0; // band-pass filter state for noise
    for (std::size_t i = 0; i < count; ++i) {
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const double frequency = f0 * std::pow(f1 / f0, progress); // an even glide in pitch
        switch (note.Wave) {
        case Waveform::Sine: wave[i] = std::sin(phase) + overtone * std::sin(2.0 * phase); break;
        case Waveform::Triangle:
            wave[i] = (2.0 / Pi) * (std::asin(std::sin(phase)) + overtone * std::asin(std::sin(2.0 * phase)));
            break;
        case Waveform::Noise: {
            // A state-variable filter; its tuning stays stable up to a sixth of the rate.
            const double centre = std::clamp(frequency, 20.0, rate / 6.0);
            const double tune = 2.0 * std::sin(Pi * centre / rate);
            const double damping = 0.7;
            const double high = noise.Next() - low - damping * band;
            band += tune * high;
            low += tune * band;
            wave[i] = band;
            break;
        }
        }
        phase += 2.0 * Pi * frequency / rate;
        if (phase > 2.0 * Pi) phase -= 2.0 * Pi;
    }
    double wavePeak = 0.0;
    for (double s : wave) wavePeak = std::max(wavePeak, std::fabs(s));
    if (wavePeak <= 0.0) return;

    const double gain = note.Volume / wavePeak;
    for (std::size_t i = 0; i < count && begin + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double envelope = t < attack ? Ramp(t / attack) : 1.0;
        if (note.Decay > 0.0f && t > attack) envelope *= std::exp(-(t - attack) / note.Decay);
        const double remaining = duration - t;
        if (remaining < release) envelope *= Ramp(remaining / release);
        mix[begin + i] += static_cast<float>(gain * envelope * wave[i]);
    }
}

} // namespace engine
