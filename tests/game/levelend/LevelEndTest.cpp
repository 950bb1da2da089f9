#include <gtest/gtest.h>

#include "tests/game/levelend/LevelEndScene.h"

namespace game {
namespace {

using testing::LevelEndScene;

class LevelEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.PlayerStart = {0.0f, 0.0f, -50.0f}; // the runner stays clear of the stands
        mGame.Start();
    }

    static LevelEndStep& Step(const LevelEnd& end, std::size_t i) { return *end.Steps()[i]; }
    static LevelEndStand& Stand(const LevelEnd& end, std::size_t step, std::size_t stand = 0) {
        return *Step(end, step).Stands[stand];
    }

    LevelEndScene mGame;
};

TEST_F(LevelEndTest, StepsAreBuiltFromTheCostListWithRampLabelsAndLimits) {
    LevelEnd& end = mGame.AddLevelEnd({10, 20, 30}, 100.0f);
    ASSERT_EQ(end.Steps().size(), 4u); // three numbered steps and the finish piece
    const char* labels[] = {"x1.1", "x1.3", "x1.5"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        LevelEndStep& step = Step(end, i);
        EXPECT_EQ(step.Number, static_cast<int>(i));
        EXPECT_FLOAT_EQ(step.Multiplier, 1.1f + 0.2f * static_cast<float>(i));
        EXPECT_EQ(step.LevelEnd.Get(), &end);
        EXPECT_NEAR(step.GetTransform().Position().z, 100.0f + 1.2f * static_cast<float>(i), 1e-4f);
        for (const auto& label : step.Texts) EXPECT_EQ(label->Text, labels[i]);
        const glm::vec4 tint = end.StepColorGradient.Evaluate(static_cast<float>(i) / 5.0f);
        EXPECT_EQ(step.Ground->GetPropertyBlock().GetColor("_Color"), tint);
        for (const auto& stand : step.Stands) {
            EXPECT_EQ(stand->Limit, end.CostList[i]);
            EXPECT_EQ(stand->Parent.Get(), &step);
            EXPECT_EQ(stand->LimitText->Text, "0/" + std::to_string(end.CostList[i]));
            EXPECT_EQ(stand->GameManager(), &mGame.Hub);
        }
    }
    EXPECT_NEAR(end.FinishPiece()->GetTransform().Position().z, 100.0f + 1.2f * 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(end.Multiplier, 1.1f);
    EXPECT_EQ(end.LastPassedStepNumber(), 0);
}

TEST_F(LevelEndTest, AnEmptyCostListBuildsOnlyTheFinishPiece) {
    LevelEnd& end = mGame.AddLevelEnd({});
    ASSERT_EQ(end.Steps().size(), 1u);
    EXPECT_TRUE(end.Steps()[0]->FinishStep);
    EXPECT_NEAR(end.FinishPiece()->GetTransform().Position().z, 6.0f, 1e-4f);
}

TEST_F(LevelEndTest, MultiplierLabelsUseUpToSevenDigits) {
    for (auto [value, text] : {std::pair{1.1f, "x1.1"}, {1.5f, "x1.5"}, {2.0f, "x2"}, {1.1f + 0.2f * 7.0f, "x2.5"}})
        EXPECT_EQ(LevelEndStep::MultiplierText(value), text);
}

// Each fifth of the limit adds one luggage at the level of the ticket that reached it,
// never more than five; the stand sinks at the limit.
TEST_F(LevelEndTest, EveryFifthOfTheLimitAddsALuggage) {
    LevelEnd& end = mGame.AddLevelEnd({10});
    LevelEndStand& stand = Stand(end, 0);
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    for (int hit = 0; hit < 10; ++hit) {
        stand.InteractedWithBullet(1);
        EXPECT_EQ(LevelEndScene::StackedLuggage(stand), expected[hit]) << "after " << hit + 1 << " tickets";
    }
    EXPECT_EQ(stand.LimitText->Text, "10/10");
    EXPECT_TRUE(stand.IsDone());
    EXPECT_FALSE(stand.BoxCollider()->Enabled());
    mGame.Frames(20);
    EXPECT_NEAR(stand.GetTransform().LocalPosition().y, -10.0f, 1e-4f);
    for (const auto& l : stand.LuggageGroup->LuggageHolder->Luggages) EXPECT_EQ(l->Level, 1);
}

// A ticket that crosses several fifths adds the missing luggage at its own level and may
// overshoot the limit; beyond the stack's capacity hits still count but add nothing.
TEST_F(LevelEndTest, OvershootFillsTheMissingFifthsUnlessPastTheStackCapacity) {
    struct Case {
        int upperLimit;
        int luggageAfter;
    };
    for (const Case& c : {Case{20, 5}, Case{11, 4}}) {
        SCOPED_TRACE(c.upperLimit);
        mGame.UpperLuggageLimit = c.upperLimit;
        LevelEnd& end = mGame.AddLevelEnd({10});
        LevelEndStand& stand = Stand(end, 0);
        for (int i = 0; i < 9; ++i) stand.InteractedWithBullet(1);
        EXPECT_EQ(LevelEndScene::StackedLuggage(stand), 4);
        EXPECT_FALSE(stand.IsDone());
        stand.InteractedWithBullet(3);
        EXPECT_EQ(stand.LimitText->Text, "12/10");
        EXPECT_EQ(LevelEndScene::StackedLuggage(stand), c.luggageAfter);
        EXPECT_TRUE(stand.IsDone());
        if (c.luggageAfter == 5) {
            EXPECT_EQ(stand.LuggageGroup->LuggageHolder->Luggages.back()->Level, 3);
        }
    }
    // One big ticket from zero: all five at once, at its level.
    mGame.UpperLuggageLimit = 30;
    LevelEnd& end = mGame.AddLevelEnd({10});
    Stand(end, 0).InteractedWithBullet(25);
    EXPECT_EQ(LevelEndScene::StackedLuggage(Stand(end, 0)), 5);
    EXPECT_EQ(Stand(end, 0).LastActivatedLine(), 5);
}

TEST_F(LevelEndTest, TheBestMultiplierIsKeptWhenAnEarlierStepSinksLater) {
    LevelEnd& end = mGame.AddLevelEnd({2, 2, 2});
    Stand(end, 2).InteractedWithBullet(2);
    EXPECT_FLOAT_EQ(end.Multiplier, 1.5f);
    EXPECT_EQ(end.LastPassedStepNumber(), 2);
    Stand(end, 1).InteractedWithBullet(2);
    Stand(end, 0).InteractedWithBullet(2);
    EXPECT_FLOAT_EQ(end.Multiplier, 1.5f);
    EXPECT_EQ(end.LastPassedStepNumber(), 2);
}

TEST_F(LevelEndTest, EitherStandPassesItsStepAndTheSecondChangesNothing) {
    LevelEnd& end = mGame.AddLevelEnd({2, 2});
    Stand(end, 1, 1).InteractedWithBullet(2);
    EXPECT_FLOAT_EQ(end.Multiplier, 1.3f);
    EXPECT_EQ(end.LastPassedStepNumber(), 1);
    Stand(end, 1, 0).InteractedWithBullet(5);
    EXPECT_FLOAT_EQ(end.Multiplier, 1.3f);
    EXPECT_EQ(end.LastPassedStepNumber(), 1);
    EXPECT_TRUE(Stand(end, 1, 0).IsDone());
}

// The run ends at the first stand still standing: a sunk stand cannot complete the
// level, and the stand touched completes it once.
TEST_F(LevelEndTest, OnlyTheFirstStandingStandCompletesTheLevelOnce) {
    LevelEnd& end = mGame.AddLevelEnd({1, 5});
    int completed = 0;
    auto sub = mGame.Hub.OnLevelCompleted.Subscribe([&completed] { ++completed; });
    Stand(end, 0, 0).InteractedWithBullet(1);
    Stand(end, 0, 0).InteractedWithPlayer(); // sunk: nothing
    EXPECT_EQ(completed, 0);
    Stand(end, 1, 0).InteractedWithPlayer();
    Stand(end, 1, 0).InteractedWithPlayer();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Stand(end, 1, 0).BoxCollider()->Enabled());
    EXPECT_FLOAT_EQ(end.Multiplier, 1.1f); // step 0 equals the start value
    EXPECT_EQ(end.LastPassedStepNumber(), 0);
}

// The reward manager multiplies the passengers of the run by the level end's best
// multiplier when the level is completed.
TEST_F(LevelEndTest, CompletingTheLevelPaysThePassengersTimesTheBestMultiplier) {
    LevelEnd& end = mGame.AddLevelEnd({2, 2, 2, 4});
    mGame.Layout()->LevelEnd = &end;
    mGame.Rewards().PassengerCount = 12;
    Stand(end, 2).InteractedWithBullet(2); // x1.5
    Stand(end, 1).InteractedWithBullet(2); // x1.3, later: the best stays
    Stand(end, 3).InteractedWithPlayer();
    EXPECT_FLOAT_EQ(mGame.Rewards().Multiplier, 1.5f);
    EXPECT_EQ(mGame.Rewards().FinalPassengerCount, 18);
    EXPECT_EQ(mGame.Record().LevelNumber, 2);
}

TEST_F(LevelEndTest, ALayoutWithoutALevelEndPaysTheCountOnce) {
    mGame.Rewards().Multiplier = 2.5f; // left from an earlier level
    mGame.Rewards().PassengerCount = 7;
    mGame.Hub.LevelCompleted();
    EXPECT_FLOAT_EQ(mGame.Rewards().Multiplier, 1.0f);
    EXPECT_EQ(mGame.Rewards().FinalPassengerCount, 7);
}

TEST_F(LevelEndTest, TheCharacterRunningIntoAStandCompletesTheLevel) {
    LevelEnd& end = mGame.AddLevelEnd({50}, -45.0f);
    int completed = 0;
    auto sub = mGame.Hub.OnLevelCompleted.Subscribe([&completed] { ++completed; });
    mGame.Hub.StartGame();
    mGame.Frames(120);
    // The character touches both stands of the step in one physics step: one completion.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(end.IsCompleted());
    EXPECT_TRUE(Stand(end, 0, 0).IsDone() || Stand(end, 0, 1).IsDone());
}

TEST_F(LevelEndTest, ATicketIntoTheStandIsSwallowedByThePipeAndPooled) {
    LevelEnd& end = mGame.AddLevelEnd({50});
    LevelEndStand& stand = Stand(end, 0);
    auto* ticket = mGame.Pool().SpawnItem<Ticket>(ObjectTypes::Ticket, {0.0f, 1.0f, -2.0f}, nullptr, true);
    ASSERT_NE(ticket, nullptr);
    stand.BulletInteraction(*ticket);
    mGame.Frames(40);
    EXPECT_FALSE(ticket->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game
