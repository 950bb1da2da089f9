#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class GameManager;
class Player;
} // namespace game

namespace app {

// A bot that plays the runner, or leaves the idle airport running. It starts the game through the hub, as the play button
// does; steers the character with simulated finger drags on the screen (lifting and
// putting the finger down again now and then); and, once a level is completed, returns
// to the main menu as the level-finished panel's replay button does, which builds the
// next level, then starts again.
//
// Where it steers, it reads from the live layout as a player reads the screen: the
// nearest thing ahead decides. Before a gate set it heads for the open gate (or the one
// closest to opening); before a stand it keeps to the stand's side, so its tickets fill
// the stand and it runs into it, which tips the luggage onto the belt; a saw just ahead
// pushes it aside. In the mini game the hands throw on their own and the bot holds the
// aim in the middle of the platform; on the level-end steps it keeps to one side, so its
// tickets meet the stands of one lane.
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
    // Where across the track the character should be now (world x).
    float TargetX(const game::Player& player) const;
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
