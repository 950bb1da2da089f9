/*
 * Drives the runner mode headless, frame by frame, and checks what a run leaves in the scene, the
 * saved record and the analytics. A test builds the scene, starts play, then steps a fixed number
 * of frames or runs until a state is reached; the simulation makes 60 frames a second, so times
 * are written as multiples of 60. The early tests look at one run at a time, the later ones chain
 * levels by hand or with the bot. The last fixture points the loader at an altered copy of the
 * level files and expects the build to fail with a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "content/play/Autoplay.h"
#include "content/play/RunSummary.h"
#include "game/camera/CameraManager.h"
#include "content/GameData.h"
#include "engine/core/Log.h"
#include "game/runner/FinishLine.h"
#include "game/runner/InputManager.h"
#include "game/runner/Level.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/Ticket.h"
#include "game/ui/LevelFinishedPanel.h"
#include "tests/scenario/GameScenario.h"

namespace scenario {
namespace {

using Kind = engine::MemoryAnalytics::Kind;

TEST_F(GameScenario, ARunnerStartBuildsTheFirstLevelWithItsCharacterStandingIdle) {
    Build(game::GameMode::Runner);
    ASSERT_NE(Runner(), nullptr);
    // Activated numbers count from 0 while level numbers count from 1: level 1 is activated as 0,
    // and level 2 as 1 after a replay.
    EXPECT_EQ(Levels().ActivatedLevelNumber, 0);
    EXPECT_EQ(Runner()->CurrentState(), game::CharacterStates::Idle);
    EXPECT_FLOAT_EQ(Runner()->FireRate, 1.5f);
    EXPECT_FLOAT_EQ(Runner()->FireRange, 7.0f);
    EXPECT_EQ(Runner()->TicketPower, 1);
    EXPECT_EQ(Analytics.Count(Kind::LevelStarted), 1);
    const glm::vec3 start = Runner()->GetTransform().Position();
    Frames(60);
    EXPECT_EQ(Runner()->GetTransform().Position(), start) << "nothing moves before play";
}

TEST_F(GameScenario, AnIdleStartBuildsNoLevel) {
    Build(game::GameMode::Idle);
    EXPECT_EQ(Runner(), nullptr);
    EXPECT_EQ(Analytics.Count(Kind::LevelStarted), 0);
    Hub().StartGame();
    Frames(60);
    EXPECT_EQ(Runner(), nullptr);
}

TEST_F(GameScenario, TheRunnerThrowsAtItsFireRateAndTicketsFlyToTheirRange) {
    Build();
    Hub().StartGame();
    Frames(4 * 60);
    // Four seconds at a fire rate of 1.5 give 4 * 1.5 = 6 throws.
    EXPECT_EQ(Runner()->RightHand->TicketsThrown(), 6) << "1.5 throws a second";

    int flying = 0;
    for (game::Ticket* t : Scene->FindObjectsOfType<game::Ticket>()) {
        if (!t->CanFly) continue;
        ++flying;
        // The half unit leaves room for a ticket that passes its destination within a frame.
        EXPECT_LE(t->GetTransform().Position().z, t->Destination().z + 0.5f);
        EXPECT_EQ(t->CurrentColor(), t->Colors.front()) << "level 1 tickets wear the first colour";
    }
    EXPECT_GE(flying, 1);
    // Throws come about 0.67 s apart, so two in the air at most fits a flight of up to about 1.33
    // s.
    EXPECT_LE(flying, 2) << "a ticket lives for about its range over its relative speed";
}

TEST_F(GameScenario, DraggingSteersTheRunnerWithinTheTrack) {
    Build();
    Play();
    FingerDown({270.0f, 300.0f});
    Frame();
    ASSERT_TRUE(Hub().InputManager->HasAnyTouch());
    const float x0 = Runner()->GetTransform().Position().x;
    FingerTo({330.0f, 300.0f});
    Frame();
    EXPECT_NEAR(Runner()->GetTransform().Position().x - x0, 1.0f, 1e-3f) << "60 pixels in a frame: one unit";
    // Twenty steps of 40 pixels are 800 pixels, over 13 units at 60 pixels a unit, so the runner
    // must end held at the side limit of 1.8 and not where the finger points.
    for (int i = 0; i < 20; ++i) {
        FingerTo({330.0f + 40.0f * (i + 1), 300.0f});
        Frame();
    }
    EXPECT_FLOAT_EQ(Runner()->GetTransform().Position().x, 1.8f);
    FingerUp();
    Frame();
    EXPECT_FALSE(Hub().InputManager->HasAnyTouch());
}

TEST_F(GameScenario, RunningThroughTheFinishLineCompletesTheLevelAndSavesTheNextNumber) {
    Build();
    Hub().StartGame();
    ASSERT_TRUE(RunUntil([&] { return Runner()->CurrentState() == game::CharacterStates::Win; }, 60 * 30));
    EXPECT_EQ(Record().LevelNumber, 2);
    // The record in memory and the number in the stored settings are checked apart, since a level
    // that was counted but not saved would pass the first check only.
    EXPECT_EQ(StoredLevelNumber(), 2);
    EXPECT_EQ(Analytics.Count(Kind::LevelCompleted), 1);
    const glm::vec3 won = Runner()->GetTransform().Position();
    Frames(60);
    EXPECT_EQ(Runner()->GetTransform().Position(), won);

    // Replay on the finish panel: the next level's layout, a new character that the finger steers.
    engine::Ref<game::Player> old = Runner();
    ASSERT_TRUE(RunUntil([&] { return IsShown(game::Panels::Finish); }, 120)) << "the finish panel a second later";
    Tap(*Screen<game::LevelFinishedPanel>(game::Panels::Finish).ButtonReplay);
    // The reference turns false once its object is gone, which shows that replay made a new
    // character and did not reset the winner.
    EXPECT_FALSE(old);
    EXPECT_EQ(Levels().ActivatedLevelNumber, 1);
    ASSERT_TRUE(Hub().CameraManager);
    EXPECT_EQ(Hub().CameraManager->Target(), Runner()->CameraTransform.Get()) << "the camera follows the new runner";
    Play();
    FingerDown({200.0f, 300.0f});
    Frame();
    FingerTo({170.0f, 300.0f});
    Frame();
    // 30 pixels to the left are half a unit. The check is on the absolute x, so it also relies on
    // the new runner starting at x 0.
    EXPECT_NEAR(Runner()->GetTransform().Position().x, -0.5f, 1e-3f);
}

TEST_F(GameScenario, EveryDesignedLevelCanBeFinishedInTurn) {
    Build();
    const int designed = static_cast<int>(Levels().Levels.size());
    ASSERT_GE(designed, 3);
    for (int level = 1; level <= designed; ++level) {
        // Checked on every pass, so a reset that fails to move on to the next level stops the loop
        // at that level and does not replay the old one.
        ASSERT_EQ(Levels().CurrentLevelNumber, level);
        Hub().StartGame();
        ASSERT_TRUE(RunUntil([&] { return Runner()->CurrentState() == game::CharacterStates::Win; }, 60 * 60))
            << "level " << level;
        Hub().ResetToMainMenu();
    }
    // Finishing the last level still raises the number: with three designed levels, 4 is stored.
    // No level has that number, so a slot has to be drawn from the existing ones.
    EXPECT_EQ(StoredLevelNumber(), designed + 1);
    EXPECT_TRUE(Levels().IsLastLevelPlayed());
    EXPECT_EQ(Record().SelectedLevelNumber, Levels().ActivatedLevelNumber) << "a random slot was drawn and stored";
}

TEST_F(GameScenario, ThePointerIsHandedToTheGameLikeTheFullScreenPanelsDo) {
    Build();
    // On the menu every pointer-down counts.
    FingerDown({100.0f, 100.0f});
    Frame();
    EXPECT_TRUE(Hub().InputManager->HasAnyTouch());
    FingerUp();
    Frame();
    EXPECT_FALSE(Hub().InputManager->HasAnyTouch());

    // In play the HUD hands a pointer-down on only while input is accepted.
    Hub().StartGame();
    // Switched off after the start, so the refusal below comes from this flag and not from the
    // menu state.
    Hub().InputManager->Interactable = false;
    FingerDown({100.0f, 100.0f});
    Frame();
    EXPECT_FALSE(Hub().InputManager->HasAnyTouch());
    FingerUp();
    Frame();
}

TEST_F(GameScenario, TheAutoplayBotFinishesLevelsAndTheSummaryCountsThem) {
    Build();
    content::Autoplay bot(Hub());
    content::RunSummary summary(Hub());
    // Both extremes begin at the middle of the track, so a bot that never steers leaves them at 0
    // and fails the two checks below.
    float minX = 0.0f, maxX = 0.0f;
    for (int frame = 0; frame < 3600; ++frame) {
        // The order matters: the bot gives its input before the frame that is to use it, and the
        // summary reads the state after that frame. A summary skipped on some frames would
        // miscount the 3600.
        bot.BeforeFrame();
        Frame();
        summary.AfterFrame();
        // There can be no runner, as in a scene without a built level, so the pointer is tested on
        // each frame.
        if (game::Player* p = Runner()) {
            minX = std::min(minX, p->GetTransform().Position().x);
            maxX = std::max(maxX, p->GetTransform().Position().x);
        }
    }
    EXPECT_GE(bot.LevelsCompleted(), 1);
    EXPECT_GE(StoredLevelNumber(), 2);
    EXPECT_LT(minX, -0.5f) << "it steers to both sides";
    EXPECT_GT(maxX, 0.5f);

    const auto json = nlohmann::json::parse(summary.ToJson());
    EXPECT_EQ(json["levelNumber"], Record().LevelNumber);
    EXPECT_EQ(json["frames"], 3600);
    // 3600 frames at 60 a second make 60 seconds; the tolerance takes up the rounding of the
    // summed frame times.
    EXPECT_NEAR(json["simulatedSeconds"].get<double>(), 60.0, 1e-3);
    EXPECT_EQ(json["levelsCompleted"], bot.LevelsCompleted());
    EXPECT_GT(json["ticketsThrown"].get<int>(), 10 * bot.LevelsCompleted()) << "every level throws a stream of tickets";
    EXPECT_FLOAT_EQ(json["coins"].get<float>(), Players().GetTotalCoinCount())
        << "the runner pays in passengers; the coins are the airport's";
}

// --- data files that stop start-up

class BadLevelData : public GameScenario {
protected:
    // Copies only game.json and the level files, into a directory of this process, so a test can
    // spoil a level without touching the shipped data.
    void SetUp() override {
        namespace fs = std::filesystem;
        mDir = fs::temp_directory_path() / ("skyport-levels-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "levels");
        // Taken before SKYPORT_DATA_DIR is redirected, so that it names the source of the copy and
        // not its target.
        const fs::path shipped = content::DataDirectory();
        fs::copy_file(shipped / "game.json", mDir / "game.json");
        for (const auto& entry : fs::directory_iterator(shipped / "levels"))
            fs::copy_file(entry.path(), mDir / "levels" / entry.path().filename());
        setenv("SKYPORT_DATA_DIR", mDir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SKYPORT_DATA_DIR");
        std::filesystem::remove_all(mDir);
    }
    // Replaces the whole file if it exists. The temporary stream closes at the end of the
    // statement, so the text is on disk before a build reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(mDir / "levels" / name) << text; }

    std::filesystem::path mDir;
};

TEST_F(BadLevelData, ABadLevelFileStopsStartUpWithOneLineNamingFileAndField) {
    // The speed of 0 is the value the message has to name; the finish line at 50 lies within the
    // track of 60.
    Write("level_02.json", R"({"Player": {"Position": [0, 0, 2], "Speed": 0}, "Track": {"Length": 60},
                              "FinishLine": {"Z": 50}})");
    Scene = std::make_unique<engine::Scene>("scnGame");
    // Built directly, because the test needs the result with its error text and not a running
    // game.
    const content::GameSceneResult built = content::BuildGameScene(*Scene);
    ASSERT_FALSE(built.Ok);
    EXPECT_NE(built.Error.find("level_02.json: Player.Speed:"), std::string::npos) << built.Error;
    EXPECT_EQ(built.Error.find('\n'), std::string::npos);
}

TEST_F(BadLevelData, AGapInTheLevelNumbersStopsStartUp) {
    // Leaves levels 1, 2 and 4, so the first missing number is 3. The rename throws if the shipped
    // data has no third level.
    std::filesystem::rename(mDir / "levels" / "level_03.json", mDir / "levels" / "level_04.json");
    Scene = std::make_unique<engine::Scene>("scnGame");
    const content::GameSceneResult built = content::BuildGameScene(*Scene);
    ASSERT_FALSE(built.Ok);
    EXPECT_NE(built.Error.find("level 3 is missing"), std::string::npos) << built.Error;
}

} // namespace
} // namespace scenario
