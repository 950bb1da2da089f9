// The screens as a player meets them: a finger on the 540 x 960 screen, pressing the
// buttons where they are drawn, through the whole cycle of the two modes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/play/Autoplay.h"
#include "content/play/RunSummary.h"
#include "game/airport/ClickerManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/runner/InputManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/HudPanel.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/LevelFinishedPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/tutorial/TutorialPanel.h"
#include "tests/scenario/GameScenario.h"

namespace scenario {
namespace {

using game::Panels;

TEST_F(GameScenario, TheMenuStartsOnItsPlayButtonAndNowhereElse) {
    Build(game::GameMode::Idle);
    int starts = 0;
    engine::Subscription counting = Hub().OnStartGame.Subscribe([&] { ++starts; });
    Frames(3);
    ASSERT_TRUE(IsShown(Panels::MainMenu));
    EXPECT_FALSE(IsShown(Panels::Hud));

    Tap(glm::vec2{270.0f, 620.0f}); // the middle of the airport, away from every control
    EXPECT_EQ(starts, 0) << "a tap beside the play button starts nothing";

    // A fresh profile's first play goes through the tutorial: its cards slide in, and its
    // play button starts the game 0.8 s later, once.
    Tap(*Screen<game::MainMenuPanel>(Panels::MainMenu).ButtonPlay);
    EXPECT_FALSE(IsShown(Panels::MainMenu));
    ASSERT_TRUE(IsShown(Panels::Tutorial));
    EXPECT_EQ(starts, 0);
    Frames(60);
    Tap(*Screen<game::TutorialPanel>(Panels::Tutorial).ButtonPlay);
    Tap(*Screen<game::TutorialPanel>(Panels::Tutorial).ButtonPlay); // a second press starts nothing more
    Frames(48);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(IsShown(Panels::Tutorial));
    EXPECT_TRUE(IsShown(Panels::Hud));

    // Back on the menu, play starts at once: the tutorial has been seen.
    Hub().ResetToMainMenu();
    Frames(2);
    Tap(*Screen<game::MainMenuPanel>(Panels::MainMenu).ButtonPlay);
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(IsShown(Panels::Tutorial));

    Tap(glm::vec2{270.0f, 620.0f});
    EXPECT_EQ(starts, 2) << "a tap in play is no second start";
}

TEST_F(GameScenario, APressOnAButtonNeverReachesTheGame) {
    Build(game::GameMode::Idle);
    Play();
    int clicks = 0;
    engine::Subscription boosts = Hub().ClickerManager->OnClickerStateChanged.Subscribe([&](bool on) { clicks += on; });
    game::HudPanel& hud = Screen<game::HudPanel>(Panels::Hud);
    ASSERT_TRUE(hud.ButtonNewAirport->GetGameObject().ActiveInHierarchy());
    Tap(*hud.ButtonNewAirport); // unaffordable: pressed, but it buys nothing
    Frames(30);
    EXPECT_EQ(clicks, 0) << "the press belonged to the button, not the airport";
    Tap(glm::vec2{270.0f, 620.0f});
    EXPECT_EQ(clicks, 1) << "a press on the free space boosts the airport";
}

// The cycle of a scene that starts in the airport, played by the bot through the
// screens: menu, airport, run, menu, level, finish panel, continue, passenger info,
// collect, airport HUD with its run button back.
TEST_F(GameScenario, TheBotPlaysTheWholeCycleThroughTheScreens) {
    Build(game::GameMode::Idle);
    content::Autoplay bot(Hub());
    bot.IdleSeconds = 2.0;
    content::RunSummary summary(Hub(), &bot);
    std::vector<Panels> seen;
    float paidAtCollect = -1.0f;
    float heldBeforeCollect = 0.0f;
    engine::Subscription coins = Players().OnCoinCountChanged.Subscribe([&](float change) {
        if (IsShown(Panels::IdlePassengerInfo)) paidAtCollect = change;
    });
    for (int frame = 0; frame < 60 * 60 * 4 && bot.CyclesCompleted() < 1; ++frame) {
        if (IsShown(Panels::IdlePassengerInfo)) heldBeforeCollect = Hub().RewardManager->IdleMoneyCount;
        bot.BeforeFrame();
        Frame();
        summary.AfterFrame();
        for (Panels p : {Panels::MainMenu, Panels::Hud, Panels::Finish, Panels::IdlePassengerInfo})
            if (IsShown(p) && (seen.empty() || seen.back() != p) &&
                !(p == Panels::Hud && (IsShown(Panels::Finish) || IsShown(Panels::IdlePassengerInfo))))
                seen.push_back(p);
    }
    ASSERT_EQ(bot.CyclesCompleted(), 1) << "one full cycle in four simulated minutes";
    EXPECT_EQ(bot.MissedPresses(), 0) << "every press landed on its button";
    EXPECT_EQ(bot.LevelsCompleted(), 1);
    EXPECT_FLOAT_EQ(paidAtCollect, heldBeforeCollect) << "collect pays what the airport earned meanwhile";
    EXPECT_EQ(Hub().RewardManager->IdleMoneyCount, 0.0f);
    const std::vector<Panels> cycle = {Panels::MainMenu, Panels::Hud, Panels::MainMenu, Panels::Hud, Panels::Finish,
        Panels::IdlePassengerInfo, Panels::Hud};
    // The screens in the order they came up (the HUD stays up under the finish and info panels).
    std::vector<Panels> firstOfEach(seen.begin(), seen.begin() + std::min(seen.size(), cycle.size()));
    EXPECT_EQ(firstOfEach, cycle);
    game::HudPanel& hud = Screen<game::HudPanel>(Panels::Hud);
    EXPECT_TRUE(hud.ButtonExitIdle->GetGameObject().ActiveSelf()) << "the run button is back";
    EXPECT_GT(Hub().PassengerSpawnerManager->PassengerInAirport + Hub().PassengerSpawnerManager->RemainingPassenger, 0);
}

// Started in the runner, a completed level's passengers walk into the airport as soon as
// the player continues there; no second play press is needed.
TEST_F(GameScenario, PassengersBroughtFromARunnerLevelStartArrivingAtOnce) {
    Build(game::GameMode::Runner);
    content::Autoplay bot(Hub());
    ASSERT_TRUE(RunUntil([&] { bot.BeforeFrame(); return IsShown(Panels::IdlePassengerInfo); }, 60 * 60 * 3));
    game::PassengerSpawnerManager& spawner = *Hub().PassengerSpawnerManager;
    const int spawnedBefore = spawner.SpawnedCount();
    Frames(120);
    EXPECT_GT(spawner.SpawnedCount(), spawnedBefore) << "the level's passengers walk in while the summary shows";
}

} // namespace
} // namespace scenario

namespace scenario {
namespace {

// With coins to spend, the bot buys as a player does, through the buttons: the airport's
// upgrades on the idle panel, a plane's upgrade by its button beside the gate (after
// dragging the view up the hall), and a runner upgrade on the menu between levels.
TEST_F(GameScenario, TheBotBuysThroughTheButtons) {
    Build(game::GameMode::Idle);
    Players().CoinCountUpdated(5000.0f);
    content::Autoplay bot(Hub());
    bot.IdleSeconds = 45.0;
    content::RunSummary summary(Hub(), &bot);
    const auto bought = [&] { return nlohmann::json::parse(summary.ToJson())["upgradesBought"]; };
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.BeforeFrame();
            const auto b = bought();
            return b["idle"].get<int>() >= 1 && b["plane"].get<int>() >= 1 && b["runner"].get<int>() >= 1;
        },
        60 * 120))
        << summary.ToJson();
    EXPECT_EQ(bot.MissedPresses(), 0) << "every press landed on its button";
    EXPECT_GE(nlohmann::json::parse(summary.ToJson())["unitsUnlocked"].get<int>(), 1) << "stars unlocked a unit";
}

} // namespace
} // namespace scenario
