#pragma once

namespace engine {

// The sound a ToneNote makes.
enum class Waveform {
    Sine,     // a pure tone
    Triangle, // a softer, reedy tone (odd harmonics falling off fast)
    Noise,    // white noise through a band-pass filter centred on the frequency
};

// One event of a synthesised clip: a note or a noise burst with its own envelope.
// Times are in seconds from the clip's start, frequencies in hertz, Volume the peak
// amplitude (1 is full scale). The envelope rises over Attack, then falls away with the
// time constant Decay (0 holds the level), and fades to exactly nothing over the last
// Release seconds of Duration.
struct ToneNote {
    float Start = 0.0f;
    float Duration = 0.1f;
    float Frequency = 440.0f;
    float EndFrequency = 0.0f; // glides to this by the end; 0 holds Frequency
    engine::Waveform Wave = engine::Waveform::Sine;
    float Volume = 0.3f;
    float Attack = 0.005f;
    float Decay = 0.0f;
    float Release = 0.02f;
    float Overtone = 0.0f; // level of the octave above, relative to the note (sine and triangle)
};

} // namespace engine
