#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class UIText;
}

namespace game {

// The countdown before play: "3", "2", "1" and the finish word, each shrinking from full
// size to nothing in 0.75 s of game time (about three seconds in all), then
// OnCountdownFinished. It runs once per OnStartGame; a new start during a countdown
// begins again at 3, so OnCountdownFinished is raised once.
class CountdownController : public CustomBehaviour {
public:
    static constexpr float StepSeconds = 0.75f;

    engine::Ref<engine::UIText> CountdownText;    // the label on the screen (scene data)
    std::string FinishText = "GO!";               // shown last (scene data)

    // Stores the hub and subscribes to OnStartGame.
    void Initialize(game::GameManager& gameManager) override;
    // Stops a countdown still running and starts a new one.
    void OnStartGame();

    bool IsCountingDown() const { return IsRoutineRunning(mCountdown); }

private:
    engine::Routine Countdown();
    void PlayGameStateSound(GameStateSounds sound);

    engine::Ref<engine::Transform> mCountDownTransform;
    engine::RoutineHandle mCountdown;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
