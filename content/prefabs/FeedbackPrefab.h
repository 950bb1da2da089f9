#pragma once
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine
namespace game {
class GameManager;
} // namespace game

namespace content {

// The game's sound effects, synthesised at start-up: the button sounds (Click,
// Purchase, Upgrade), the game-state sounds (Countdown, ReadyGo, LevelSuccess,
// LevelFinish) and the player's interaction sounds (Fail, OnFire, LevelWin), each list in
// the order of its enumeration. Built once per run and shared.
struct FeedbackClips {
    std::vector<std::shared_ptr<const engine::AudioClip>> Click;
    std::vector<std::shared_ptr<const engine::AudioClip>> GameState;
    std::vector<std::shared_ptr<const engine::AudioClip>> PlayerInteraction;
};
const FeedbackClips& GetFeedbackClips();

// The sound and vibrations managers on their own objects under `root`, wired to the hub:
// the sound manager with one audio source per channel (a child object each) and the
// synthesised clips.
void BuildFeedback(engine::GameObject& root, game::GameManager& gameManager);

} // namespace content
