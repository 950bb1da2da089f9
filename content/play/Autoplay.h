#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class PlayerManager;
class LevelManager;
class UIManager;
class CustomButton;
class IdleIncrementalButton;
class GameManager;
class Player;
} // namespace game

namespace content {

// A bot that plays the whole game through its screens, as a player with one finger would.
// Every button it uses it presses with a pointer event at the centre of the button's
// rectangle on the screen (down, then up the next frame), so a button the bot can press
// is one a mouse can press: the play button on the main menu (or a swipe on it, with the
// swipe mechanic), the finish panel's continue button, the passenger info panel's collect
// button, and the HUD's run button once it has watched the airport for IdleSeconds.
// In the runner it steers with finger drags on the HUD (lifting and putting the finger
// down again now and then); in the airport it taps the screen now and then (the boost).
// Between levels it buys the cheapest runner upgrade it can afford, and in the airport the
// cheapest idle upgrade, by pressing their buttons on the upgrade panels, and a plane's
// upgrade by tapping its button beside the gate (dragging the view up the hall to it).
//
// Where it steers, it reads from the live layout as a player reads the screen: the
// nearest thing ahead decides. Before a gate set it heads for the open gate (or the one
// closest to opening); before a stand it keeps to the stand's side, so its tickets fill
// the stand and it runs into it, which tips the luggage onto the belt; a saw just ahead
// pushes it aside. In the mini game the hands throw on their own and the bot holds the
// aim in the middle of the platform; on the level-end steps it keeps to one side, so its
// tickets meet the stands of one lane.
//
// One cycle is: a runner level played, its passengers collected in the airport, and the
// HUD of the airport back on screen. Call BeforeFrame once per frame before the pointer's
// events are applied (engine::Input::BeginFrame): its touches take effect in the coming
// frame.
class Autoplay {
public:
    // Seconds a screen is looked at before its button is pressed.
    static constexpr double LookSeconds = 0.6;
    // Seconds of watching the airport before running again.
    double IdleSeconds = 20.0;

    explicit Autoplay(game::GameManager& hub);
    ~Autoplay();

    void BeforeFrame();

    int LevelsCompleted() const { return mLevelsCompleted; }
    int CyclesCompleted() const { return mCycles; }
    // Presses that were made on a button and did not get through to it (covered, or not
    // interactable): a bot that has to press twice shows a screen that is hard to use.
    int MissedPresses() const { return mMissedPresses; }

private:
    // What the bot does next, from the screens it sees.
    void Decide();
    // Presses the centre of a button's rectangle (down now, up next frame); `clicked` runs
    // when the press gets through to the button. False when the button is not on screen.
    bool Press(game::CustomButton* button, std::function<void()> clicked = {});
    void Swipe();
    // The cheapest button of a panel's list that is on screen and can be pressed, or null.
    template <class Button>
    static Button* Cheapest(const std::vector<engine::Ref<Button>>& buttons);
    // Presses the cheapest upgrade of the runner's upgrade panel (on the main menu) when
    // it has twice its price, or the idle upgrade it saves for once it can afford it;
    // false when it pressed nothing.
    bool BuyCheapestRunnerUpgrade();
    bool BuyCheapestIdleUpgrade();
    // The idle upgrade with the fewest stars (the cheaper of two alike), or null.
    game::IdleIncrementalButton* IdleUpgradeToSaveFor() const;
    // A plane's upgrade button it can afford: tapped where it stands on the screen, or, while
    // it is out of view, the view dragged towards it.
    enum class PlaneLook { Nothing, Pressed, Panned };
    PlaneLook BuyPlaneUpgrade();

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
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::LevelManager> mLevelManager;
    engine::Ref<game::UIManager> mUIManager;
    engine::Subscriptions mSubscriptions;
    const void* mLooking = nullptr; // the screen being looked at, and since when (unscaled)
    double mLookingSince = 0.0;
    double mIdleSince = -1.0;    // the airport's HUD came up (unscaled), -1 while not in it
    bool mPressing = false;      // a press is down: lift it next frame
    engine::Ref<game::CustomButton> mPressed;
    int mClicksOfPressed = 0;
    engine::Subscription mPressClick; // counts the clicks of the button pressed last
    bool mBroughtPassengers = false; // a level was completed: its passengers are on their way
    int mLevelsCompleted = 0;
    int mCycles = 0;
    int mMissedPresses = 0;
    bool mPlaneTurn = false;     // the next look at the airport's purchases is for a plane
    bool mShoppedOnMenu = false; // this visit of the main menu has had its look at the upgrades
    std::vector<glm::vec2> mSwipe; // finger positions of a swipe still to play
    bool mFingerDown = false;
    glm::vec2 mFinger{0.0f};     // screen pixels
    double mFingerDownSince = 0.0;
    std::int64_t mFingerId = 0;  // a new id for every touch
    double mLastIdleTap = 0.0;   // unscaled time of the last idle tap
    double mLastIdlePurchase = 0.0;
};

} // namespace content
