/*
 * Drags a fed touch across a whole runner scene and checks where the character's x ends up. Moves
 * feed the engine's input and run a frame, while pressing and lifting also call the input manager
 * directly. The mechanic and the speed are set before Start(), since the character is built with
 * them in place, and StartGame() then sets the run going. Until a test changes the swipe speed, 60
 * pixels of drag are worth one unit of x.
 */
#include <gtest/gtest.h>

#include "tests/game/runner/RunnerScene.h"

namespace game {
namespace {

using testing::RunnerScene;

// Steering through the input manager's moves, with the swipe mechanic of the game data.
class PlayerSwipeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.Options().GameMechanic = GameMechanics::Swipe;
        mGame.PlayerSpeed = 0.0f; // only the sideways movement matters here
        mGame.Start();
        mGame.Hub.StartGame();
    }

    float X() { return mGame.CurrentPlayer()->GetTransform().Position().x; }

    void Down(float x) {
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Down, {x, 300.0f});
        engine::Input::BeginFrame();
        mGame.Input().Touched({x, 300.0f});
        mGame.Scene.RunFrame();
    }
    void MoveTo(float x, float y = 300.0f) {
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Move, {x, y});
        mGame.Frame();
    }
    // The id goes up after the lift, so the next Down() counts as a new finger.
    void Up(float x) {
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Up, {x, 300.0f});
        engine::Input::BeginFrame();
        mGame.Input().TouchEnd({x, 300.0f});
        mGame.Scene.RunFrame();
        ++mFinger;
    }

    RunnerScene mGame{2};
    int mFinger = 1;
};

TEST_F(PlayerSwipeControllerTest, SixtyPixelsInOneFrameMoveOneUnitSideways) {
    Down(200.0f);
    MoveTo(260.0f);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    MoveTo(230.0f, 900.0f); // up the screen as well: only the horizontal part counts
    EXPECT_NEAR(X(), 0.5f, 1e-4f);

    // With 0.5 the same 60 pixels give half a unit, from 0.5 to 1.0.
    mGame.CurrentPlayer()->PlayerSwipeController->SwipeSpeed = 0.5f;
    MoveTo(290.0f);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mGame.CurrentPlayer()->GetTransform().Position().z, 0.0f) << "only x changes";
}

TEST_F(PlayerSwipeControllerTest, TheCharacterStaysOnTheTrackHoweverFarThePointerGoes) {
    Down(270.0f);
    // 270 pixels would be 4.5 units, but x stops at 1.8.
    MoveTo(540.0f);
    EXPECT_FLOAT_EQ(X(), 1.8f);
    MoveTo(540.0f + 5000.0f);
    EXPECT_FLOAT_EQ(X(), 1.8f);
    MoveTo(-9000.0f);
    EXPECT_FLOAT_EQ(X(), -1.8f);
    // 60 pixels back from the left limit give -1.8 + 1 = -0.8, so distance dragged beyond the
    // limit is not saved up.
    MoveTo(-8940.0f);
    EXPECT_NEAR(X(), -0.8f, 1e-4f) << "and steers back at once";
}

TEST_F(PlayerSwipeControllerTest, ANewTouchSomewhereElseDoesNotMakeTheCharacterJump) {
    Down(100.0f);
    MoveTo(130.0f);
    Up(130.0f);
    const float before = X();
    Down(480.0f); // the next drag starts far to the right
    EXPECT_FLOAT_EQ(X(), before);
    // 30 pixels to the left take off 0.5; measured from the old touch at 130 this would be a jump
    // to the right.
    MoveTo(450.0f);
    EXPECT_NEAR(X(), before - 0.5f, 1e-4f) << "measured from where this touch began";
}

TEST_F(PlayerSwipeControllerTest, ZeroSwipeSpeedLocksTheSteering) {
    mGame.CurrentPlayer()->PlayerSwipeController->SwipeSpeed = 0.0f;
    Down(100.0f);
    MoveTo(400.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(PlayerSwipeControllerTest, AWonLevelIgnoresThePointer) {
    Down(100.0f);
    // The win comes while the finger is still down; 300 pixels would otherwise carry x to the
    // limit.
    mGame.Hub.LevelCompleted();
    MoveTo(400.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(PlayerSwipeControllerTest, AfterARebuildTheNextMoveSteersTheNewCharacter) {
    engine::Ref<Player> old = mGame.CurrentPlayer();
    mGame.Hub.LevelCompleted();
    mGame.Hub.ResetToMainMenu(); // the replay button: the next level's layout and character
    // The reference turns false once its character is destroyed, which shows that the layout was
    // rebuilt.
    ASSERT_FALSE(old);
    ASSERT_NE(mGame.CurrentPlayer(), nullptr);
    mGame.Hub.StartGame();

    Down(300.0f);
    MoveTo(360.0f);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_EQ(mGame.CurrentPlayer()->PlayerSwipeController->SteeredPlayer(), mGame.CurrentPlayer());
}

} // namespace
} // namespace game
