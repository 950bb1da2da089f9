#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/game/runner/RunnerScene.h"

namespace game {
namespace {

using testing::RunnerScene;

// The level number of the committed record.
int SavedLevelNumber(const RunnerScene& game) {
    const auto& committed = game.Settings.Committed();
    auto it = committed.find(Constants::PLAYER_DATA);
    if (it == committed.end()) return -1;
    return nlohmann::json::parse(std::get<std::string>(it->second))["LevelNumber"].get<int>();
}

struct StoredLevelCase {
    const char* Name;
    int Stored;           // LevelNumber of the record an earlier run left
    int Read;             // what the game plays
    int SlotBuilt;        // of 3 slots; the stored slot is 1
    int AfterCompletion;  // stored once that level is completed
};

class StoredLevelNumberTest : public ::testing::TestWithParam<StoredLevelCase> {};

// A stored level number outside what the game plays reads as the nearest one, with one
// warning; the runner gets its level, and completing it moves on (or stays at the top)
// instead of wrapping round.
TEST_P(StoredLevelNumberTest, ReadsAsTheNearestLevelAndAdvancesWithoutWrapping) {
    const StoredLevelCase& c = GetParam();
    RunnerScene game(3);
    game.StoreLevels(c.Stored, 1);
    engine::LogCapture log;
    game.Start();

    EXPECT_EQ(game.Record().LevelNumber, c.Read);
    const std::vector<std::string> warnings = log.Warnings();
    if (c.Stored == c.Read) {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("LevelNumber " + std::to_string(c.Stored) + " -> " + std::to_string(c.Read)),
            std::string::npos)
            << warnings[0];
    }
    EXPECT_EQ(game.BuiltLayout(), "Layout " + std::to_string(c.SlotBuilt + 1)) << "the runner has a level to play";

    game.Hub.LevelCompleted();
    EXPECT_EQ(game.Record().LevelNumber, c.AfterCompletion);
    EXPECT_EQ(SavedLevelNumber(game), c.AfterCompletion);

    game.Hub.ResetToMainMenu();
    EXPECT_NE(game.BuiltLayout(), "") << "and a level after that";
}

INSTANTIATE_TEST_SUITE_P(Records, StoredLevelNumberTest,
    ::testing::Values(StoredLevelCase{"Zero", 0, 1, 0, 2}, StoredLevelCase{"Negative", -5, 1, 0, 2},
        StoredLevelCase{"LowestInt", -2147483647 - 1, 1, 0, 2},
        StoredLevelCase{"HighestInt", 2147483647, 1000000, 1, 1000000},
        StoredLevelCase{"JustPastTheTop", 1000001, 1000000, 1, 1000000},
        StoredLevelCase{"TheTopItself", 1000000, 1000000, 1, 1000000},
        StoredLevelCase{"ADesignedLevel", 2, 2, 1, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// The debug option that sets the level holds the same range.
TEST(LevelNumberBounds, SetLevelKeepsTheNumberAPlayableLevel) {
    RunnerScene game(3);
    game.Start();
    const struct {
        int Set;
        int Stored;
    } cases[] = {{7, 7}, {0, 1}, {-5, 1}, {2147483647, 1000000}, {1000000, 1000000}};
    for (const auto& c : cases) {
        game.Players().SetLevelData(c.Set);
        EXPECT_EQ(game.Record().LevelNumber, c.Stored) << c.Set;
        EXPECT_EQ(SavedLevelNumber(game), c.Stored) << c.Set;
    }
    game.Players().UpdateLevelData();
    EXPECT_EQ(game.Players().GetLevelNumber(), 1000000) << "one level past the last stays at the last";
}

} // namespace
} // namespace game
