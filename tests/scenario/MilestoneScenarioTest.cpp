/*
 * Plays one hand-made runner level headless from the start to the level end. The fixture copies
 * the shipped data to a temporary directory, replaces the first level there and points
 * SKYPORT_DATA_DIR at the copy, which has to happen before the scene is built. The test then waits
 * for the stages in order: mini game entered, hands shooting, mini game left, level completed.
 * Each wait has a frame limit, so a stage that does not come fails at its own line.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "content/GameData.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/MiniGameHands.h"
#include "game/runner/ConveyorBelt.h"
#include "game/runner/Level.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/Milestone.h"
#include "game/runner/Milestones.h"
#include "game/save/RewardManager.h"
#include "tests/scenario/GameScenario.h"

namespace scenario {
namespace {

// The shipped data with a first level that has a belt from its stands to one milestone
// and a level end: the run plays the mini game, then sinks stands on the steps.
class MilestoneLevel : public GameScenario {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side out of each other's files; a
        // leftover directory of the same name is removed before the copy.
        mDir = fs::temp_directory_path() / ("skyport-milestones-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::copy(content::DataDirectory(), mDir, fs::copy_options::recursive);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the scene reads the level.
        std::ofstream(mDir / "levels" / "level_01.json") << R"({
  "Player": { "Position": [0.0, 0.0, 2.0], "Speed": 5.0, "SwipeSpeed": 1.0 },
  "Track": { "Length": 80.0, "Width": 4.4 },
  "Stands": [ { "X": 2.9, "Z": 12.0, "Passengers": 4, "StackLimit": 5 },
              { "X": -2.9, "Z": 18.0, "Passengers": 4, "StackLimit": 5 } ],
  "Belt": { "FromZ": 10.0, "ToZ": 40.0 },
  "Milestones": [ { "Z": 38.0 } ],
  "LevelEnd": { "Z": 52.0, "CostList": [1, 2, 3, 40] }
})";
        setenv("SKYPORT_DATA_DIR", mDir.c_str(), 1);
    }
    // The variable is unset so that later tests in this process do not look in the deleted
    // directory.
    void TearDown() override {
        unsetenv("SKYPORT_DATA_DIR");
        std::filesystem::remove_all(mDir);
    }
    game::LevelPrefab* Layout() {
        game::Level* level = Levels().GetActivatedLevel();
        return level ? level->TempLevelPrefab.Get() : nullptr;
    }

    std::filesystem::path mDir;
};

TEST_F(MilestoneLevel, TheRunPlaysTheMiniGameAndEndsOnTheStepsWithAMultiplier) {
    Build();
    game::LevelPrefab* layout = Layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->Milestones);
    ASSERT_EQ(layout->Milestones->MilestoneList.size(), 1u);
    game::Milestone* milestone = layout->Milestones->MilestoneList[0].Get();
    ASSERT_NE(milestone, nullptr);
    EXPECT_EQ(milestone->Level, 1);
    ASSERT_TRUE(layout->LevelEnd);
    // Five steps for the four entries of CostList.
    EXPECT_EQ(layout->LevelEnd->Steps().size(), 5u);

    int completed = 0;
    auto sub = Hub().OnLevelCompleted.Subscribe([&completed] { ++completed; });
    Hub().StartGame();
    // The runner keeps to the middle: the stands beside the track get their tickets and
    // their touch here, and tip their luggage onto the belt.
    Frames(30);
    // Half a second at speed 5 takes the runner from z 2 to about 4.5, still short of the belt at
    // 10 and the stands at 12 and 18. Four calls of 1 match the 4 passengers of each stand.
    for (game::LuggageStand* stand : Scene->FindObjectsOfType<game::LuggageStand>()) {
        for (int i = 0; i < 4; ++i) stand->InteractedWithBullet(1);
        stand->InteractedWithPlayer();
    }
    ASSERT_TRUE(RunUntil([&] { return Runner()->isMiniGame; }, 60 * 30)) << "the milestone's entry was reached";
    EXPECT_EQ(Runner()->Speed, 0.0f);
    EXPECT_GT(milestone->TotalValue, 0) << "the belt carried the stands' luggage to the milestone";
    ASSERT_TRUE(RunUntil([&] { return Runner()->MiniGameHands->isShooting; }, 60 * 3));
    ASSERT_TRUE(RunUntil([&] { return !Runner()->isMiniGame; }, 60 * 30)) << "the milestone's exit was reached";
    EXPECT_GT(Hub().RewardManager->PassengerCount, 0) << "luggage thrown in the mini game counts";
    EXPECT_FALSE(milestone->RunnerLuggages.empty());

    ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 60 * 30));
    EXPECT_EQ(completed, 1);
    EXPECT_GT(Hub().RewardManager->Multiplier, 1.1f) << "the run sank stands of later steps";
    EXPECT_EQ(Hub().RewardManager->Multiplier, layout->LevelEnd->Multiplier);
}

} // namespace
} // namespace scenario
