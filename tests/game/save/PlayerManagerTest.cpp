/*
 * Runs the player manager inside an EconomyScene and checks three things after a change: the value
 * in memory, the committed record and what listeners hear. Changes go in through the manager's own
 * methods or through events of the hub and the upgrade manager. A balance change is saved first
 * and announced second, and that order is part of what is tested. Balances and counts are driven
 * to their limits to show that they stop there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Saturating.h"
#include "tests/game/save/EconomyScene.h"

namespace game {
namespace {

using testing::EconomyScene;

class PlayerManagerTest : public ::testing::Test {
protected:
    // Each test gets its own started scene, so balances and names set in one do not reach the
    // next. Tests that need something set before the start build their own scene.
    void SetUp() override { mGame.Start(); }
    EconomyScene mGame;
};

// 250.01 is the narrow case: a cost just above the balance is refused, so the comparison has no
// tolerance.
TEST_F(PlayerManagerTest, PurchaseNeedsTheFullCostEqualIsEnough) {
    mGame.Player().CoinCountUpdated(250.0f);
    EXPECT_TRUE(mGame.Player().CanPurchase(250.0f));
    EXPECT_FALSE(mGame.Player().CanPurchase(251.0f));
    EXPECT_FALSE(mGame.Player().CanPurchase(250.01f));
}

TEST_F(PlayerManagerTest, SpendingIsSavedBeforeListenersHearTheChange) {
    mGame.Player().CoinCountUpdated(500.0f);
    std::vector<float> changes;
    std::vector<float> savedWhenHeard;
    // Subscribed after the first 500 coins, so the lists hold the spending alone. The handler
    // reads the committed record while the event is being raised, so 500 - 120 = 380 there shows
    // that the save was already done.
    auto subscription = mGame.Player().OnCoinCountChanged.Subscribe([&](float change) {
        changes.push_back(change);
        savedWhenHeard.push_back(mGame.Saved()["CoinCount"].get<float>());
    });

    mGame.Player().CoinCountUpdated(-120.0f);

    EXPECT_EQ(changes, std::vector<float>{-120.0f}) << "the argument is the change, not the balance";
    EXPECT_EQ(savedWhenHeard, std::vector<float>{380.0f});
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 380.0f);
}

// The quiet counterpart of CoinCountUpdated: it saves the new balance, but a caller that wants
// labels to follow has to raise the change itself.
TEST_F(PlayerManagerTest, UpdateCoinCountDataSavesButRaisesNothing) {
    int raised = 0;
    auto subscription = mGame.Player().OnCoinCountChanged.Subscribe([&](float) { ++raised; });
    mGame.Player().UpdateCoinCountData(40.0f);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(mGame.Saved()["CoinCount"].get<float>(), 40.0f);
}

// Whatever a payment brings, the balance stays a real amount from 0 to the cap, and so
// does the saved record: a payment beyond the balance leaves 0, earnings stop at the cap,
// an infinite amount goes to the bound it points at and one that is no number changes
// nothing.
TEST_F(PlayerManagerTest, TheBalanceStaysBetweenZeroAndTheCap) {
    constexpr float cap = Saturating::MaxMoney;
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* Name;
        float Start;
        float Change;
        float Expected;
    } cases[] = {
        {"Earning", 100.0f, 23.5f, 123.5f},
        {"SpendingAll", 100.0f, -100.0f, 0.0f},
        {"Overspending", 10.0f, -25.0f, 0.0f},
        {"EarningPastTheCap", 0.75f * cap, 0.5f * cap, cap},
        {"TheLargestFloat", 100.0f, std::numeric_limits<float>::max(), cap},
        {"Infinity", 100.0f, inf, cap},
        {"MinusInfinity", 100.0f, -inf, 0.0f},
        {"NotANumber", 100.0f, std::numeric_limits<float>::quiet_NaN(), 100.0f},
        {"SpendingAtTheCap", cap, -0.25f * cap, 0.75f * cap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written straight into the record, past the manager, so each case begins at its own
        // balance whatever the last one left. EarningPastTheCap then adds 0.5 to 0.75 of the cap,
        // and 1.25 caps come down to one.
        mGame.Record().CoinCount = c.Start;
        mGame.Player().CoinCountUpdated(c.Change);
        EXPECT_EQ(mGame.Player().GetTotalCoinCount(), c.Expected);
        const nlohmann::json saved = mGame.Saved()["CoinCount"];
        // JSON has no infinity or NaN and nlohmann dumps them as null. This has to come before
        // get, which throws on null.
        ASSERT_TRUE(saved.is_number()) << saved.dump();
        EXPECT_EQ(saved.get<float>(), c.Expected);
    }
}

// The collected passengers of a level stop at the int range instead of wrapping round.
TEST_F(PlayerManagerTest, CollectedPassengersStopAtTheTopOfTheIntRange) {
    constexpr int top = std::numeric_limits<int>::max();
    // Starting one below the top makes the next step of 5 overflow a plain int addition. Listeners
    // hear that 5 although the count grew by just 1.
    mGame.Player().PassengerCountChanged(top - 1);
    std::vector<int> heard;
    auto subscription = mGame.Player().OnPassengerCountChanged.Subscribe([&](int change) { heard.push_back(change); });
    mGame.Player().PassengerCountChanged(5);
    EXPECT_EQ(mGame.Player().CurrentCollectedPassengerCount, top);
    mGame.Player().PassengerCountChanged(top);
    EXPECT_EQ(mGame.Player().CurrentCollectedPassengerCount, top);
    EXPECT_EQ(heard, (std::vector<int>{5, top})) << "listeners still hear each change";
}

// Every setter of the record saves at once: the committed text shows the new value.
TEST_F(PlayerManagerTest, EachSetterSavesTheRecordAtOnce) {
    struct Case {
        const char* Field;
        std::function<void(PlayerManager&)> Change;
        nlohmann::json Expected;
    };
    // The cases share one manager and run in this order: UpdateLevelData takes the new player's
    // level from 1 to 2, then SetLevelData makes it 17.
    const std::vector<Case> cases = {
        {"LevelNumber", [](PlayerManager& p) { p.UpdateLevelData(); }, 2},
        {"LevelNumber", [](PlayerManager& p) { p.SetLevelData(17); }, 17},
        {"SelectedLevelNumber", [](PlayerManager& p) { p.UpdateSelectedLevelNumber(4); }, 4},
        {"Name", [](PlayerManager& p) { p.UpdateNameData("Ada"); }, "Ada"},
        {"SelectedPlayerId", [](PlayerManager& p) { p.UpdateSelectedPlayerId(6); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        c.Change(mGame.Player());
        EXPECT_EQ(mGame.Saved()[c.Field], c.Expected);
    }
    // Read after all the changes, so a setter that disturbed another field would show here.
    EXPECT_EQ(mGame.Player().GetLevelNumber(), 17);
    EXPECT_EQ(mGame.Player().GetSelectedLevelNumber(), 4);
    EXPECT_EQ(mGame.Player().GetSelectedPlayerId(), 6);
    EXPECT_EQ(mGame.Player().GetName(), "Ada");
}

// The fallback comes from GetName alone. The record keeps its empty name, so the two can be told
// apart.
TEST_F(PlayerManagerTest, AnUnnamedPlayerIsCalledPlayer) {
    EXPECT_EQ(mGame.Record().Name, "");
    EXPECT_EQ(mGame.Player().GetName(), "Player");
}

TEST_F(PlayerManagerTest, GameModeFollowsTheHub) {
    // Set to Runner first, so that the switch to Idle is a visible change whatever mode the scene
    // starts in.
    mGame.Player().CurrentGameMode = GameMode::Runner;
    mGame.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_EQ(mGame.Player().CurrentGameMode, GameMode::Idle);
    mGame.Hub.GameModeChanged(GameMode::Runner);
    EXPECT_EQ(mGame.Player().CurrentGameMode, GameMode::Runner);
}

TEST_F(PlayerManagerTest, MergePurchaseIsLoggedByThePlayerManager) {
    mGame.Player().CoinCountUpdated(1000.0f);
    // The capture begins after the coins are earned, so a line about that cannot satisfy the
    // check. Taking 150 twice would leave 700 instead of 850.
    engine::LogCapture log;
    mGame.Upgrades().MergePurchased(150);
    EXPECT_TRUE(log.Contains("Decrease coin"));
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 850.0f) << "the coins are taken once, by the upgrade manager";
}

// Separate from PlayerManagerTest because the mode has to be set before Start, and that fixture
// has already started its scene by the time a test body runs.
class PlayerManagerStartTest : public ::testing::TestWithParam<GameMode> {};

// The collected count starts over at every start, in either mode, and listeners are told.
TEST_P(PlayerManagerStartTest, StartResetsTheCollectedPassengers) {
    EconomyScene game;
    game.Player().CurrentGameMode = GetParam();
    game.Start();
    game.Player().PassengerCountChanged(7);
    game.Player().PassengerCountChanged(5);
    EXPECT_EQ(game.Player().CurrentCollectedPassengerCount, 12);

    std::vector<int> heard;
    // Subscribed after the 7 and the 5, so the reset is the one change heard. Its argument is 0,
    // not the -12 by which the count fell.
    auto subscription = game.Player().OnPassengerCountChanged.Subscribe([&](int change) {
        heard.push_back(change);
        EXPECT_EQ(game.Player().CurrentCollectedPassengerCount, 0) << "the count is reset before the event";
    });
    game.Hub.StartGame();

    EXPECT_EQ(game.Player().CurrentCollectedPassengerCount, 0);
    EXPECT_EQ(heard, std::vector<int>{0});
}

// The mode's name becomes part of the test name, so a failure tells which mode broke.
INSTANTIATE_TEST_SUITE_P(BothModes, PlayerManagerStartTest, ::testing::Values(GameMode::Idle, GameMode::Runner),
    [](const auto& info) { return std::string(ToString(info.param)); });

TEST(PlayerManagerLifetime, ADestroyedManagerHearsNoMoreEvents) {
    EconomyScene game;
    game.Start();
    const std::size_t before = game.Hub.OnStartGame.HandlerCount();
    // Taken before the destruction, because the upgrade manager lives on and its event is counted
    // again afterwards.
    auto& upgrades = game.Upgrades();
    const std::size_t mergeBefore = upgrades.OnMergePurchased.HandlerCount();
    game.Scene.DestroyImmediate(game.Player().GetGameObject());
    // One handler fewer on each event: the manager removed its own and left those of others in
    // place. A handler left behind would call into a destroyed object at the next start.
    EXPECT_EQ(game.Hub.OnStartGame.HandlerCount(), before - 1);
    EXPECT_EQ(upgrades.OnMergePurchased.HandlerCount(), mergeBefore - 1);
    game.Hub.StartGame(); // must not reach the destroyed manager
}

} // namespace
} // namespace game
