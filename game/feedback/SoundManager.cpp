/*
 * Plays one-shot clips on three audio sources and keeps the player's sound switch in the stored
 * settings. The public play methods each pick a source and its clip list and pass the enum value
 * as an index to PlayOn, which holds all the checks. The level's outcome reaches the same path
 * through hub events subscribed in Initialize.
 */
#include "game/feedback/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Services.h"
#include "engine/platform/Settings.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"

namespace game {

void SoundManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // No stored settings (a bare test scene): the default, on.
    IsSoundOn = !engine::Services::HasSettings() ||
                engine::Services::GetSettings().GetInt(Constants::SOUND_STATE, 1) == 1;
    // Dropping earlier subscriptions first keeps a second Initialize from playing each outcome
    // sound twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe(
        [this] { PlayGameStateSound(GameStateSounds::LevelSuccess); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe(
        [this] { PlayPlayerInteractionSound(PlayerInteractionSounds::Fail); });
}

void SoundManager::ToggleSound() {
    IsSoundOn = !IsSoundOn;
    SaveSoundChangeState();
}

void SoundManager::SaveSoundChangeState() {
    // Without stored settings the switch still works, but only in memory.
    if (!engine::Services::HasSettings()) return;
    engine::Settings& settings = engine::Services::GetSettings();
    settings.SetInt(Constants::SOUND_STATE, IsSoundOn ? 1 : 0);
    settings.Save();
}

void SoundManager::PlayClickSound(ClickSounds clickSound) {
    PlayOn(ClickAudioSource.Get(), ClickAudioClips, static_cast<int>(clickSound));
}

void SoundManager::PlayGameStateSound(GameStateSounds sound) {
    PlayOn(GameStateAudioSource.Get(), GameStateAudioClips, static_cast<int>(sound));
}

void SoundManager::PlayPlayerInteractionSound(PlayerInteractionSounds sound) {
    PlayOn(PlayerInteractionAudioSource.Get(), PlayerInteractionAudioClips, static_cast<int>(sound));
}

void SoundManager::PlayOn(engine::AudioSource* source, const Clips& clips, int index) {
    // The negative test must come before the cast, which would turn -1 into a huge index. A
    // missing source or too short a list just means silence.
    if (!IsSoundOn || !source || index < 0 || static_cast<std::size_t>(index) >= clips.size()) return;
    const std::shared_ptr<const engine::AudioClip>& clip = clips[static_cast<std::size_t>(index)];
    if (!clip) return;
    // The clip is assigned before Play so that the source starts the new sound and not its
    // previous one.
    source->Clip = clip;
    source->Play();
}

} // namespace game
