#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace game {

// The game's short sound effects on three channels (buttons, game states, the player's
// interactions) and the player's sound switch, stored under "SoundState" (1 on, the
// default; any other value off). A sound started on a channel cuts off the one that
// channel was playing; with the switch off nothing plays, while a sound already playing
// is left to finish.
//
// Besides its callers (buttons and the countdown) it plays the level's outcome: the
// success sound on OnLevelCompleted and the fail sound on OnLevelFailed.
class SoundManager : public CustomBehaviour {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    engine::Ref<engine::AudioSource> ClickAudioSource;             // button sounds
    Clips ClickAudioClips;                                         // by ClickSounds
    engine::Ref<engine::AudioSource> GameStateAudioSource;         // countdown, level outcome
    Clips GameStateAudioClips;                                     // by GameStateSounds
    engine::Ref<engine::AudioSource> PlayerInteractionAudioSource; // throws, failure, win
    Clips PlayerInteractionAudioClips;                             // by PlayerInteractionSounds
    bool IsSoundOn = true;

    // Stores the hub, reads the switch and subscribes to the level's outcome.
    void Initialize(game::GameManager& gameManager) override;
    // Flips the switch and saves it.
    void ToggleSound();
    // Stores the switch as 1 or 0 and writes the stored settings at once.
    void SaveSoundChangeState();

    void PlayClickSound(ClickSounds clickSound);
    void PlayGameStateSound(GameStateSounds sound);
    void PlayPlayerInteractionSound(PlayerInteractionSounds sound);

private:
    // Puts clips[index] on the source and plays it, when sound is on and both exist.
    void PlayOn(engine::AudioSource* source, const Clips& clips, int index);

    engine::Subscriptions mSubscriptions;
};

} // namespace game
