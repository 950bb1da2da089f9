/*
 * Checks how upgrades are priced, capped, bought, reset and first filled into a player's record.
 * The first tests call static functions on hand-made data and need no scene. The fixture tests
 * start an EconomyScene, buy through the manager, and then compare the live record, the coin
 * balance, the committed save and a journal of events. The last tests seed the settings before the
 * start to see which lists are kept and which are filled from the design.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/save/JsonRecordWriter.h"
#include "tests/game/save/EconomyScene.h"

namespace game {
namespace {

using testing::EconomyScene;

// --- cost rules

struct CostCase {
    // Serves as the printed label and, once cleaned, as the test name, so two rows must not clean
    // to the same text.
    const char* What;
    IncrementalUpdateType Rule;
    int InitialCost;
    float Multiplier;
    float Increase;
    std::vector<int> CostList;
    // Levels count from 1, so level 1 pays the initial cost or the first entry of the list.
    int Level;
    int Expected;
    // GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw
    // bytes of the struct.
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.What; }
};

class CostRuleTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(CostRuleTest, PriceAtLevel) {
    const CostCase& c = GetParam();
    // MaxLevel is -1, meaning no cap, so high levels in the table are valid ones.
    IncrementalData data{"Upgrade", IncrementalTypes::TicketPower, c.Level, -1, c.InitialCost, c.Rule, c.Multiplier,
        c.Increase, c.CostList};
    // Has to exist before the call so that it catches whatever GetCost logs. The row without a
    // known rule is covered too: it gives 0 and logs no error.
    engine::LogCapture log;
    EXPECT_EQ(IncrementalManager::GetCost(data), c.Expected);
    EXPECT_TRUE(log.Errors().empty());

    // The idle record prices the same way.
    IdleIncrementalData idle;
    idle.Level = c.Level;
    idle.InitialCost = c.InitialCost;
    idle.IncrementalUpdateType = c.Rule;
    idle.Multiplier = c.Multiplier;
    idle.Increase = c.Increase;
    idle.CostList = c.CostList;
    EXPECT_EQ(IncrementalManager::GetCost(idle), c.Expected);
}

// The multiplier rows follow InitialCost * Multiplier^(Level-1), so level 4 gives 100 * 3.375 =
// 337.5, cut to 337. The increase rows follow InitialCost + Increase * (Level-1), so 10 + 2.5 * 3
// = 17.5 becomes 17. List rows take entry Level-1 and ignore the initial cost of 999. In the last
// row 1000 * 10^11 does not fit an int, so the price stops at INT_MAX instead of wrapping round to
// something cheap.
INSTANTIATE_TEST_SUITE_P(Rules, CostRuleTest,
    ::testing::Values(
        CostCase{"multiplier L1", IncrementalUpdateType::Multiplier, 100, 1.5f, 0, {}, 1, 100},
        CostCase{"multiplier L2", IncrementalUpdateType::Multiplier, 100, 1.5f, 0, {}, 2, 150},
        CostCase{"multiplier L3", IncrementalUpdateType::Multiplier, 100, 1.5f, 0, {}, 3, 225},
        CostCase{"multiplier L4 337.5 truncated", IncrementalUpdateType::Multiplier, 100, 1.5f, 0, {}, 4, 337},
        CostCase{"multiplier 1.1 squared in single precision", IncrementalUpdateType::Multiplier, 100, 1.1f, 0, {}, 3,
            121},
        CostCase{"multiplier 1.15 L5 (174.90)", IncrementalUpdateType::Multiplier, 100, 1.15f, 0, {}, 5, 174},
        CostCase{"increase L1", IncrementalUpdateType::Increase, 100, 0, 50.0f, {}, 1, 100},
        CostCase{"increase L2", IncrementalUpdateType::Increase, 100, 0, 50.0f, {}, 2, 150},
        CostCase{"increase L3", IncrementalUpdateType::Increase, 100, 0, 50.0f, {}, 3, 200},
        CostCase{"increase 12.5 truncated", IncrementalUpdateType::Increase, 10, 0, 2.5f, {}, 2, 12},
        CostCase{"increase 17.5 truncated", IncrementalUpdateType::Increase, 10, 0, 2.5f, {}, 4, 17},
        CostCase{"cost list first", IncrementalUpdateType::CostList, 999, 0, 0, {10, 20, 30}, 1, 10},
        CostCase{"cost list last", IncrementalUpdateType::CostList, 999, 0, 0, {10, 20, 30}, 3, 30},
        CostCase{"no rule", static_cast<IncrementalUpdateType>(7), 100, 2.0f, 5.0f, {1}, 2, 0},
        CostCase{"beyond the int range is never affordable", IncrementalUpdateType::Multiplier, 1000, 10.0f, 0, {}, 12,
            INT_MAX}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "increase L1" becomes
        // "increase_L1".
        std::string name = info.param.What;
        // The loop works by reference to change the name in place. The cast to unsigned char
        // matters because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// UseMultiplier picks the rule. At level 3 the multiplier gives 100 * 1.5 * 1.5 = 225, and with
// the flag off the third list entry, 9, is the price.
TEST(CostRule, MergeUsesMultiplierOrCostList) {
    IncrementalMergeData merge{"Merge", 3, 100, true, 1.5f, {7, 8, 9}};
    EXPECT_EQ(IncrementalManager::GetCost(merge), 225);
    merge.UseMultiplier = false;
    EXPECT_EQ(IncrementalManager::GetCost(merge), 9);
}

// Level 4 asks for a fourth price where only three exist. The result falls back to the last entry
// and one error names the upgrade, so the faulty data can be found.
TEST(CostRule, ALevelBeyondTheCostListIsAnErrorOfTheData) {
    IncrementalData data{"Luggage Rate", IncrementalTypes::LuggageRate, 4, 3, 0, IncrementalUpdateType::CostList, 0,
        0, {10, 20, 30}};
    engine::LogCapture log;
    EXPECT_EQ(IncrementalManager::GetCost(data), 30) << "the last designed price, never a free purchase";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Luggage Rate"), std::string::npos);

    // An empty list has no last price to fall back on, so the cost becomes INT_MAX.
    data.CostList.clear();
    EXPECT_EQ(IncrementalManager::GetCost(data), INT_MAX);
}

// The cap is reached when Level equals MaxLevel, not one level later. With a cap of 5, levels 1 to
// 4 can still be raised and level 5 cannot.
TEST(MaxLevel, ReachedAtMaxLevelNeverWithMinusOne) {
    IncrementalData data{"Ticket Power", IncrementalTypes::TicketPower, 1, 5, 100, IncrementalUpdateType::Multiplier,
        1.5f, 0, {}};
    for (int level = 1; level <= 4; ++level) {
        data.Level = level;
        EXPECT_FALSE(IncrementalManager::IsMaxLevel(data)) << level;
    }
    data.Level = 5;
    EXPECT_TRUE(IncrementalManager::IsMaxLevel(data));
    // A MaxLevel of -1 switches the cap off, so even a very high level is not the last one.
    data.MaxLevel = -1;
    data.Level = 100000;
    EXPECT_FALSE(IncrementalManager::IsMaxLevel(data));

    // The idle overload has to follow the same two rules, so it is tried with a reached cap and
    // with none.
    IdleIncrementalData idle;
    idle.MaxLevel = 5;
    idle.Level = 5;
    EXPECT_TRUE(IncrementalManager::IsMaxLevel(idle));
    idle.MaxLevel = -1;
    EXPECT_FALSE(IncrementalManager::IsMaxLevel(idle));
}

TEST(DefinitionCheck, CostListUpgradeWhoseMaxLevelDiffersFromItsList) {
    auto definitions = EconomyScene::DesignedRunnerUpgrades();
    engine::LogCapture log;
    EXPECT_EQ(IncrementalManager::CheckDefinitions(definitions), 0);
    EXPECT_TRUE(log.Errors().empty());

    definitions[2].MaxLevel = 4;                      // three costs, four levels
    definitions[0].CostList = {1};                    // a Multiplier upgrade's list is not looked at
    // The result is the number of upgrades found wrong. Only the cost-list upgrade counts, so it
    // is 1 and a single error is logged.
    EXPECT_EQ(IncrementalManager::CheckDefinitions(definitions), 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Luggage Rate Incremental's MAX Level count is NOT equal to CostList count"});
    // The expected list is built afresh with the same two edits. A check that quietly set MaxLevel
    // back to 3 would make the lists differ.
    EXPECT_EQ(definitions, [] {
        auto d = EconomyScene::DesignedRunnerUpgrades();
        d[2].MaxLevel = 4;
        d[0].CostList = {1};
        return d;
    }()) << "the check changes nothing";
}

// --- the manager in the scene

class IncrementalManagerTest : public ::testing::Test {
protected:
    // Subscribing comes after Start(), so events raised during start-up stay out of the journal.
    // All the events share one list, which lets tests check their order across the player and
    // upgrade managers.
    void SetUp() override {
        mGame.Start();
        auto& upgrades = mGame.Upgrades();
        mSubscriptions += upgrades.OnIncrementalPurchased.Subscribe([this](IncrementalTypes type, int cost) {
            mJournal.push_back("runner " + std::string(ToString(type)) + " " + std::to_string(cost));
        });
        mSubscriptions += upgrades.OnIdleIncrementalPurchased.Subscribe([this](IdleIncrementalTypes type, int cost) {
            mJournal.push_back("idle " + std::string(ToString(type)) + " " + std::to_string(cost));
        });
        mSubscriptions += upgrades.OnIdleIncrementalStarUnlocked.Subscribe(
            [this](IdleIncrementalTypes type) { mJournal.push_back("star " + std::string(ToString(type))); });
        mSubscriptions += upgrades.OnMergePurchased.Subscribe(
            [this](int cost) { mJournal.push_back("merge " + std::to_string(cost)); });
        // The event carries the signed change, not the new balance, so spending 100 is noted as
        // "coins -100".
        mSubscriptions += mGame.Player().OnCoinCountChanged.Subscribe(
            [this](float change) { mJournal.push_back("coins " + std::to_string(static_cast<int>(change))); });
    }

    // Asks for the price on each call because it rises with the level. The lookup result is
    // dereferenced, so the type must have an entry in the record.
    void BuyIdle(IdleIncrementalTypes type) {
        const int cost = IncrementalManager::GetCost(*mGame.Upgrades().GetIdleIncrementalData(type));
        mGame.Upgrades().IdleIncrementalPurchased(type, cost);
    }

    EconomyScene mGame;
    std::vector<std::string> mJournal;
    // Declared last and so destroyed first, which ends the subscriptions while the managers and
    // the journal they write to still exist.
    engine::Subscriptions mSubscriptions;
};

// The settings were empty when SetUp called Start(), so whatever is stored here was written by
// start-up alone.
TEST_F(IncrementalManagerTest, FirstLaunchStoresTheDesignedDefinitionsBeforeAnyPurchase) {
    const nlohmann::json saved = mGame.Saved();
    // Stops the test here if nothing was saved, because the lookups below need a JSON object.
    ASSERT_FALSE(saved.is_null());
    const auto designedRunner = EconomyScene::DesignedRunnerUpgrades();
    const auto designedIdle = EconomyScene::DesignedIdleUpgrades();
    ASSERT_EQ(saved["IncrementalData"].size(), designedRunner.size());
    ASSERT_EQ(saved["IdleIncrementalData"].size(), designedIdle.size());
    // The designed entry goes through the same writer and is parsed again, so both sides carry
    // numbers in the same written form.
    for (std::size_t i = 0; i < designedRunner.size(); ++i)
        EXPECT_EQ(saved["IncrementalData"][i], nlohmann::json::parse(game::JsonRecordWriter::ToText(designedRunner[i])));
    for (std::size_t i = 0; i < designedIdle.size(); ++i)
        EXPECT_EQ(saved["IdleIncrementalData"][i], nlohmann::json::parse(game::JsonRecordWriter::ToText(designedIdle[i])));
    EXPECT_EQ(saved["IncrementalMergeData"]["Name"], "Merge");
    EXPECT_EQ(saved["IncrementalMergeData"]["InitialCost"], 150);
    EXPECT_EQ(mGame.Record().IncrementalData, designedRunner);
    EXPECT_EQ(mGame.Record().IdleIncrementalData, designedIdle);
}

TEST_F(IncrementalManagerTest, LookupsReadTheRecordNotTheDesign) {
    mGame.Upgrades().IncrementalDataList.clear(); // the design only fills an empty record
    IncrementalData* ticket = mGame.Upgrades().GetIncrementalData(IncrementalTypes::TicketPower);
    ASSERT_NE(ticket, nullptr);
    // Comparing addresses shows that the lookup returns the record's own element and not a copy,
    // so changes through the pointer reach the save. Adding or removing list entries can make such
    // a pointer invalid.
    EXPECT_EQ(ticket, &mGame.Record().IncrementalData[0]);
    EXPECT_EQ(mGame.Upgrades().GetIdleIncrementalData(IdleIncrementalTypes::Boarding),
        &mGame.Record().IdleIncrementalData[2]);
    EXPECT_EQ(mGame.Upgrades().GetIncrementalMergeData(), &mGame.Record().IncrementalMergeData);

    // Luggage Rate is the last entry, so this removes it. A type that is not in the record gives a
    // null pointer, which callers have to check.
    mGame.Record().IncrementalData.pop_back();
    EXPECT_EQ(mGame.Upgrades().GetIncrementalData(IncrementalTypes::LuggageRate), nullptr);
}

TEST_F(IncrementalManagerTest, RunnerPurchaseTakesCoinsRaisesLevelSavesAndAnnounces) {
    mGame.Player().CoinCountUpdated(1000.0f);
    // Giving the coins raised an event of its own, so the journal is emptied to leave only what
    // the purchase causes.
    mJournal.clear();
    // A reference into the live record, so the raised level can be read below without another
    // lookup.
    IncrementalData& ticket = *mGame.Upgrades().GetIncrementalData(IncrementalTypes::TicketPower);
    const int cost = IncrementalManager::GetCost(ticket);
    ASSERT_TRUE(mGame.Player().CanPurchase(static_cast<float>(cost)));

    mGame.Upgrades().IncrementalPurchased(IncrementalTypes::TicketPower, cost);

    // The coins are taken before the purchase is announced, so a listener to the purchase already
    // sees the reduced balance.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"coins -100", "runner TicketPower 100"}));
    EXPECT_EQ(ticket.Level, 2);
    EXPECT_EQ(IncrementalManager::GetCost(ticket), 150);
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 900.0f);
    // Level and balance are both read from the committed save, so neither can be left behind in
    // memory.
    EXPECT_EQ(mGame.Saved()["IncrementalData"][0]["Level"], 2);
    EXPECT_EQ(mGame.Saved()["CoinCount"].get<float>(), 900.0f);
}

// The balance is set to exactly the first price, 10. Buying leaves 0 while the next price is 20,
// so the same question must then be answered with no.
TEST_F(IncrementalManagerTest, AffordableWhenTheBalanceEqualsTheCost) {
    IncrementalData& rate = *mGame.Upgrades().GetIncrementalData(IncrementalTypes::LuggageRate);
    mGame.Player().CoinCountUpdated(static_cast<float>(IncrementalManager::GetCost(rate)));
    EXPECT_TRUE(mGame.Player().CanPurchase(static_cast<float>(IncrementalManager::GetCost(rate))));
    mGame.Upgrades().IncrementalPurchased(IncrementalTypes::LuggageRate, IncrementalManager::GetCost(rate));
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 0.0f);
    EXPECT_FALSE(mGame.Player().CanPurchase(static_cast<float>(IncrementalManager::GetCost(rate))));
}

// The first purchase costs 150 and raises the level to 2, where the multiplier rule gives 150 *
// 1.3 = 195.
TEST_F(IncrementalManagerTest, MergePurchase) {
    mGame.Player().CoinCountUpdated(1000.0f);
    mJournal.clear();
    mGame.Upgrades().MergePurchased(150);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"coins -150", "merge 150"}));
    EXPECT_EQ(mGame.Record().IncrementalMergeData.Level, 2);
    EXPECT_EQ(IncrementalManager::GetCost(mGame.Record().IncrementalMergeData), 195);
    EXPECT_EQ(mGame.Saved()["IncrementalMergeData"]["Level"], 2);
}

// Steps 3 then 5: the third purchase earns star 1, the eighth star 2, and the star is
// announced before the purchase that earned it.
TEST_F(IncrementalManagerTest, StarStepsAndTheirEventOrder) {
    // Nine purchases cost 40 + 60 + ... + 200 = 1080 in all, so the balance cannot run out during
    // the loop.
    mGame.Player().CoinCountUpdated(100000.0f);
    // Refers to the live entry, so each pass of the loop reads the state the purchase has just
    // left.
    const IdleIncrementalData& xray = *mGame.Upgrades().GetIdleIncrementalData(IdleIncrementalTypes::Xray);
    std::vector<int> starsAfter;
    std::vector<int> stepsAfter;
    for (int purchase = 1; purchase <= 9; ++purchase) {
        BuyIdle(IdleIncrementalTypes::Xray);
        starsAfter.push_back(xray.StarCount);
        stepsAfter.push_back(xray.CurrentStarStepLevel);
    }
    // The step counter returns to 0 with each star, so it runs 1, 2, 0 for the first step and 1,
    // 2, 3, 4, 0 for the second. The ninth purchase still counts to 1, but both stars are already
    // earned and StarCount stays at 2.
    EXPECT_EQ(starsAfter, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(stepsAfter, (std::vector<int>{1, 2, 0, 1, 2, 3, 4, 0, 1})) << "no star beyond the last step";
    EXPECT_EQ(xray.Level, 10);
    EXPECT_TRUE(mGame.Upgrades().IsAllStarsUnlocked(IdleIncrementalTypes::Xray));
    EXPECT_FALSE(mGame.Upgrades().IsAllStarsUnlocked(IdleIncrementalTypes::Boarding));

    // Third purchase: coins, then the star, then the purchase.
    const std::vector<std::string> third(mJournal.begin() + 5, mJournal.begin() + 8);
    // Entry 0 is the coin gift, and the first two purchases add two entries each, so the third one
    // fills entries 5 to 7. Its price is 40 + 2 * 20 = 80.
    EXPECT_EQ(third, (std::vector<std::string>{"coins -80", "star Xray", "idle Xray 80"}));
    int stars = 0;
    // The rfind call with position 0 tests whether the line begins with "star", and the result
    // adds 1 or 0.
    for (const std::string& line : mJournal) stars += line.rfind("star", 0) == 0;
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(mGame.Saved()["IdleIncrementalData"][0]["StarCount"], 2);
    EXPECT_EQ(mGame.Saved()["IdleIncrementalData"][0]["CurrentStarStepLevel"], 1);
}

TEST_F(IncrementalManagerTest, NewAirportResetsIdleUpgradesOnly) {
    mGame.Player().CoinCountUpdated(100000.0f);
    // Four purchases leave X-Ray at level 5 with one star and a step counter of 1, so each value
    // the reset must clear is different from its starting value.
    for (int i = 0; i < 4; ++i) BuyIdle(IdleIncrementalTypes::Xray);
    for (int i = 0; i < 2; ++i) BuyIdle(IdleIncrementalTypes::Boarding);
    mGame.Upgrades().IncrementalPurchased(IncrementalTypes::TicketPower, 100);
    // A copy, not a reference, because the reset changes the record in place.
    const auto idleBefore = mGame.Record().IdleIncrementalData;

    mGame.Upgrades().ResetIdleIncrementals();

    const auto designed = EconomyScene::DesignedIdleUpgrades();
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const IdleIncrementalData& now = mGame.Record().IdleIncrementalData[i];
        SCOPED_TRACE(now.Name);
        EXPECT_EQ(now.Level, 1);
        EXPECT_EQ(now.StarCount, 0);
        EXPECT_EQ(now.CurrentStarStepLevel, 0);
        // X-Ray had risen to 40 + 4 * 20 = 120, so returning to the designed 40 shows that the
        // price follows the level.
        EXPECT_EQ(IncrementalManager::GetCost(now), IncrementalManager::GetCost(designed[i]));
        // Only progress is cleared. The steps, the cap and the price increase are part of the
        // definition and must survive.
        EXPECT_EQ(now.StarLevelSteps, idleBefore[i].StarLevelSteps);
        EXPECT_EQ(now.MaxLevel, idleBefore[i].MaxLevel);
        EXPECT_EQ(now.Increase, idleBefore[i].Increase);
        EXPECT_EQ(mGame.Saved()["IdleIncrementalData"][i]["Level"], 1);
        EXPECT_EQ(mGame.Saved()["IdleIncrementalData"][i]["StarCount"], 0);
    }
    EXPECT_EQ(mGame.Record().IncrementalData[0].Level, 2) << "runner upgrades are not part of the airport";
}

TEST_F(IncrementalManagerTest, PurchaseOfATypeWithoutEntryCostsNothing) {
    mGame.Player().CoinCountUpdated(500.0f);
    // X-Ray is the first idle entry, so this leaves the record without one.
    mGame.Record().IdleIncrementalData.erase(mGame.Record().IdleIncrementalData.begin());
    mJournal.clear();
    engine::LogCapture log;
    // The missing entry has to be noticed before any coins are taken, otherwise the player would
    // pay for nothing. The balance and the journal stay as they were and one error is logged.
    mGame.Upgrades().IdleIncrementalPurchased(IdleIncrementalTypes::Xray, 40);
    EXPECT_EQ(mGame.Player().GetTotalCoinCount(), 500.0f);
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

// --- filling a stored record

TEST(IncrementalManagerFill, StoredRunnerUpgradesKeptOnlyTheEmptyIdleListFilled) {
    EconomyScene game;
    PlayerData stored;
    stored.CoinCount = 77.0f;
    stored.IncrementalData = EconomyScene::DesignedRunnerUpgrades();
    // Level, cost and cap are all moved away from the design, so a fill that overwrote the stored
    // list would show up in the comparison.
    stored.IncrementalData[0].Level = 4;
    stored.IncrementalData[0].InitialCost = 120;   // costs from an older design stay with the player
    stored.IncrementalData[1].MaxLevel = 9;
    stored.IncrementalMergeData = {"Old merge", 6, 90, false, 0.0f, {5, 6, 7, 8, 9, 10}};
    game.Settings.SetString("PlayerData", stored.ToJsonText());
    game.Settings.Save();

    game.Start();

    EXPECT_EQ(game.Record().IncrementalData, stored.IncrementalData);
    EXPECT_EQ(game.Record().IncrementalMergeData, stored.IncrementalMergeData);
    EXPECT_EQ(game.Record().IdleIncrementalData, EconomyScene::DesignedIdleUpgrades());
    EXPECT_EQ(game.Saved()["IdleIncrementalData"].size(), 3u) << "the filled list is saved";
    EXPECT_EQ(game.Saved()["IncrementalData"][0]["Level"], 4);
    EXPECT_EQ(game.Saved()["IncrementalData"][0]["InitialCost"], 120);
    EXPECT_EQ(game.Record().CoinCount, 77.0f);
}

TEST(IncrementalManagerFill, StoredIdleUpgradesKeptOnlyTheEmptyRunnerListFilled) {
    EconomyScene game;
    PlayerData stored;
    stored.IdleIncrementalData = EconomyScene::DesignedIdleUpgrades();
    stored.IdleIncrementalData[1].Level = 8;
    stored.IdleIncrementalData[1].StarCount = 1;
    // Save() is not called here, since a value that has only been set is already readable at
    // start-up.
    game.Settings.SetString("PlayerData", stored.ToJsonText());

    game.Start();

    EXPECT_EQ(game.Record().IdleIncrementalData, stored.IdleIncrementalData);
    EXPECT_EQ(game.Record().IncrementalData, EconomyScene::DesignedRunnerUpgrades());
    // The stored merge upgrade was left at its defaults, so this name can only come from the
    // design.
    EXPECT_EQ(game.Record().IncrementalMergeData.Name, "Merge") << "the merge upgrade comes with the runner list";
}

} // namespace
} // namespace game
