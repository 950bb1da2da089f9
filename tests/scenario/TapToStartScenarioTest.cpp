#include "tests/scenario/GameScenario.h"

#include "game/runner/InputManager.h"

namespace scenario {
namespace {

// Until the main menu has its play button, a tap anywhere on the menu starts the game,
// and only there: taps in play, and taps before the return to the menu, start nothing.
TEST_F(GameScenario, ATapOnTheMenuStartsTheGameOnce) {
    Build();
    int starts = 0;
    engine::Subscription counting = Hub().OnStartGame.Subscribe([&] { ++starts; });
    Frames(3);
    EXPECT_EQ(starts, 0) << "nothing starts by itself";

    FingerDown({270.0f, 300.0f});
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Hub().InputManager->HasAnyTouch()) << "the same press goes on to steer";
    FingerUp();
    Frame();
    FingerDown({100.0f, 500.0f});
    Frame();
    FingerUp();
    Frame();
    EXPECT_EQ(starts, 1) << "a tap in play is no second start";

    Hub().ResetToMainMenu();
    Frame();
    FingerDown({400.0f, 200.0f});
    Frame();
    FingerUp();
    Frame();
    EXPECT_EQ(starts, 2) << "back on the menu, a tap plays again";
}

TEST_F(GameScenario, APlayStartedElsewhereIsNotStartedAgainByATap) {
    Build();
    int starts = 0;
    engine::Subscription counting = Hub().OnStartGame.Subscribe([&] { ++starts; });
    Hub().StartGame(); // the autoplay bot, before any pointer was seen
    FingerDown({270.0f, 300.0f});
    Frame();
    FingerUp();
    Frame();
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace scenario
