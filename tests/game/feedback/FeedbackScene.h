#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/runner/LevelManager.h"

namespace game::testing {

// The feedback part of the game scene: the hub with the sound manager (three sources,
// one short clip per sound, each clip named after its sound), the vibrations manager and
// a level manager that only carries the level number; the settings, analytics, haptics
// and sound device are test backends. Start() initialises the two managers as start-up
// does, reading whatever the test stored first.
class FeedbackScene {
public:
    FeedbackScene() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Time::SetTimeScale(1.0f);
        engine::Services::InstallSettings(&Settings);
        engine::Services::InstallAnalytics(&Analytics);
        engine::Services::InstallHaptics(&Haptics);
        engine::AudioServices::InstallAudio(&Audio);

        Hub.LevelManager = &Add<game::LevelManager>("LevelManager");
        game::SoundManager& sound = Add<game::SoundManager>("SoundManager");
        sound.ClickAudioSource = &Source(sound, "ClickAudioSource");
        sound.GameStateAudioSource = &Source(sound, "GameStateAudioSource");
        sound.PlayerInteractionAudioSource = &Source(sound, "PlayerInteractionAudioSource");
        for (std::string_view name : EnumNames<ClickSounds>::Values) sound.ClickAudioClips.push_back(Clip(name));
        for (std::string_view name : EnumNames<GameStateSounds>::Values)
            sound.GameStateAudioClips.push_back(Clip(name));
        for (std::string_view name : EnumNames<PlayerInteractionSounds>::Values)
            sound.PlayerInteractionAudioClips.push_back(Clip(name));
        Hub.SoundManager = &sound;
        Hub.VibrationsManager = &Add<game::VibrationsManager>("VibrationsManager");
    }
    ~FeedbackScene() {
        engine::AudioServices::InstallAudio(nullptr);
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    // What an earlier run stored under a key; nothing stored when empty.
    void Store(const char* key, std::optional<int> value) {
        if (value) Settings.SetInt(key, *value);
        Settings.Save();
    }
    void Start() {
        Sound().Initialize(Hub);
        Vibrations().Initialize(Hub);
    }
    void Frames(int n) { Scene.RunFrames(n); }

    // The committed integer under a key; nullopt when none is.
    std::optional<int> Saved(const char* key) const {
        auto it = Settings.Committed().find(key);
        if (it == Settings.Committed().end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }

    game::SoundManager& Sound() { return *Hub.SoundManager; }
    game::VibrationsManager& Vibrations() { return *Hub.VibrationsManager; }
    int ClickChannel() { return Sound().ClickAudioSource->Channel(); }
    int GameStateChannel() { return Sound().GameStateAudioSource->Channel(); }
    int PlayerChannel() { return Sound().PlayerInteractionAudioSource->Channel(); }

    // Each test clip lasts a second, longer than any test waits between two plays.
    static std::shared_ptr<const engine::AudioClip> Clip(std::string_view name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Name = std::string(name);
        clip->Samples.assign(engine::AudioClip::CdSampleRate, 0.1f);
        return clip;
    }

    engine::MemorySettings Settings;
    engine::MemoryAnalytics Analytics;
    engine::MemoryHaptics Haptics;
    engine::SilentAudio Audio;
    engine::Scene Scene;
    game::GameManager& Hub = Scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();

private:
    template <class T>
    T& Add(const char* name) {
        return Scene.CreateGameObject(name, &Hub.GetTransform()).AddComponent<T>();
    }
    engine::AudioSource& Source(game::SoundManager& sound, const char* name) {
        return Scene.CreateGameObject(name, &sound.GetTransform()).AddComponent<engine::AudioSource>();
    }
};

} // namespace game::testing
