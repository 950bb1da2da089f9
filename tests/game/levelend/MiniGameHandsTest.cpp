/*
 * Drives the hands that throw stacks of luggage onto a milestone, in a small scene stepped at 60
 * frames a second. Activating them on a milestone builds the first stack, starting to shoot runs a
 * cycle of throw and refill, and deactivating ends the cycle and clears what is still held. The
 * tests tell where a piece is by its parent transform, which is the milestone once it is thrown
 * and the pool once it is given back. Time matters throughout, so most frame counts are chosen to
 * fall between two events of the cycle.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/anim/AnimatorController.h"
#include "game/levelend/MiniGameHands.h"
#include "tests/game/runner/milestones/MilestoneScene.h"

namespace game {
namespace {

using testing::MilestoneScene;

// A milestone at z = 10 and the mini-game hands on their own object, with two hand
// animators that know the "Idle" and "Throw" triggers. Luggage power is level 2.
class MiniGameHandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.PlayerStart = {0.0f, 0.0f, -50.0f};
        mGame.Upgrades().IncrementalDataList.push_back(
            {"Luggage Power", IncrementalTypes::LuggagePower, 1, 10, 10, IncrementalUpdateType::Increase, 0.0f, 10.0f, {}});
        mGame.Upgrades().IncrementalDataList.push_back(
            {"Luggage Rate", IncrementalTypes::LuggageRate, 1, 60, 10, IncrementalUpdateType::Increase, 0.0f, 10.0f, {}});
        mGame.Start();
        // The level is set on the entry the upgrade manager hands out. Stacks built by a later
        // Activate take it, which the cycle test sees as Level 2 on each piece.
        Upgrade(IncrementalTypes::LuggagePower).Level = 2;
        mMilestone = &mGame.AddMilestone(10.0f);

        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddTrigger("Idle");
        controller->AddTrigger("Throw");
        auto& go = mGame.Scene.CreateGameObject("MiniGameHands");
        go.GetTransform().SetPosition({0.0f, 1.5f, 8.0f});
        mHands = &go.AddComponent<MiniGameHands>();
        mHands->LHAnimator = &mGame.Scene.CreateGameObject("LH", &go.GetTransform()).AddComponent<engine::Animator>();
        mHands->RHAnimator = &mGame.Scene.CreateGameObject("RH", &go.GetTransform()).AddComponent<engine::Animator>();
        mHands->LHAnimator->Controller = controller;
        mHands->RHAnimator->Controller = controller;
        mHands->LuggageSpawnPos = &mGame.Scene.CreateGameObject("Spawn", &go.GetTransform()).GetTransform();
        mHands->Initialize(mGame.Hub);
        // The hands start switched off; Activate has to switch the object on itself, which the
        // cycle test checks.
        go.SetActive(false);
    }

    IncrementalData& Upgrade(IncrementalTypes type) { return *mGame.Upgrades().GetIncrementalData(type); }
    // Layouts are stored at throw count minus one, so a count of 3 reads entry 2. The count must
    // be at least 1, because 0 would become a huge index in the cast.
    const TargetObjects& Layout(int throwCount) {
        return mMilestone->TargetPlace->TargetObjectsList[static_cast<std::size_t>(throwCount - 1)];
    }
    // Copies the pointers out, so a test can still follow these pieces after the hands have
    // dropped them from their own list.
    std::vector<RunnerLuggage*> Held() {
        std::vector<RunnerLuggage*> out;
        for (const auto& r : mHands->RunnerLuggages) out.push_back(r.Get());
        return out;
    }
    // The parent changes in the frame a piece is thrown, not when it lands, so this already holds
    // during the flight.
    bool OnPlatform(const RunnerLuggage* l) const { return l->GetTransform().Parent() == &mMilestone->GetTransform(); }

    MilestoneScene mGame;
    Milestone* mMilestone = nullptr;
    MiniGameHands* mHands = nullptr;
};

TEST_F(MiniGameHandsTest, TheIntervalShortensTwoPercentPerRateLevelAndSetsTheAnimatorSpeed) {
    struct Case {
        int total; // picks the tier: 0 -> rate 1.0, 12 -> 0.9, 40 -> 0.8
        int rateLevel;
        float interval;
    };
    // The interval is the tier's rate times 1 minus 0.02 for each level above the first. Rate 0.9
    // at level 6 gives 0.9 * 0.9 = 0.81, and 0.8 at level 26 gives 0.8 * 0.5 = 0.4. At level 60
    // the factor would be 1 - 1.18, which is below zero, so the lower bound applies.
    for (const Case& c : {Case{0, 1, 1.0f}, Case{0, 11, 0.8f}, Case{12, 6, 0.81f}, Case{40, 26, 0.4f},
             Case{0, 60, MiniGameHands::MinShootInterval}}) {
        SCOPED_TRACE(c.rateLevel);
        // A new milestone for each case keeps the total of one case from deciding the tier of the
        // next.
        Milestone& m = mGame.AddMilestone();
        m.UpgradeValue(c.total);
        Upgrade(IncrementalTypes::LuggageRate).Level = c.rateLevel;
        mHands->Activate(m);
        mHands->StartShoot();
        EXPECT_NEAR(mHands->ShootIntervalSeconds(), c.interval, 1e-5f);
        // The speed is the reciprocal of the interval: 0.8 s gives 1.25.
        EXPECT_NEAR(mHands->LHAnimator->Speed, 1.0f / c.interval, 1e-4f);
        EXPECT_NEAR(mHands->RHAnimator->Speed, 1.0f / c.interval, 1e-4f);
        EXPECT_TRUE(mHands->isShooting);
        mHands->Deactivate();
    }
}

// Throw count 3: each cycle throws the three held pieces to the three spots of layout
// entry 2, one per frame in order, plays a light haptic, and a new stack of three
// appears 0.1 s after the shot began.
TEST_F(MiniGameHandsTest, ACycleThrowsOnePiecePerFrameToTheSpotsInOrder) {
    mMilestone->UpgradeValue(30);
    ASSERT_EQ(mMilestone->GetThrowCount(), 3);
    mHands->Activate(*mMilestone);
    EXPECT_TRUE(mHands->GetGameObject().ActiveSelf());
    std::vector<RunnerLuggage*> first = Held();
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(first[i]->GetTransform().LocalPosition().y, 0.15f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(first[i]->Level, 2);
        EXPECT_TRUE(first[i]->BigLuggage->ActiveSelf());
    }

    mHands->StartShoot();
    // Cleared here so that the counts below cover this volley alone.
    mGame.Haptics.Clear();
    int frame = 0;
    // The limit of 30 frames, half a second, makes a throw that never comes fail the assertion
    // below instead of looping forever.
    while (!OnPlatform(first[0]) && frame < 30) {
        mGame.Frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 30);
    // The tolerance is one and a half frames, as the throw can only happen on a frame boundary.
    EXPECT_NEAR(static_cast<float>(frame) / 60.0f, MiniGameHands::ThrowDelay, 1.5f / 60.0f);
    EXPECT_FALSE(OnPlatform(first[1]));
    mGame.Frames(1);
    EXPECT_TRUE(OnPlatform(first[1]));
    EXPECT_FALSE(OnPlatform(first[2]));
    mGame.Frames(1);
    EXPECT_TRUE(OnPlatform(first[2]));
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 0);
    // The haptic comes one frame after the last piece and once for the whole volley, not once per
    // piece. The held list is empty by then too.
    mGame.Frames(1);
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 1);
    EXPECT_TRUE(mHands->RunnerLuggages.empty());

    mGame.Frames(6); // 0.1 s after the shot began
    std::vector<RunnerLuggage*> second = Held();
    ASSERT_EQ(second.size(), 3u);
    // The refill must not reuse pieces of the first volley, which are still in flight.
    for (RunnerLuggage* l : second) EXPECT_EQ(std::count(first.begin(), first.end(), l), 0);
    mGame.Frames(30); // the 0.35 s flights are over
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 spot = Layout(3).Targets[i]->Position();
        const glm::vec3 at = first[i]->GetTransform().Position();
        EXPECT_NEAR(at.x, spot.x, 1e-3f);
        EXPECT_NEAR(at.z, spot.z, 1e-3f);
    }
}

TEST_F(MiniGameHandsTest, WithoutPlacingTheStackGrowsEveryCycle) {
    // With placing off nothing leaves the hands, yet each cycle still adds its two pieces: 2 at
    // activation, then 4, then 6.
    mMilestone->TargetPlace->CanPlace = false;
    mMilestone->UpgradeValue(12); // two a volley, 0.9 s
    mHands->Activate(*mMilestone);
    mHands->StartShoot();
    mGame.Frames(60); // one full cycle and a bit
    EXPECT_EQ(mHands->RunnerLuggages.size(), 4u);
    mGame.Frames(54);
    EXPECT_EQ(mHands->RunnerLuggages.size(), 6u);
    for (const auto& l : mHands->RunnerLuggages) EXPECT_FALSE(OnPlatform(l.Get()));
}

TEST_F(MiniGameHandsTest, DeactivatingMidCycleReturnsTheHeldStackAndLeavesTheThrownOnes) {
    mMilestone->UpgradeValue(12);
    mHands->Activate(*mMilestone);
    std::vector<RunnerLuggage*> first = Held();
    mHands->StartShoot();
    mGame.Frames(20); // thrown at 0.2 s, new stack at 0.3 s
    std::vector<RunnerLuggage*> second = Held();
    ASSERT_EQ(second.size(), 2u);
    mHands->Deactivate();
    EXPECT_FALSE(mHands->GetGameObject().ActiveSelf());
    EXPECT_FALSE(mHands->isShooting);
    EXPECT_TRUE(mHands->RunnerLuggages.empty());
    for (RunnerLuggage* l : second) {
        EXPECT_FALSE(l->GetGameObject().ActiveSelf());
        EXPECT_EQ(l->GetTransform().Parent(), &mGame.Pool().GetTransform());
    }
    for (RunnerLuggage* l : first) EXPECT_TRUE(OnPlatform(l));
    // Two seconds are longer than two intervals of 0.9 s, so a cycle that was still running would
    // have refilled the list.
    mGame.Frames(120);
    EXPECT_TRUE(mHands->RunnerLuggages.empty()); // no cycle runs on
}

// The hands hold the throw count of the tier they were activated at; when the tier
// rises meanwhile the layout has more spots than pieces, and fewer pieces land.
TEST_F(MiniGameHandsTest, AShortStackThrowsWhatItHas) {
    mHands->Activate(*mMilestone); // tier 1: one piece
    mMilestone->UpgradeValue(80);  // tier 3: three spots
    engine::LogCapture log;
    mHands->StartShoot();
    std::vector<RunnerLuggage*> first = Held();
    ASSERT_EQ(first.size(), 1u);
    mGame.Frames(20);
    EXPECT_TRUE(OnPlatform(first[0]));
    EXPECT_EQ(Held().size(), 1u); // the next stack, still one piece
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MiniGameHandsTest, DeactivatingInTheMiddleOfAShotKeepsThePiecesAlreadyThrown) {
    mMilestone->UpgradeValue(30);
    mHands->Activate(*mMilestone);
    std::vector<RunnerLuggage*> first = Held();
    mHands->StartShoot();
    while (!OnPlatform(first[0])) mGame.Frames(1);
    // Thrown pieces stay in the held list until their shot is over, so Deactivate has to tell them
    // from the two not yet thrown and give back just those.
    mHands->Deactivate(); // two pieces still in the hands
    EXPECT_TRUE(first[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(OnPlatform(first[0]));
    EXPECT_FALSE(first[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(first[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mHands->RunnerLuggages.empty());
}

TEST_F(MiniGameHandsTest, AStackCreatedWhileAShotRunsIsKept) {
    mMilestone->UpgradeValue(30);
    mHands->Activate(*mMilestone);
    std::vector<RunnerLuggage*> first = Held();
    mHands->StartShoot();
    while (!OnPlatform(first[0])) mGame.Frames(1);
    mHands->CreateLuggages(); // a new stack while two pieces are still to go
    const std::vector<RunnerLuggage*> now = Held();
    // The list has six entries here: the three of the running shot, the thrown one included,
    // followed by the new stack. Skipping three leaves the new stack.
    std::vector<RunnerLuggage*> extra(now.begin() + 3, now.end());
    ASSERT_EQ(extra.size(), 3u);
    // Three frames throw the remaining two pieces and end the shot, but fall short of the 0.1 s
    // after which the shot adds its own refill. The end of the shot may therefore remove only its
    // own three entries.
    mGame.Frames(3);
    EXPECT_TRUE(OnPlatform(first[2]));
    EXPECT_EQ(Held(), extra);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(OnPlatform(extra[i]));
}

TEST_F(MiniGameHandsTest, TheAimPointTravelsWithTheCharacter) {
    Player& player = *mGame.CurrentPlayer();
    mHands->Activate(*mMilestone);
    mMilestone->AimPoint->SetPosition({0.5f, 0.0f, 14.0f});
    player.GetTransform().SetPosition({0.0f, 0.0f, 9.0f});
    // The offset is the aim point minus the player: 14 - 9 = 5 along z. Moving later adds it to
    // the player's new position, so z becomes 10 + 5 = 15 and x becomes -1 + 0.5 = -0.5.
    mHands->CalculateAimOffset();
    EXPECT_EQ(mHands->AimOffset, glm::vec3(0.5f, 0.0f, 5.0f));
    player.GetTransform().SetPosition({-1.0f, 0.0f, 10.0f});
    mHands->MoveAimOffset();
    EXPECT_EQ(mMilestone->AimPoint->Position(), glm::vec3(-0.5f, 0.0f, 15.0f));
}

TEST_F(MiniGameHandsTest, TheCrosshairFillsOverOneInterval) {
    mHands->Activate(*mMilestone);
    mHands->StartShoot();
    // 42 frames are 0.7 s. The tolerance of 0.02 is a little more than one frame of the 1 s
    // interval.
    mGame.Frames(42); // 0.2 s to the shot, then 0.5 s of the 1 s interval
    EXPECT_NEAR(mMilestone->CrosshairFill(), 0.5f, 0.02f);
}

} // namespace
} // namespace game
