/*
 * Touches and mouse input are fed to the engine and passed to the input manager, and the events it
 * raises are written to a journal of short text lines. The tests compare the journal with the
 * expected lines, so order, position and number of events are checked together. Three things
 * decide what is raised: the game mechanic, whether play has started, and which finger is down.
 * The helpers keep a fixed order of feeding, telling the manager and running a frame, and a press
 * or move therefore adds one move line of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/CountdownController.h"
#include "tests/game/runner/RunnerScene.h"

namespace game {
namespace {

using testing::RunnerScene;

// The input manager with the game options it reads, and a journal of its four events.
// The finger is fed to the engine's pointer and handed to the input manager the way the
// full-screen panels hand it on.
class InputManagerTest : public ::testing::Test {
protected:
    // The options are set before the game starts, and the journal subscribes afterwards, so it
    // holds nothing from start-up. A countdown component is made just for the cases that use one.
    void Start(GameMechanics mechanic, bool countdown = false) {
        mGame.Options().GameMechanic = mechanic;
        mGame.Options().UseCountdown = countdown;
        if (countdown) {
            mGame.Options().CountdownController =
                &mGame.Scene.CreateGameObject("Countdown").AddComponent<CountdownController>();
        }
        mGame.Start();
        auto record = [this](const char* what) {
            // The inner function keeps the pointer to the label, which is fine for string
            // literals, as they live as long as the program. Positions are cut to whole pixels,
            // giving lines such as "start 50,60".
            return [this, what](glm::vec3 p) {
                mJournal.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                                   std::to_string(static_cast<int>(p.y)));
            };
        };
        mSubs += Input().OnTouchStart.Subscribe(record("start"));
        mSubs += Input().OnTouchMove.Subscribe(record("move"));
        mSubs += Input().OnTouchEnd.Subscribe(record("end"));
        mSubs += Input().OnSwiped.Subscribe([this] { mJournal.push_back("swiped"); });
    }

    InputManager& Input() { return mGame.Input(); }

    // Finger down at `at` (pixels), one frame.
    void Down(glm::vec2 at) {
        // The engine learns of the touch and begins its frame before the manager is told. The
        // scene frame that follows raises the first move, at the place of the press.
        engine::Input::FeedTouch(1, engine::TouchAction::Down, at);
        engine::Input::BeginFrame();
        Input().Touched(at);
        mGame.Scene.RunFrame();
    }
    void Move(glm::vec2 to) {
        // The manager is not called here; it picks up the new position from the engine while the
        // frame runs.
        engine::Input::FeedTouch(1, engine::TouchAction::Move, to);
        mGame.Frame();
    }
    void Up(glm::vec2 at, engine::TouchAction how = engine::TouchAction::Up) {
        engine::Input::FeedTouch(1, how, at);
        engine::Input::BeginFrame();
        // The manager hears of the release before the scene frame runs, so no move follows the end
        // line. A cancel is passed on as a flag with the same call.
        Input().TouchEnd(at, 0, how == engine::TouchAction::Cancel);
        mGame.Scene.RunFrame();
    }
    // A point of the 540 x 960 screen by viewport coordinates.
    static glm::vec2 Viewport(float x, float y) { return {540.0f * x, 960.0f * y}; }

    RunnerScene mGame{1};
    std::vector<std::string> mJournal;
    // Declared last and so destroyed first, before the journal its handlers write to and the scene
    // whose events it is subscribed to.
    engine::Subscriptions mSubs;
};

struct InteractableCase {
    const char* Name;
    bool Countdown;
    // The calls are made on the hub in this order, and Interactable is checked once after the last
    // of them.
    std::vector<std::function<void(GameManager&)>> Events;
    bool Expected;
};

class InteractableTest : public InputManagerTest, public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(InteractableTest, GameplayInputFollowsTheLifeCycle) {
    Start(GameMechanics::Swipe, GetParam().Countdown);
    EXPECT_FALSE(Input().Interactable) << "false until play starts";
    for (const auto& raise : GetParam().Events) raise(mGame.Hub);
    EXPECT_EQ(Input().Interactable, GetParam().Expected);
}

const auto StartGame = [](GameManager& hub) { hub.StartGame(); };
const auto CountdownFinished = [](GameManager& hub) { hub.CountdownFinished(); };
const auto Reset = [](GameManager& hub) { hub.ResetToMainMenu(); };
const auto Restart = [](GameManager& hub) { hub.RestartGame(); };
const auto Resume = [](GameManager& hub) { hub.ResumeGame(); };
const auto Completed = [](GameManager& hub) { hub.LevelCompleted(); };
const auto Failed = [](GameManager& hub) { hub.LevelFailed(); };
const auto ToIdle = [](GameManager& hub) { hub.GameModeChanged(GameMode::Idle); };

// With a countdown, StartGame alone leaves input off until CountdownFinished, while RestartGame
// and ResumeGame turn it on at once. Ending a level or going to idle mode does not turn it off;
// the return to the menu does.
INSTANTIATE_TEST_SUITE_P(Events, InteractableTest,
    ::testing::Values(InteractableCase{"StartWithoutCountdown", false, {StartGame}, true},
        InteractableCase{"StartWithCountdownWaits", true, {StartGame}, false},
        InteractableCase{"CountdownEndEnables", true, {StartGame, CountdownFinished}, true},
        InteractableCase{"ResetDisables", false, {StartGame, Reset}, false},
        InteractableCase{"CompletionKeepsIt", false, {StartGame, Completed, Failed, ToIdle}, true},
        InteractableCase{"RestartEnables", true, {Restart}, true},
        InteractableCase{"ResumeEnables", true, {StartGame, Reset, Resume}, true},
        InteractableCase{"NextRunStartsAgain", false, {StartGame, Reset, StartGame}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- swipes

struct SwipeCase {
    const char* Name;
    GameMechanics Mechanic;
    // In viewport units, where 1 is the full width or height of the screen, not in pixels.
    float MinimumDistance;
    glm::vec2 From, To; // viewport
    bool Swiped;
};

class SwipeTest : public InputManagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, APointerUpFarEnoughFromItsPointerDownIsASwipe) {
    const SwipeCase& c = GetParam();
    Start(c.Mechanic);
    // Set after the start, so that the value of the case is the one in force when the finger goes
    // up.
    Input().MinimumSwipeDistanceInViewportPoint = c.MinimumDistance;
    // For the point (0.5, 0.2) the finger goes down at pixel (270, 192).
    Down(Viewport(c.From.x, c.From.y));
    Up(Viewport(c.To.x, c.To.y));
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "swiped"), c.Swiped ? 1 : 0);
    // Both ends are stored in viewport units, and also when the movement does not count as a
    // swipe.
    EXPECT_NEAR(Input().PointerDownLocation().y, c.From.y, 1e-4f);
    EXPECT_NEAR(Input().PointerUpLocation().y, c.To.y, 1e-4f);
}

// From 0.2 to 0.6 is a distance of 0.4: enough for a minimum of 0.3 or 0.4, too short for 0.5. The
// sideways case covers 0.7. The last two cover 0.7 against a minimum of 0.1, so there the mechanic
// alone rules the swipe out.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
    ::testing::Values(SwipeCase{"UpFarEnough", GameMechanics::Swipe, 0.3f, {0.5f, 0.2f}, {0.5f, 0.6f}, true},
        SwipeCase{"ExactlyTheMinimum", GameMechanics::Swipe, 0.4f, {0.5f, 0.2f}, {0.5f, 0.6f}, true},
        SwipeCase{"TooShort", GameMechanics::Swipe, 0.5f, {0.5f, 0.2f}, {0.5f, 0.6f}, false},
        SwipeCase{"DirectionDoesNotMatter", GameMechanics::Swipe, 0.3f, {0.9f, 0.5f}, {0.2f, 0.5f}, true},
        SwipeCase{"NeverWithTap", GameMechanics::Tap, 0.1f, {0.5f, 0.2f}, {0.5f, 0.9f}, false},
        SwipeCase{"NeverWithOther", GameMechanics::Other, 0.1f, {0.5f, 0.2f}, {0.5f, 0.9f}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- touch start, move and end

TEST_F(InputManagerTest, WithTapATouchStartsOnlyWhileInputIsAccepted) {
    Start(GameMechanics::Tap);
    Down({100, 200});
    Move({110, 200});
    Up({110, 200});
    // The first move comes from the frame of the press, the second from the drag.
    const std::vector<std::string> before = {"move 100,200", "move 110,200", "end 110,200"};
    EXPECT_EQ(mJournal, before) << "no touch start before play, but the moves follow the pointer";

    mJournal.clear();
    mGame.Hub.StartGame();
    Down({50, 60});
    Up({50, 60});
    const std::vector<std::string> during = {"start 50,60", "move 50,60", "end 50,60"};
    EXPECT_EQ(mJournal, during);
}

TEST_F(InputManagerTest, WithSwipeNoTouchStartIsEverRaised) {
    Start(GameMechanics::Swipe);
    mGame.Hub.StartGame();
    Down({100, 200});
    Up({100, 200});
    // The lines carry coordinates, so they are matched by how they begin: rfind with position 0
    // finds "start" at the very front or not at all.
    EXPECT_EQ(std::count_if(mJournal.begin(), mJournal.end(), [](const std::string& s) { return s.rfind("start", 0) == 0; }),
        0);
}

TEST_F(InputManagerTest, MovesRunEveryFrameBetweenARegisteredDownAndUp) {
    Start(GameMechanics::Swipe);
    mGame.Frame();
    EXPECT_TRUE(mJournal.empty()) << "no pointer, no moves";
    Down({10, 10});
    // The press brings one move and the two still frames one each, which makes three. The frames
    // after the release add none.
    mGame.Frames(2); // held still
    Up({10, 10});
    mGame.Frames(2);
    const std::vector<std::string> expected = {"move 10,10", "move 10,10", "move 10,10", "end 10,10"};
    EXPECT_EQ(mJournal, expected);
    EXPECT_FALSE(Input().HasAnyTouch());
}

TEST_F(InputManagerTest, ACancelledTouchIsNoPointerUpAndOnlyTheFirstFingerCounts) {
    Start(GameMechanics::Swipe);
    Down({10, 10});
    // The second finger is fed to the engine but not passed to the manager, so a 400 in the
    // journal would mean that the manager had read the wrong pointer.
    engine::Input::FeedTouch(2, engine::TouchAction::Down, {400, 400}); // a second finger
    Move({20, 10});
    Up({20, 10}, engine::TouchAction::Cancel);
    EXPECT_TRUE(Input().HasAnyTouch()) << "a cancelled touch leaves the pointer registered as down";
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "end 20,10"), 0);
    for (const std::string& line : mJournal) EXPECT_EQ(line.find("400"), std::string::npos) << line;
}

TEST_F(InputManagerTest, ASecondFingerPressedWhileTheFirstIsDownIsNotFollowed) {
    Start(GameMechanics::Tap);
    mGame.Hub.StartGame();
    Down({10, 10});
    engine::Input::FeedTouch(2, engine::TouchAction::Down, {400, 400});
    engine::Input::BeginFrame();
    // This time the manager is told of the second press, with finger index 1. It must raise no
    // second start, and the frame adds a move at the first finger's place, hence 10,10 twice.
    Input().Touched({400, 400}, 1); // a full-screen panel hands on the second finger's press
    mGame.Scene.RunFrame();
    Move({20, 10});
    const std::vector<std::string> expected = {"start 10,10", "move 10,10", "move 10,10", "move 20,10"};
    EXPECT_EQ(mJournal, expected);
}

TEST_F(InputManagerTest, AMouseStandsInForTheFirstFinger) {
    Start(GameMechanics::Tap);
    mGame.Hub.StartGame();
    engine::Input::SetMousePresent(true);
    engine::Input::FeedMouseButton(0, true, {30, 40});
    engine::Input::BeginFrame();
    Input().Touched({30, 40});
    mGame.Scene.RunFrame();
    // The motion arrives with the button still held, so it counts as a drag and gives the same
    // lines a finger would.
    engine::Input::FeedMouseMotion({35, 40});
    mGame.Frame();
    engine::Input::FeedMouseButton(0, false, {35, 40});
    engine::Input::BeginFrame();
    Input().TouchEnd({35, 40});
    mGame.Scene.RunFrame();
    const std::vector<std::string> expected = {"start 30,40", "move 30,40", "move 35,40", "end 35,40"};
    EXPECT_EQ(mJournal, expected);
}

} // namespace
} // namespace game
