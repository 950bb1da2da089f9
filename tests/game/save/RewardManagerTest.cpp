/*
 * Follows passengers and money from a run to the player's balance. During a level the reward
 * manager gathers passenger counts and a multiplier, and completing the level turns them into a
 * final count. Money earned for the airport in the meantime is held until the summary is closed,
 * then paid through the player manager, which saves it. The fixture records the coin changes
 * raised on the way, where a change of 0 asks labels to redraw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/Saturating.h"
#include "tests/game/save/EconomyScene.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using testing::EconomyScene;

struct RoundingCase {
    int Passengers;
    float Multiplier;
    int Expected;
    // GoogleTest finds this through argument-dependent lookup and prints the case with it. Without
    // it a failure would show the raw bytes of the struct.
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.Passengers << " x " << c.Multiplier; }
};

class FinalPassengerRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(FinalPassengerRounding, HalfGoesToTheEvenNeighbour) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(RewardManager::FinalPassengers(c.Passengers, c.Multiplier), c.Expected)
        << c.Passengers << " x " << c.Multiplier;
}

// Test names must be unique, and 3, 5 and 7 passengers occur with more than one multiplier, so
// both numbers go into the name.
INSTANTIATE_TEST_SUITE_P(Products, FinalPassengerRounding,
    ::testing::Values(RoundingCase{5, 1.5f, 8},  // 7.5
        RoundingCase{3, 1.5f, 4},                // 4.5
        RoundingCase{7, 1.5f, 10},               // 10.5
        RoundingCase{1, 0.5f, 0},                // 0.5
        RoundingCase{3, 0.5f, 2},                // 1.5
        RoundingCase{5, 0.5f, 2},                // 2.5
        RoundingCase{12, 2.5f, 30},
        RoundingCase{7, 1.1f, 8},                // 7.7
        RoundingCase{9, 1.1f, 10},               // 9.9
        RoundingCase{11, 1.2f, 13},              // 13.2
        RoundingCase{0, 3.0f, 0}),
    [](const auto& info) { return "Passengers" + std::to_string(info.param.Passengers) + "Times" + tests::NumberName(info.param.Multiplier); });

class RewardManagerTest : public ::testing::Test {
protected:
    // The mode is set before Start, and the subscription comes after it, so changes raised while
    // starting do not get into the list.
    void SetUp() override {
        mGame.Player().CurrentGameMode = GameMode::Runner;
        mGame.Start();
        mSubscription = mGame.Player().OnCoinCountChanged.Subscribe([this](float change) { mCoinChanges.push_back(change); });
    }
    EconomyScene mGame;
    std::vector<float> mCoinChanges;
    // Declared last so that it is destroyed first, before the list its handler writes to and the
    // scene it listens to.
    engine::Subscription mSubscription;
};

TEST_F(RewardManagerTest, StartValueOfTheNextPassengersComesFromTheScene) {
    // A scene of its own, because the fixture's has already started and the value has to be set
    // before that. It is 10 until changed, and Start must not put it back.
    EconomyScene game;
    EXPECT_EQ(game.Rewards().FinalPassengerCount, 10);
    game.Rewards().FinalPassengerCount = 25;
    game.Start();
    EXPECT_EQ(game.Rewards().FinalPassengerCount, 25);
}

TEST_F(RewardManagerTest, LevelCompletedFixesTheFinalCountAndRedrawsCoins) {
    RewardManager& rewards = mGame.Rewards();
    rewards.UpdatePassengerCount(4);
    rewards.PassengerCount += 8; // milestones add to the field directly
    rewards.Multiplier = 2.5f;

    mGame.Hub.LevelCompleted();

    // (4 + 8) x 2.5 = 30. The balance itself does not move, so the change announced with it is 0.
    EXPECT_EQ(rewards.FinalPassengerCount, 30);
    EXPECT_EQ(mCoinChanges, std::vector<float>{0.0f});
}

TEST_F(RewardManagerTest, LevelWithoutPassengersGivesNone) {
    mGame.Rewards().Multiplier = 3.0f;
    mGame.Hub.LevelCompleted();
    // 0 x 3 = 0, which must replace the starting 10 rather than be skipped as nothing to count.
    EXPECT_EQ(mGame.Rewards().FinalPassengerCount, 0);
}

TEST_F(RewardManagerTest, LevelFailedRedrawsCoinsOnly) {
    mGame.Rewards().PassengerCount = 6;
    mGame.Hub.LevelFailed();
    EXPECT_EQ(mCoinChanges, std::vector<float>{0.0f});
    // Still the starting value: a failed level neither multiplies its 6 passengers nor overwrites
    // the final count.
    EXPECT_EQ(mGame.Rewards().FinalPassengerCount, 10);
}

TEST_F(RewardManagerTest, StartClearsTheRunCountsInRunnerModeOnly) {
    RewardManager& rewards = mGame.Rewards();
    const auto fill = [&] {
        rewards.PassengerCount = 9;
        rewards.UpdateServedPassengerCount(3);
        rewards.UpdateIdleMoneyAmount(12.5f);
    };

    // Filled once for both halves. The idle start has to leave the counts alone, and the same
    // values are then there for the runner start to clear.
    fill();
    mGame.Hub.GameModeChanged(GameMode::Idle);
    mGame.Hub.StartGame();
    EXPECT_EQ(rewards.PassengerCount, 9);
    EXPECT_EQ(rewards.ServedPassengersCount, 3);

    mGame.Hub.GameModeChanged(GameMode::Runner);
    mGame.Hub.StartGame();
    EXPECT_EQ(rewards.PassengerCount, 0);
    EXPECT_EQ(rewards.ServedPassengersCount, 0);
    EXPECT_EQ(rewards.IdleMoneyCount, 12.5f) << "held money waits for the summary";
}

TEST_F(RewardManagerTest, ClosingTheSummaryPaysTheHeldMoney) {
    RewardManager& rewards = mGame.Rewards();
    rewards.UpdateIdleMoneyAmount(30.0f);
    rewards.IdleMoneyCount += 12.5f; // departing planes add to the field directly

    rewards.IdleInfoPanelClosed();
    // 30 + 12.5 = 42.5, paid as one sum and already in the saved record. The held amount drops to
    // 0, so closing again cannot pay it twice.
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 42.5f);
    EXPECT_EQ(rewards.IdleMoneyCount, 0.0f);
    EXPECT_EQ(mGame.Saved()["CoinCount"].get<float>(), 42.5f);

    rewards.IdleInfoPanelClosed(); // nothing held: still heard, so labels redraw
    EXPECT_EQ(mCoinChanges, (std::vector<float>{42.5f, 0.0f}));
}

// What the runner and the airport add up stops at its bound instead of wrapping round or
// running to infinity: the passengers a level collects, the money the airport holds while
// the player runs, and the passengers still to come to the airport.
TEST_F(RewardManagerTest, CountsAndHeldMoneyStopAtTheirBounds) {
    constexpr int top = std::numeric_limits<int>::max();
    RewardManager& rewards = mGame.Rewards();
    rewards.UpdatePassengerCount(top);
    // The first call just reaches the bound, and this second one would overflow a plain addition.
    rewards.UpdatePassengerCount(top);
    EXPECT_EQ(rewards.PassengerCount, top);

    rewards.UpdateIdleMoneyAmount(std::numeric_limits<float>::max());
    rewards.UpdateIdleMoneyAmount(std::numeric_limits<float>::max());
    // Not a number adds nothing. In a plain sum it would turn the whole held amount into NaN and
    // reach the balance with the payment.
    rewards.UpdateIdleMoneyAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rewards.IdleMoneyCount, Saturating::MaxMoney);
    rewards.IdleInfoPanelClosed();
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), Saturating::MaxMoney);
    ASSERT_TRUE(mGame.Saved()["CoinCount"].is_number());

    // The level's passengers go to the airport on top of those still to come.
    rewards.Multiplier = 2.5f;
    // The largest int times 2.5 no longer fits an int, so the product has to be limited before it
    // is converted.
    mGame.Hub.LevelCompleted();
    EXPECT_EQ(rewards.FinalPassengerCount, top);
    auto& spawner = mGame.Scene.CreateGameObject("PassengerSpawnerManager").AddComponent<PassengerSpawnerManager>();
    // 7 is more than the 3 places left below the top, so adding these two would pass the int range
    // by 4.
    spawner.RemainingPassenger = top - 3;
    spawner.PassengerInAirport = 7;
    spawner.Initialize(mGame.Hub);
    EXPECT_EQ(spawner.RemainingPassenger, top);
    // Entering idle mode brings the level's passengers over to a spawner already at the top, so
    // its count has to stay there. The total must not overflow either.
    mGame.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_EQ(spawner.RemainingPassenger, top);
    EXPECT_EQ(spawner.GetTotalPassengerCount(), top);
}

} // namespace
} // namespace game
