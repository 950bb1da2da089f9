#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/game/runner/milestones/MilestoneScene.h"

namespace game {
namespace {

using testing::MilestoneScene;

class MilestoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.PlayerStart = {0.0f, 0.0f, -50.0f}; // the runner stays clear of the platforms
        mGame.Start();
    }

    MilestoneScene mGame;
};

// The band table (0, 10), (10, 30), (30, 75), (75, 1000): the last band only supplies the
// floor 75, so the highest tier is 3 and its progress can pass 100 %.
TEST_F(MilestoneTest, TotalValuePicksTheTierAndDrawsTheBoards) {
    struct Case {
        int total;
        int tier;
        const char* progress;
        float bar;
        int throwCount;
    };
    const Case cases[] = {
        {0, 1, "%0", 0.0f, 1},
        {12, 2, "%10", 0.1f, 2},
        {20, 2, "%50", 0.5f, 2},
        {29, 2, "%95", 0.95f, 2},
        {75, 3, "%100", 0.0f, 3},   // exactly on the next floor: the bar shows empty
        {80, 3, "%111", 1.0f, 3},   // past the last floor: a full bar
        {5000, 3, "%11044", 1.0f, 3}, // beyond every band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Milestone& m = mGame.AddMilestone();
        m.UpgradeValue(c.total);
        EXPECT_EQ(m.TotalValue, c.total);
        EXPECT_EQ(m.Level, c.tier);
        EXPECT_EQ(m.ProgressGUI->Text, c.progress);
        EXPECT_NEAR(m.BarFillAmount(), c.bar, 1e-5f);
        EXPECT_EQ(m.CurrLevelGUI->Text, std::to_string(c.tier));
        EXPECT_EQ(m.NextLevelGUI->Text, std::to_string(c.tier + 1));
        EXPECT_EQ(m.LevelDescGUI->Text, mGame.Levels().MilestoneValues[static_cast<std::size_t>(c.tier - 1)].LevelDesc);
        EXPECT_EQ(m.GetThrowCount(), c.throwCount);
        EXPECT_FLOAT_EQ(m.CurrentThrowRate, mGame.Levels().MilestoneValues[static_cast<std::size_t>(c.tier - 1)].ThrowRate);
        EXPECT_EQ(m.TimerText->Text, "x" + std::to_string(c.throwCount));
        EXPECT_EQ(m.Crosshair->Image, mGame.Crosshairs[static_cast<std::size_t>(c.throwCount - 1)]);
        EXPECT_EQ(m.CrosshairBG->Image, m.Crosshair->Image);
        EXPECT_FLOAT_EQ(m.Crosshair->Size.x, 0.7f * static_cast<float>(c.throwCount));
    }
}

TEST_F(MilestoneTest, ValueAddsUpAcrossArrivalsAndTheFloorsFollowTheTier) {
    Milestone& m = mGame.AddMilestone();
    EXPECT_EQ(m.GetCurrrentFloorLimit(), 0);
    EXPECT_EQ(m.GetNextFloorLimit(), 10);
    m.UpgradeValue(6);
    m.UpgradeValue(6);
    EXPECT_EQ(m.Level, 2);
    EXPECT_EQ(m.GetCurrrentFloorLimit(), 10);
    EXPECT_EQ(m.GetNextFloorLimit(), 30);
    EXPECT_EQ(m.ProgressGUI->Text, "%10");
}

TEST_F(MilestoneTest, FourLuggageMakeASquareCrosshair) {
    mGame.Levels().MilestoneValues = {MilestoneScene::Band(0, 10, 1.0f, 4, "Four"), MilestoneScene::Band(10, 20, 1.0f, 1, "End")};
    Milestone& m = mGame.AddMilestone();
    EXPECT_EQ(m.Crosshair->Size, glm::vec2(1.4f, 1.0f));
    EXPECT_EQ(m.CrosshairBG->Size, glm::vec2(1.4f, 1.0f));
}

TEST_F(MilestoneTest, ATableOfOneBandIsReportedNotRead) {
    mGame.Levels().MilestoneValues = {MilestoneScene::Band(0, 10, 1.0f, 1, "Only")};
    engine::LogCapture errors;
    Milestone& m = mGame.AddMilestone();
    EXPECT_EQ(m.Level, 0);
    EXPECT_EQ(m.GetThrowCount(), 0);
    EXPECT_FALSE(errors.Errors().empty());
}

TEST_F(MilestoneTest, SetUpCountsTheFreeAreasAndResetsThePanel) {
    mGame.FreeAreas = 3;
    Milestone& m = mGame.AddMilestone();
    EXPECT_EQ(m.StackableAreaCount(), 3);
    EXPECT_FLOAT_EQ(m.MiniGameUIController->TotalAmount(), 3.0f);
    EXPECT_EQ(m.MiniGameUIController->GainString(), "$0");
    EXPECT_EQ(m.MiniGameUIController->PercentageString(), "0.0%");
}

// The platform shifts onto the grid 0.2721378 + k x 0.4542854 on arrival and back by the
// same amount on departure, taking the floor pieces before and after it along.
TEST_F(MilestoneTest, ArrivalShiftsOntoTheGridAndDepartureUndoesIt) {
    for (float z : {10.0f, 0.2721378f + 0.4542854f * 7.0f, -3.3f}) {
        SCOPED_TRACE(z);
        Milestone& m = mGame.AddMilestone(z);
        auto& before = mGame.Scene.CreateGameObject("Before").GetTransform();
        auto& after = mGame.Scene.CreateGameObject("After").GetTransform();
        before.SetPosition({0.0f, 0.0f, z - 6.0f});
        after.SetPosition({0.0f, 0.0f, z + 6.0f});
        m.PreviousPlatform = &before;
        m.NextPlatform = &after;

        m.Activate();
        const float shifted = m.GetTransform().Position().z;
        const float k = (shifted - Milestone::GridOrigin) / Milestone::GridPitch;
        EXPECT_NEAR(k, std::round(k), 1e-3f);
        EXPECT_GT(m.ZDif(), 0.0f);
        // The remainder keeps the sign of z, so behind the origin the shift can reach two pitches.
        EXPECT_LE(m.ZDif(), (z < 0.0f ? 2.0f : 1.0f) * Milestone::GridPitch + 1e-5f);
        EXPECT_NEAR(before.Position().z, z - 6.0f + m.ZDif(), 1e-4f);
        EXPECT_NEAR(after.Position().z, z + 6.0f + m.ZDif(), 1e-4f);
        EXPECT_TRUE(m.CrosshairHolder->ActiveSelf());
        EXPECT_FALSE(m.MilestoneCanvas->ActiveSelf());
        EXPECT_FALSE(m.Particle->ActiveSelf());

        m.Deactivate();
        EXPECT_NEAR(m.GetTransform().Position().z, z, 1e-4f);
        EXPECT_NEAR(before.Position().z, z - 6.0f, 1e-4f);
        EXPECT_NEAR(after.Position().z, z + 6.0f, 1e-4f);
        EXPECT_FALSE(m.CrosshairHolder->ActiveSelf());
    }
}

TEST_F(MilestoneTest, AMilestoneAtTenShiftsByAboutAQuarter) {
    Milestone& m = mGame.AddMilestone(10.0f);
    m.Activate();
    EXPECT_NEAR(m.ZDif(), 0.266f, 1e-3f);
    EXPECT_NEAR(m.GetTransform().Position().z, 10.266f, 1e-3f);
    Milestone& onGrid = mGame.AddMilestone(Milestone::GridOrigin + Milestone::GridPitch * 3.0f);
    onGrid.Activate();
    EXPECT_NEAR(onGrid.ZDif(), Milestone::GridPitch, 1e-4f); // a full pitch, never zero
}

// Placements count on the panel; each milestone hands its own counter to the reward
// manager when the character leaves it.
TEST_F(MilestoneTest, PlacedLuggageIsCountedAndHandedToTheRewardsOnDeparture) {
    Milestone& first = mGame.AddMilestone(0.0f);
    Milestone& second = mGame.AddMilestone(30.0f);
    for (int level : {1, 2, 2}) first.AddLuggage(mGame.SpawnLuggage(level, {0, 0, 0}));
    second.AddLuggage(mGame.SpawnLuggage(4, {0, 0, 30}));
    first.IncreaseCounter(1); // a piece on it evolved

    const MiniGameUIController& panel = *first.MiniGameUIController;
    EXPECT_EQ(panel.GainString(), "$3");
    EXPECT_EQ(panel.PercentageString(), "75.0%");
    EXPECT_EQ(panel.CounterString(), "6");
    EXPECT_EQ(first.RunnerLuggages.size(), 3u);
    EXPECT_EQ(mGame.Players().CurrentCollectedPassengerCount, 9);

    const int before = mGame.Rewards().PassengerCount;
    first.Activate();
    first.Deactivate();
    EXPECT_EQ(mGame.Rewards().PassengerCount, before + 6);
    second.Activate();
    second.Deactivate();
    EXPECT_EQ(mGame.Rewards().PassengerCount, before + 10);
}

TEST_F(MilestoneTest, DestroyingTheMilestoneReturnsItsLuggageToThePool) {
    Milestone& m = mGame.AddMilestone();
    RunnerLuggage& a = mGame.SpawnLuggage(1, {0, 0, 0});
    RunnerLuggage& b = mGame.SpawnLuggage(2, {0, 0, 0});
    m.AddLuggage(a);
    m.AddLuggage(b);
    mGame.Scene.DestroyImmediate(m.GetGameObject());
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), &mGame.Pool().GetTransform());
}

// Luggage riding the belt into the milestone's trigger is stacked on the least filled
// stack and raises the value; luggage that is not on the belt is ignored.
TEST_F(MilestoneTest, SlidingLuggageArrivingFromTheBeltIsStackedAndCounted) {
    Milestone& m = mGame.AddMilestone(0.0f);
    RunnerLuggage& riding = mGame.SpawnLuggage(3, {4.2f, 0.5f, -3.0f});
    RunnerLuggage& loose = mGame.SpawnLuggage(5, {4.2f, 0.5f, -3.0f});
    riding.isSliding = true;
    mGame.Frames(2);
    for (int i = 0; i < 60; ++i) {
        for (RunnerLuggage* l : {&riding, &loose}) {
            if (l->GetTransform().Parent() != &mGame.Pool().GetTransform()) continue;
            glm::vec3 p = l->GetTransform().Position();
            p.z += 0.1f;
            l->GetTransform().SetPosition(p);
        }
        mGame.Frames(1);
    }
    EXPECT_EQ(m.TotalValue, 3);
    EXPECT_FALSE(riding.BoxCollider()->Enabled());
    const auto& groups = m.LuggageGroups->LuggageGroupList;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Count(), 1);
    EXPECT_EQ(groups[1]->Count(), 0);
    EXPECT_EQ(riding.GetTransform().Parent(), &groups[0]->LuggageHolder->GetTransform());
}

// Each placeholder is replaced by a copy of a template standing where it stood, in the
// placeholders' order, taking over their platforms; the placeholders go.
TEST_F(MilestoneTest, PlaceholdersAreReplacedByInitialisedTemplates) {
    mGame.Levels().MilestonePrefabs = {MilestoneScene::MilestoneTemplate};
    auto& container = mGame.Scene.CreateGameObject("Milestones");
    auto& milestones = container.AddComponent<Milestones>();
    std::vector<Milestone*> placeholders;
    auto& platform = mGame.Scene.CreateGameObject("Platform").GetTransform();
    for (float z : {20.0f, 60.0f}) {
        auto& p = mGame.Scene.CreateGameObject("Placeholder", &container.GetTransform());
        p.GetTransform().SetPosition({0.0f, 0.0f, z});
        p.GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
        Milestone& placeholder = p.AddComponent<Milestone>();
        placeholder.NextPlatform = &platform;
        placeholders.push_back(&placeholder);
    }
    engine::Ref<Milestone> first(placeholders[0]);
    milestones.Initialize(mGame.Hub);

    ASSERT_EQ(milestones.MilestoneList.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        Milestone& m = *milestones.MilestoneList[i];
        EXPECT_NE(&m, placeholders[i]);
        EXPECT_EQ(m.GameManager(), &mGame.Hub);
        EXPECT_EQ(m.Level, 1); // initialised: the tier for a total of 0
        EXPECT_NEAR(m.GetTransform().Position().z, i == 0 ? 20.0f : 60.0f, 1e-4f);
        EXPECT_NEAR(m.GetTransform().EulerAngles().y, 10.0f, 1e-3f);
        EXPECT_EQ(m.NextPlatform.Get(), &platform);
    }
    mGame.Frames(1);
    EXPECT_FALSE(first);
}

} // namespace
} // namespace game
