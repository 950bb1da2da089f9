/*
 * Turns short lists of notes into the game's sound effects and hangs the sound and vibrations
 * managers under a root object. The small helpers build ToneNote lists, Synthesise renders each
 * list into a named clip, and GetFeedbackClips keeps the rendered set for the rest of the run.
 * BuildFeedback fetches that set, gives a new SoundManager one source and one clip list per
 * channel, and stores both managers in the game manager. Note times are in seconds from the start
 * of their own clip, so notes overlap wherever their times do.
 */
#include "content/prefabs/FeedbackPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"

namespace content {

namespace {
using engine::ToneNote;
using engine::Waveform;

// Equal-tempered pitches, Hz.
constexpr float E4 = 329.63f, G4 = 392.00f, B4 = 493.88f, C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f,
                A5 = 880.00f, CSharp6 = 1108.73f, C6 = 1046.50f, E6 = 1318.51f, C7 = 2093.00f;

// A struck note: quick rise, then an exponential fall; `overtone` adds a bell-like octave.
ToneNote Struck(float start, float duration, float frequency, float volume, float decay, Waveform wave = Waveform::Sine,
    float overtone = 0.25f) {
    ToneNote n;
    n.Start = start;
    n.Duration = duration;
    n.Frequency = frequency;
    n.Wave = wave;
    n.Volume = volume;
    n.Attack = 0.004f;
    n.Decay = decay;
    // The release scales with the note, so short and long notes fade in proportion: a 0.16 s note
    // gets 0.056 s.
    n.Release = duration * 0.35f;
    n.Overtone = overtone;
    return n;
}

// Gives each pitch its own note with the same start, so they sound together. The volume is per
// note and is not divided among them: four pitches at 0.2 total 0.8, so wide chords need a lower
// value. The overtone is 0.15, below the default of Struck, to keep stacked notes from getting too
// bright.
std::vector<ToneNote> Chord(float start, float duration, std::initializer_list<float> pitches, float volume,
    float decay, Waveform wave = Waveform::Sine) {
    std::vector<ToneNote> notes;
    for (float pitch : pitches) notes.push_back(Struck(start, duration, pitch, volume, decay, wave, 0.15f));
    return notes;
}

// Appends b to a copy of a without shifting any times; the caller must already have placed the
// notes of b. In LevelFinish the second chord starts at 0.16 while the first lasts until 0.18, so
// the two overlap slightly.
std::vector<ToneNote> Join(std::vector<ToneNote> a, const std::vector<ToneNote>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A soft tick of filtered noise under a short falling blip.
std::vector<ToneNote> ClickNotes() {
    ToneNote tick;
    tick.Duration = 0.012f;
    tick.Frequency = 3500.0f;
    tick.Wave = Waveform::Noise;
    tick.Volume = 0.2f;
    tick.Attack = 0.001f;
    tick.Decay = 0.003f;
    tick.Release = 0.005f;
    ToneNote blip;
    // The blip enters 2 ms in and, at 0.05 s, lasts about four times as long as the tick.
    blip.Start = 0.002f;
    blip.Duration = 0.05f;
    blip.Frequency = 1400.0f;
    blip.EndFrequency = 1000.0f;
    blip.Volume = 0.35f;
    blip.Attack = 0.002f;
    blip.Decay = 0.012f;
    blip.Release = 0.015f;
    return {tick, blip};
}

// A short rising whoosh of band-passed noise.
std::vector<ToneNote> WhooshNotes() {
    ToneNote whoosh;
    whoosh.Duration = 0.16f;
    whoosh.Frequency = 700.0f;
    // Four times the start frequency, a sweep of two octaves upwards.
    whoosh.EndFrequency = 2800.0f;
    whoosh.Wave = Waveform::Noise;
    whoosh.Volume = 0.5f;
    whoosh.Attack = 0.05f;
    whoosh.Release = 0.09f;
    return {whoosh};
}

// A fanfare: four quick rising notes, then the full chord with a sparkle on top.
std::vector<ToneNote> FanfareNotes() {
    std::vector<ToneNote> notes;
    float start = 0.0f;
    for (float pitch : {G4, C5, E5}) {
        notes.push_back(Struck(start, 0.1f, pitch, 0.3f, 0.06f, Waveform::Triangle));
        // The step equals the note length, so the notes follow each other without a gap, at 0, 0.1
        // and 0.2.
        start += 0.1f;
    }
    // The fourth note starts at 0.3 and lasts until 0.46, just past the chord's start at 0.45, so
    // no silence falls between them. A change to the step above has to move the chord too.
    notes.push_back(Struck(start, 0.16f, G5, 0.3f, 0.08f, Waveform::Triangle));
    notes = Join(notes, Chord(0.45f, 0.7f, {C5, E5, G5, C6}, 0.2f, 0.35f, Waveform::Triangle));
    // The sparkle is one octave above the chord's top note and kept very quiet at 0.08. It stops
    // at 0.75, while the chord goes on to 1.15.
    notes.push_back(Struck(0.45f, 0.3f, C7, 0.08f, 0.1f));
    return notes;
}

// Renders the clips group by group. A clip is known by its position in its list, so adding one in
// the middle moves those after it to other values.
FeedbackClips Synthesise() {
    const engine::ToneSynth synth;
    FeedbackClips clips;
    clips.Click = {
        synth.Render("Click", ClickNotes()),
        // Two rising notes, a fifth apart.
        synth.Render("Purchase", {Struck(0.0f, 0.12f, A5, 0.35f, 0.06f), Struck(0.09f, 0.28f, E6, 0.35f, 0.12f)}),
        // A quick major arpeggio.
        synth.Render("Upgrade", {Struck(0.0f, 0.16f, C5, 0.3f, 0.08f), Struck(0.06f, 0.16f, E5, 0.3f, 0.08f),
                                    Struck(0.12f, 0.16f, G5, 0.3f, 0.08f), Struck(0.18f, 0.35f, C6, 0.3f, 0.15f)}),
    };
    clips.GameState = {
        // A plain beep: sharp at the start, gone quickly.
        synth.Render("Countdown", {Struck(0.0f, 0.16f, A5, 0.45f, 0.05f, Waveform::Sine, 0.1f)}),
        // A brighter major chord above the beep.
        synth.Render("ReadyGo", Chord(0.0f, 0.45f, {A5, CSharp6, E6}, 0.25f, 0.18f)),
        // A major arpeggio up, the top note ringing.
        synth.Render("LevelSuccess", {Struck(0.0f, 0.2f, C5, 0.3f, 0.1f), Struck(0.07f, 0.2f, E5, 0.3f, 0.1f),
                                         Struck(0.14f, 0.2f, G5, 0.3f, 0.1f), Struck(0.21f, 0.2f, C6, 0.3f, 0.1f),
                                         Struck(0.28f, 0.5f, E6, 0.3f, 0.25f)}),
        // A cadence: the dominant chord resolving to the tonic.
        synth.Render("LevelFinish", Join(Chord(0.0f, 0.18f, {G4, B4, D5}, 0.2f, 0.12f, Waveform::Triangle),
                                        Chord(0.16f, 0.6f, {C5, E5, G5, C6}, 0.2f, 0.25f, Waveform::Triangle))),
    };
    // Built apart from the list because Struck has no parameter for an end frequency. It starts at
    // 0.2, just before the first note of Fail ends at 0.22, and slides from 329.63 Hz to about 316
    // Hz.
    ToneNote fallLow = Struck(0.2f, 0.4f, E4, 0.4f, 0.2f, Waveform::Triangle, 0.1f);
    fallLow.EndFrequency = E4 * 0.96f; // sagging a little
    clips.PlayerInteraction = {
        // A descending minor third, low and soft.
        synth.Render("Fail", {Struck(0.0f, 0.22f, G4, 0.4f, 0.12f, Waveform::Triangle, 0.1f), fallLow}),
        synth.Render("OnFire", WhooshNotes()),
        synth.Render("LevelWin", FanfareNotes()),
    };
    return clips;
}

// Each source sits on a child object of its own with its own volume, so one channel can be
// balanced without touching the others.
engine::AudioSource& AddSource(engine::GameObject& parent, const char* name, float volume) {
    auto& source = parent.GetScene().CreateGameObject(name, &parent.GetTransform()).AddComponent<engine::AudioSource>();
    source.Volume = volume;
    return source;
}
} // namespace

const FeedbackClips& GetFeedbackClips() {
    // A function-local static: the first call pays for the whole synthesis, and later calls return
    // the same object.
    static const FeedbackClips clips = Synthesise();
    return clips;
}

void BuildFeedback(engine::GameObject& root, game::GameManager& gameManager) {
    engine::Scene& scene = root.GetScene();
    const FeedbackClips& clips = GetFeedbackClips();

    engine::GameObject& soundObject = scene.CreateGameObject("SoundManager", &root.GetTransform());
    auto& sound = soundObject.AddComponent<game::SoundManager>();
    sound.ClickAudioSource = &AddSource(soundObject, "ClickAudioSource", 0.7f);
    // The shared set is const, so nothing is moved out of it and it stays complete for the next
    // caller.
    sound.ClickAudioClips = clips.Click;
    sound.GameStateAudioSource = &AddSource(soundObject, "GameStateAudioSource", 0.8f);
    sound.GameStateAudioClips = clips.GameState;
    // Throws come often: their channel is the quietest.
    sound.PlayerInteractionAudioSource = &AddSource(soundObject, "PlayerInteractionAudioSource", 0.6f);
    sound.PlayerInteractionAudioClips = clips.PlayerInteraction;
    gameManager.SoundManager = &sound;

    engine::GameObject& vibrationsObject = scene.CreateGameObject("VibrationsManager", &root.GetTransform());
    gameManager.VibrationsManager = &vibrationsObject.AddComponent<game::VibrationsManager>();
}

} // namespace content
