/*
 * A runner scene with three level slots is taken through completion, failure and returns to the
 * menu, to see which layout gets built and what is stored and reported. The hub's calls drive it:
 * completing a level changes the record at once, while the next layout is built on the return to
 * the menu. Stored level numbers must be set before the game starts, as start-up already builds a
 * layout in runner mode. Later tests look at the order within a rebuild, and the last one runs the
 * character through a finish line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/runner/FinishLine.h"
#include "tests/game/runner/RunnerScene.h"

namespace game {
namespace {

using testing::RunnerScene;
using Kind = engine::MemoryAnalytics::Kind;

// Slots count from 0 and layout names from 1, so slot 2 has "Layout 3".
std::string LayoutName(int slot) { return "Layout " + std::to_string(slot + 1); }

// --- which slot a level number plays

struct ChoiceCase {
    const char* Name;
    int LevelNumber;      // stored in the record before start-up
    int SelectedLevel;    // stored slot for the levels after the designed ones
    int ExpectedSlot;
};

class LevelChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelChoiceTest, StartUpBuildsTheSlotOfTheLevelNumber) {
    const ChoiceCase& c = GetParam();
    // The scene is made in the test body, because the record has to be stored between building it
    // and starting it.
    RunnerScene game(3);
    game.StoreLevels(c.LevelNumber, c.SelectedLevel);
    game.Start();

    ASSERT_EQ(game.Record().LevelNumber, c.LevelNumber);
    EXPECT_EQ(game.Levels().ActivatedLevelNumber, c.ExpectedSlot);
    EXPECT_EQ(game.BuiltLayout(), LayoutName(c.ExpectedSlot));
    EXPECT_EQ(game.Levels().CurrentLevelNumber, c.LevelNumber);
    // All slots are checked, not just the expected one, so a slot left active next to it would be
    // caught.
    for (std::size_t i = 0; i < game.Levels().Levels.size(); ++i)
        EXPECT_EQ(game.Levels().Levels[i]->GetGameObject().ActiveSelf(), static_cast<int>(i) == c.ExpectedSlot)
            << "exactly one slot is active";
}

// Level n plays slot n - 1 up to the third, and the stored slot is then ignored: level 3 with slot
// 1 stored plays slot 2. From level 4 on the stored slot decides.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChoiceTest,
    ::testing::Values(ChoiceCase{"FirstLevelPlaysTheFirstSlot", 1, 0, 0},
        ChoiceCase{"LevelThreePlaysSlotTwo", 3, 0, 2}, ChoiceCase{"LastDesignedLevel", 3, 1, 2},
        // After the designed levels a restart replays the stored slot, never a new draw.
        ChoiceCase{"BeyondTheDesignedLevelsTheStoredSlot", 4, 1, 1},
        ChoiceCase{"FarBeyondTheStoredSlotAgain", 11, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

class LevelManagerTest : public ::testing::Test {
protected:
    RunnerScene mGame{3};
};

TEST_F(LevelManagerTest, CompletingTheLastDesignedLevelDrawsARandomSlotOnceThenReplaysIt) {
    mGame.StoreLevels(3);
    mGame.Start();
    ASSERT_EQ(mGame.Levels().ActivatedLevelNumber, 2);

    mGame.Hub.LevelCompleted();
    EXPECT_EQ(mGame.Record().LevelNumber, 4);
    EXPECT_TRUE(mGame.Levels().CurrentLevelPassed());
    EXPECT_EQ(mGame.Levels().CurrentLevelNumber, 3) << "the number changes at the next activation";
    EXPECT_EQ(mGame.BuiltLayout(), LayoutName(2)) << "the finished layout stays until the next one is built";

    // The seed is set, the draw is made here to learn the number, and the same seed is set again
    // so that the manager draws that number too. This holds as long as its draw is the first after
    // seeding and uses the same range, 0 up to but not including 3.
    engine::Random::Seed(7);
    const int expected = engine::Random::Range(0, 3);
    engine::Random::Seed(7);
    mGame.Hub.ResetToMainMenu();
    EXPECT_EQ(mGame.Levels().ActivatedLevelNumber, expected);
    EXPECT_EQ(mGame.Record().SelectedLevelNumber, expected) << "the drawn slot is stored";
    EXPECT_FALSE(mGame.Levels().CurrentLevelPassed());
    EXPECT_EQ(mGame.Levels().CurrentLevelNumber, 4);

    // No completion since: a second return to the menu builds the stored slot again,
    // whatever the random numbers would say now.
    mGame.Record().SelectedLevelNumber = (expected + 1) % 3;
    // The stored slot was moved to the next one, wrapping from 2 to 0. It is valid but differs
    // from the last one built, so a manager that kept its old slot would fail.
    mGame.Hub.ResetToMainMenu();
    EXPECT_EQ(mGame.Levels().ActivatedLevelNumber, (expected + 1) % 3);
}

TEST_F(LevelManagerTest, AFailureKeepsTheLevelAndForgetsAPendingPass) {
    mGame.StoreLevels(3);
    mGame.Start();
    mGame.Hub.LevelCompleted();
    // The completion has raised the number to 4 and left a pass waiting for the next activation.
    // The failure clears the pass but not the number, so the return to the menu has no reason to
    // draw.
    mGame.Hub.LevelFailed();
    EXPECT_FALSE(mGame.Levels().CurrentLevelPassed());
    mGame.Record().SelectedLevelNumber = 1;
    mGame.Hub.ResetToMainMenu();
    EXPECT_EQ(mGame.Levels().ActivatedLevelNumber, 1) << "the stored slot, not a new draw";
    EXPECT_EQ(mGame.Record().LevelNumber, 4) << "a failure does not change the level number";
}

TEST_F(LevelManagerTest, CompletionAndFailureReportTheLevelTheyEnded) {
    mGame.StoreLevels(2);
    mGame.Start();
    mGame.Hub.LevelFailed();
    mGame.Hub.ResetToMainMenu();
    mGame.Hub.LevelCompleted();
    mGame.Hub.ResetToMainMenu();

    using Report = engine::MemoryAnalytics::Report;
    // The completion is reported with level 2 although the record already says 3 by then; the new
    // number first appears in the start that follows.
    const std::vector<Report> expected = {{Kind::LevelStarted, {}, 2}, {Kind::LevelFailed, {}, 2},
        {Kind::LevelStarted, {}, 2}, {Kind::LevelCompleted, {}, 2}, {Kind::LevelStarted, {}, 3}};
    EXPECT_EQ(mGame.Analytics.Reports(), expected);
    ASSERT_TRUE(mGame.Settings.Committed().count("PlayerData"));
    // The record is stored as text, so the new number is looked for as a piece of that text.
    EXPECT_NE(std::get<std::string>(mGame.Settings.Committed().at("PlayerData")).find("\"LevelNumber\":3"),
        std::string::npos)
        << "the new level number is saved at once";
}

TEST_F(LevelManagerTest, IdleModeBuildsNothingAndKeepsTheLastRunnerLayout) {
    mGame.Players().CurrentGameMode = GameMode::Idle;
    mGame.Start();
    EXPECT_EQ(mGame.BuiltLayout(), "");
    EXPECT_EQ(mGame.Analytics.Count(Kind::LevelStarted), 0);
    EXPECT_EQ(mGame.Levels().ActivatedLevelNumber, 1) << "holds the level number until the first activation";
    mGame.Hub.ResetToMainMenu();
    EXPECT_EQ(mGame.BuiltLayout(), "");

    // The two calls belong together here: the mode is changed first, so that the return to the
    // menu finds runner mode and builds the first slot.
    mGame.Hub.GameModeChanged(GameMode::Runner);
    mGame.Hub.ResetToMainMenu(); // the HUD's exit-idle button
    ASSERT_EQ(mGame.BuiltLayout(), LayoutName(0));
    game::LevelPrefab* runnerLayout = mGame.Layout();

    mGame.Hub.GameModeChanged(GameMode::Idle);
    mGame.Hub.ResetToMainMenu();
    EXPECT_EQ(mGame.Layout(), runnerLayout) << "idle mode leaves the runner layout as it was";
    // One start in the whole test: the returns to the menu in idle mode neither build nor report.
    EXPECT_EQ(mGame.Analytics.Count(Kind::LevelStarted), 1);
}

TEST_F(LevelManagerTest, EveryActivationBuildsAFreshLayoutAndCharacter) {
    mGame.Start();
    // Refs are held because they turn empty when their object is destroyed. Comparing raw
    // addresses would prove nothing, as a new object may get the old address.
    engine::Ref<game::LevelPrefab> first = mGame.Layout();
    engine::Ref<game::Player> firstPlayer = mGame.CurrentPlayer();
    ASSERT_TRUE(first && firstPlayer);
    EXPECT_EQ(first->Player.Get(), firstPlayer.Get()) << "the layout's character is the current player";

    mGame.Hub.ResetToMainMenu();
    EXPECT_FALSE(first) << "the old layout is destroyed at once, not at the end of the frame";
    EXPECT_FALSE(firstPlayer);
    ASSERT_TRUE(mGame.CurrentPlayer());
    EXPECT_EQ(mGame.Layout()->Player.Get(), mGame.CurrentPlayer());
    EXPECT_EQ(mGame.Analytics.Count(Kind::LevelStarted), 2);
}

// A character that looks, while it is initialised, at what the level manager exposes.
class ProbingPlayer : public Player {
public:
    bool SawItsLayout = false;
    void Initialize(game::GameManager& gameManager) override {
        game::Level* level = gameManager.LevelManager->GetActivatedLevel();
        // The layout the level holds is compared with the one found above the character in the
        // scene. They match if the manager stores the new layout before it initialises the parts;
        // otherwise the level would show the old one or none.
        SawItsLayout = level && level->TempLevelPrefab.Get() == GetComponentInParent<game::LevelPrefab>();
        // The probe looks first and then lets the normal set-up run, so the character works as
        // usual afterwards.
        Player::Initialize(gameManager);
    }
};

TEST_F(LevelManagerTest, TheNewLayoutIsReachableWhileItsPartsInitialise) {
    mGame.Scene.RegisterTemplate("Probe", [](engine::Scene& s) -> engine::GameObject& {
        auto& root = s.CreateGameObject("Probe");
        auto& layout = root.AddComponent<game::LevelPrefab>();
        // The character is made a child of the layout's root, which is what lets it find the
        // layout among its parents.
        layout.Player = &s.CreateGameObject("Player", &root.GetTransform()).AddComponent<ProbingPlayer>();
        return root;
    });
    // The three ready-made slots are removed so that the probe becomes slot 0, the one level 1
    // plays.
    mGame.Levels().Levels.clear();
    mGame.AddSlot("Probe", true);
    mGame.Start();
    // The cast gives null if there is no character or one of another kind, and the check after it
    // covers both.
    auto* probe = dynamic_cast<ProbingPlayer*>(mGame.CurrentPlayer());
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->SawItsLayout);
}

TEST_F(LevelManagerTest, RunnerLuggageGoesBackToThePoolBeforeTheLayoutIsDestroyed) {
    mGame.Start();
    engine::Transform& layoutRoot = mGame.Layout()->GetTransform();
    // One piece sits inside the layout and would be destroyed with it; the other is at the root.
    // Both must be parked, but just the first shows that parking comes before the teardown.
    auto* stacked = mGame.Pool().SpawnItem<testing::Suitcase>(ObjectTypes::RunnerLuggage, {1, 0, 5}, &layoutRoot, true);
    auto* loose = mGame.Pool().SpawnItem<testing::Suitcase>(ObjectTypes::RunnerLuggage, {0, 0, 9}, nullptr, true);
    ASSERT_TRUE(stacked && loose);
    engine::Ref<testing::Suitcase> stackedRef = stacked;

    mGame.Hub.ResetToMainMenu();
    // This must hold before the pointer is used below, as it would dangle if the piece had gone
    // down with the layout.
    ASSERT_TRUE(stackedRef) << "luggage that sat in the old layout survives its teardown";
    EXPECT_EQ(stacked->DeSpawned, 1);
    EXPECT_EQ(loose->DeSpawned, 1);
    EXPECT_FALSE(stacked->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mGame.Pool().GetPoolController(RunnerScene::LuggageTemplate).IsParked(*stacked));

    auto* again = mGame.Pool().SpawnItem<testing::Suitcase>(ObjectTypes::RunnerLuggage, {}, nullptr, true);
    EXPECT_EQ(again, stacked) << "the parked piece is handed out again";
}

TEST_F(LevelManagerTest, AStoredSlotOutsideTheListBuildsNothingAndSaysSo) {
    // Level 5 is beyond the three designed ones, so the stored slot 7 is used, and the valid slots
    // are 0 to 2.
    mGame.StoreLevels(5, 7);
    engine::LogCapture log;
    mGame.Start();
    EXPECT_EQ(mGame.BuiltLayout(), "");
    EXPECT_EQ(mGame.Levels().GetActivatedLevel(), nullptr);
    EXPECT_EQ(mGame.Analytics.Count(Kind::LevelStarted), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("level slot 7"), std::string::npos) << log.Errors()[0];
}

TEST_F(LevelManagerTest, IsLastLevelPlayedOnceEveryDesignedLevelWasPlayed) {
    mGame.Start();
    for (int level : {1, 2, 3, 4, 9}) {
        mGame.Levels().CurrentLevelNumber = level;
        // Level 3 is the last designed one and is still being played while it is the current
        // number, so the answer turns true from 4 on.
        EXPECT_EQ(mGame.Levels().IsLastLevelPlayed(), level > 3) << "level " << level;
    }
}

// --- the finish line

TEST_F(LevelManagerTest, TheFinishLineCompletesTheLevelWhenTheRunnerReachesIt) {
    mGame.Start();
    int completed = 0;
    auto counted = mGame.Hub.OnLevelCompleted.Subscribe([&] { ++completed; });

    auto& lineObject = mGame.Scene.CreateGameObject("FinishLine", &mGame.Layout()->GetTransform());
    lineObject.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    auto& line = lineObject.AddComponent<FinishLine>();
    // The line is added after the layout was built and set up, so the test initialises it by hand.
    line.Initialize(mGame.Hub);
    auto& wall = lineObject.AddComponent<engine::BoxCollider>();
    wall.SetIsTrigger(true);
    // The wall is 0.2 deep and a runner at speed 5 moves about 0.083 per frame at 60 frames a
    // second, so it cannot step over the wall between two frames.
    wall.SetSize({4.0f, 3.0f, 0.2f});

    // Something that is not the runner crosses first.
    auto& cart = mGame.Scene.CreateGameObject("Cart");
    // The cart is placed right in the line, so the two triggers overlap and the line has to tell
    // by the other object that it is not the runner.
    cart.GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
    cart.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    mGame.Frames(2);
    EXPECT_EQ(completed, 0);

    mGame.Hub.StartGame();
    // The run goes on past the line, so a count of 1 also shows that the level is not completed a
    // second time.
    mGame.Frames(60); // 5 units at speed 5: through the line
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mGame.CurrentPlayer()->CurrentState(), CharacterStates::Win);
    EXPECT_EQ(mGame.Record().LevelNumber, 2);
}

} // namespace
} // namespace game
