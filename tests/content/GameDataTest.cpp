/*
 * Checks the whole game data file: that the shipped one loads and keeps the design's rules, and
 * that a damaged one is refused with a single useful line. The table of faults drives most of it.
 * Each case changes a new copy of the shipped JSON, which is written back to text and parsed, and
 * the error is compared with the expected path and wording. The cases rely on details of the
 * shipped file, such as list lengths and entry order, so a design change there can call for a
 * change here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameData.h"
#include "engine/core/Log.h"
#include "game/save/IncrementalManager.h"
#include "tests/content/ShippedGameJson.h"

namespace content {
namespace {

using Json = nlohmann::json;


TEST(GameData, ShippedFileLoadsAndHoldsTheWholeDesign) {
    // Made before the load so that error lines written during it are collected.
    engine::LogCapture log;
    const GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_TRUE(log.Errors().empty());
    const GameData& data = result.Data;

    ASSERT_EQ(data.IncrementalDataList.size(), 3u);
    ASSERT_EQ(data.IdleIncrementalDataList.size(), 3u);
    // Casting the index to the enumeration ties position to type: entry 0 must be the type with
    // value 0, and so on. Reordering either the file or the enumeration breaks this. Each idle
    // upgrade also needs one star step for each star it can earn.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.IncrementalDataList[i].Type, static_cast<game::IncrementalTypes>(i));
        EXPECT_EQ(data.IdleIncrementalDataList[i].Type, static_cast<game::IdleIncrementalTypes>(i));
        EXPECT_EQ(data.IncrementalDataList[i].Level, 1);
        EXPECT_EQ(data.IdleIncrementalDataList[i].Level, 1);
        EXPECT_EQ(data.IdleIncrementalDataList[i].StarLevelSteps.size(),
            static_cast<std::size_t>(data.IdleIncrementalDataList[i].MaxStarCount));
    }
    // The loader has accepted the list by now; the upgrade manager's own check must agree with it.
    EXPECT_EQ(game::IncrementalManager::CheckDefinitions(data.IncrementalDataList), 0);
    EXPECT_FALSE(data.IncrementalMergeData.Name.empty());
    EXPECT_EQ(data.IncrementalMergeData.Level, 1);

    // One pool for each object type, in the order of the enumeration, so that a pool's index
    // equals the value of its type.
    ASSERT_EQ(data.PoolPrefabs.size(), game::EnumCount<game::ObjectTypes>());
    for (std::size_t i = 0; i < data.PoolPrefabs.size(); ++i) {
        EXPECT_EQ(data.PoolPrefabs[i].ObjectType, static_cast<game::ObjectTypes>(i));
        EXPECT_FALSE(data.PoolPrefabs[i].Prefab.empty());
        EXPECT_GE(data.PoolPrefabs[i].Prewarm, 0);
    }
    EXPECT_GE(data.FinalPassengerCount, 0);
}

// The designed prices climb: each purchase costs more than the one before, and the first
// of each upgrade is cheap next to the new-airport price.
TEST(GameData, ShippedPricesRiseWithEveryLevel) {
    const GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    // Takes the upgrade by value, because the walk raises Level while the loaded data stays const.
    const auto check = [](game::IncrementalData upgrade) {
        SCOPED_TRACE(upgrade.Name);
        upgrade.Level = 1;
        EXPECT_LT(game::IncrementalManager::GetCost(upgrade), 1000) << "the first purchase is cheap";
        int previous = 0;
        // Prices each level from 1 until the upgrade counts as full. The loop ends only when
        // IsMaxLevel turns true, so each shipped upgrade needs a limit it can reach. With previous
        // starting at 0, the first price must be above zero.
        for (; !game::IncrementalManager::IsMaxLevel(upgrade); ++upgrade.Level) {
            const int cost = game::IncrementalManager::GetCost(upgrade);
            EXPECT_GT(cost, previous) << "level " << upgrade.Level;
            previous = cost;
        }
    };
    for (const auto& u : result.Data.IncrementalDataList) check(u);
    // Idle upgrades are repacked as IncrementalData so that the same check can price them. The
    // braces fill the struct by position, so a change to its field order must be followed here.
    // TicketPower merely fills the Type field, which can't hold an idle type.
    for (const auto& u : result.Data.IdleIncrementalDataList)
        check({u.Name, game::IncrementalTypes::TicketPower, u.Level, u.MaxLevel, u.InitialCost,
            u.IncrementalUpdateType, u.Multiplier, u.Increase, u.CostList});
}

struct BadCase {
    const char* What;
    std::function<void(Json&)> Break;
    std::string Field;   // the path the error line must name
    std::string Problem; // and what it must say
    // GoogleTest finds this through the argument's type and uses it to describe a case; without it
    // the struct would be printed as raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.What; }
};

class GameDataValidation : public ::testing::TestWithParam<BadCase> {};

TEST_P(GameDataValidation, StopsWithOneLineNamingFileAndField) {
    const BadCase& c = GetParam();
    Json json = ShippedGameJson();
    c.Break(json);
    engine::LogCapture log;
    // The indented dump spreads the input over many lines, while the error must still fit on one.
    const GameDataResult result = ParseGameData(json.dump(2), "content/data/game.json");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error.find('\n'), std::string::npos) << "one line";
    // The error has the form file, path, problem, each part closed by a colon and a space. For the
    // first case it must start with "content/data/game.json:
    // IncrementalManager.IncrementalDataList[1].MaxLevel: ".
    EXPECT_EQ(result.Error.rfind("content/data/game.json: " + c.Field + ": ", 0), 0u) << result.Error;
    EXPECT_NE(result.Error.find(c.Problem), std::string::npos) << result.Error;
}

const char* kRunner = "IncrementalManager.IncrementalDataList";
const char* kIdle = "IncrementalManager.IdleIncrementalDataList";

// Builds the path as the loader writes it: At(kIdle, 2, "CostList") gives
// "IncrementalManager.IdleIncrementalDataList[2].CostList".
std::string At(const char* list, int i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}

// The numbers in the messages follow from the shipped file. A cost list needs exactly MaxLevel
// entries, so erasing index 9 of ten leaves 9 against 10. Purchases are one fewer than levels,
// since an upgrade starts at level 1: a MaxLevel of 20 allows 19, too few for stars that take 28.
// Erasing pool 6 leaves six of the seven object types. A fault in one entry is reported at that
// entry, while a type with no entry is reported at the list.
INSTANTIATE_TEST_SUITE_P(Faults, GameDataValidation,
    ::testing::Values(
        // wrong types
        BadCase{"int as string", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][1]["MaxLevel"] = "25"; },
            At(kRunner, 1, "MaxLevel"), "expected an integer, found a string"},
        BadCase{"int with fraction", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][0]["InitialCost"] = 50.5; },
            At(kRunner, 0, "InitialCost"), "expected an integer"},
        BadCase{"bool as number", [](Json& j) { j["GameOptions"]["UseCountdown"] = 1; }, "GameOptions.UseCountdown",
            "expected true or false, found an integer"},
        BadCase{"list as number", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][2]["StarLevelSteps"] = 4; },
            At(kIdle, 2, "StarLevelSteps"), "expected a list of integers"},
        BadCase{"list entry", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][2]["CostList"][3] = "x"; },
            At(kRunner, 2, "CostList[3]"), "expected an integer, found a string"},
        BadCase{"section as list", [](Json& j) { j["RewardManager"] = Json::array(); }, "RewardManager",
            "expected an object, found a list"},
        // missing required fields
        BadCase{"missing name", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][0].erase("Name"); },
            At(kIdle, 0, "Name"), "missing required field"},
        BadCase{"missing growth of the rule", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][0].erase("Multiplier"); },
            At(kRunner, 0, "Multiplier"), "missing required field"},
        BadCase{"missing star steps", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][1].erase("StarLevelSteps"); },
            At(kIdle, 1, "StarLevelSteps"), "missing required field"},
        BadCase{"missing switch", [](Json& j) { j["GameOptions"].erase("UseMerge"); }, "GameOptions.UseMerge",
            "missing required field"},
        BadCase{"missing section", [](Json& j) { j.erase("PoolManager"); }, "PoolManager", "missing required field"},
        // unknown enumeration names
        BadCase{"unknown upgrade type", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][0]["Type"] = "TicketPowr"; },
            At(kRunner, 0, "Type"), "unknown name \"TicketPowr\" (one of TicketPower, LuggagePower, LuggageRate)"},
        BadCase{"unknown rule", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][0]["IncrementalUpdateType"] = "Double"; },
            At(kIdle, 0, "IncrementalUpdateType"), "unknown name \"Double\""},
        BadCase{"unknown mechanic", [](Json& j) { j["GameOptions"]["GameMechanic"] = "Tilt"; }, "GameOptions.GameMechanic",
            "unknown name \"Tilt\""},
        BadCase{"unknown object type", [](Json& j) { j["PoolManager"]["PoolPrefabs"][3]["ObjectType"] = "Bullet"; },
            "PoolManager.PoolPrefabs[3].ObjectType", "unknown name \"Bullet\""},
        BadCase{"enum as number", [](Json& j) { j["PlayerManager"]["CurrentGameMode"] = 1; }, "PlayerManager.CurrentGameMode",
            "expected a name, found an integer"},
        // CostList length against MaxLevel
        BadCase{"cost list one short", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][2]["CostList"].erase(9); },
            At(kRunner, 2, "CostList"), "holds 9 costs but MaxLevel is 10"},
        BadCase{"cost list without limit", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][2]["MaxLevel"] = -1; },
            At(kRunner, 2, "CostList"), "holds 10 costs but MaxLevel is -1"},
        BadCase{"idle cost list", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][2]["MaxLevel"] = 26; },
            At(kIdle, 2, "CostList"), "holds 25 costs but MaxLevel is 26"},
        // the rest of the design's invariants
        BadCase{"type twice", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][2]["Type"] = "TicketPower"; },
            At(kRunner, 2, "Type"), "TicketPower is listed twice (also at [0])"},
        BadCase{"type missing", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"].erase(1); }, kIdle,
            "no entry for Ticketing"},
        BadCase{"steps and stars differ", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][0]["MaxStarCount"] = 3; },
            At(kIdle, 0, "StarLevelSteps"), "holds 4 steps but MaxStarCount is 3"},
        BadCase{"stars out of reach", [](Json& j) { j["IncrementalManager"]["IdleIncrementalDataList"][0]["MaxLevel"] = 20; },
            At(kIdle, 0, "StarLevelSteps"), "the stars take 28 purchases but MaxLevel allows 19"},
        BadCase{"negative cost", [](Json& j) { j["IncrementalManager"]["IncrementalDataList"][1]["InitialCost"] = -5; },
            At(kRunner, 1, "InitialCost"), "must not be negative"},
        BadCase{"misspelt field", [](Json& j) { j["IncrementalManager"]["IncrementalMergeData"]["Multiplyer"] = 2; },
            "IncrementalManager.IncrementalMergeData.Multiplyer", "unknown field"},
        BadCase{"pool made ahead beyond reason", [](Json& j) { j["PoolManager"]["PoolPrefabs"][0]["Prewarm"] = 5000; },
            "PoolManager.PoolPrefabs[0].Prewarm", "must be 0 to 1000"},
        BadCase{"pool made ahead below none", [](Json& j) { j["PoolManager"]["PoolPrefabs"][2]["Prewarm"] = -1; },
            "PoolManager.PoolPrefabs[2].Prewarm", "must be 0 to 1000"},
        BadCase{"pool out of order", [](Json& j) { std::swap(j["PoolManager"]["PoolPrefabs"][0], j["PoolManager"]["PoolPrefabs"][1]); },
            "PoolManager.PoolPrefabs[0].ObjectType", "RewardSign at index 0; the list follows the ObjectTypes order (Passenger belongs here)"},
        BadCase{"pool short", [](Json& j) { j["PoolManager"]["PoolPrefabs"].erase(6); }, "PoolManager.PoolPrefabs",
            "holds 6 entries; one per object type (7) is needed"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "int as
        // string" becomes "int_as_string". The names must still differ after the replacement.
        std::string name = info.param.What;
        // The cast is needed because isalnum is undefined for a negative char other than EOF.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The upgrade manager's own definition check writes its line to the error log too.
TEST(GameData, CostListFaultAlsoWritesTheUpgradeManagersLogLine) {
    Json json = ShippedGameJson();
    // The list holds 10 costs, so a limit of 11 puts the two out of step by one.
    json["IncrementalManager"]["IncrementalDataList"][2]["MaxLevel"] = 11;
    engine::LogCapture log;
    const GameDataResult result = ParseGameData(json.dump(), "game.json");
    EXPECT_FALSE(result.Ok);
    // Compares the whole list of errors, so a second line in the log would fail the test as much
    // as a missing one.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Luggage Rate Incremental's MAX Level count is NOT equal to CostList count"});
}

// Three stages of failure: the file can't be read, the text is cut off in the middle of an object,
// and the text is valid JSON but has a list at the top. Each has its own message, and none of them
// names a field.
TEST(GameData, UnreadableOrMalformedFile) {
    const GameDataResult missing = LoadGameData("/nonexistent/game.json");
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Error, "/nonexistent/game.json: cannot read the file");

    const GameDataResult broken = ParseGameData("{\"GameOptions\": {", "game.json");
    EXPECT_FALSE(broken.Ok);
    // Compares just the beginning, which leaves the rest of the line free to describe the parse
    // error.
    EXPECT_EQ(broken.Error.rfind("game.json: not valid JSON", 0), 0u) << broken.Error;

    const GameDataResult notObject = ParseGameData("[1, 2]", "game.json");
    EXPECT_EQ(notObject.Error, "game.json: expected a JSON object at the top level");
}

} // namespace
} // namespace content
