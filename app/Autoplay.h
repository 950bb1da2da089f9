#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class GameManager;
}

namespace app {

// A bot that plays the runner, or leaves the idle airport running. It starts the game through the hub, as the play button
// does; steers the character with simulated finger drags on the screen (weaving from
// side to side, lifting and putting the finger down again now and then); and, once a
// level is completed, returns to the main menu as the level-finished panel's replay
// button does, which builds the next level, then starts again.
//
// Call BeforeFrame once per frame before the pointer's events are applied
// (engine::Input::BeginFrame): its touches take effect in the coming frame.
class Autoplay {
public:
    // Seconds on the menu before play starts, and after a completed level before replay.
    static constexpr float MenuSeconds = 0.5f;
    static constexpr float FinishedSeconds = 1.5f;

    explicit Autoplay(game::GameManager& hub);
    ~Autoplay();

    void BeforeFrame();

    int LevelsCompleted() const { return mLevelsCompleted; }

private:
    enum class Phase { Menu, Playing, Finished };

    void Steer();
    // Idle mode: the airport runs by itself; the bot taps the screen now and then (the
    // tap boost) and buys the cheapest idle upgrade it can afford, as a player would.
    void PlayIdle();
    void FingerDown(const glm::vec2& position);
    void FingerMove(const glm::vec2& position);
    void FingerUp();

    engine::Ref<game::GameManager> mHub;
    engine::Subscriptions mSubscriptions;
    Phase mPhase = Phase::Menu;
    double mPhaseStart = 0.0;    // unscaled time the phase began
    int mLevelsCompleted = 0;
    bool mFingerDown = false;
    glm::vec2 mFinger{0.0f};     // screen pixels
    double mFingerDownSince = 0.0;
    std::int64_t mFingerId = 0;  // a new id for every touch
    double mLastIdleTap = 0.0;   // unscaled time of the last idle tap
    double mLastIdlePurchase = 0.0;
};

} // namespace app
