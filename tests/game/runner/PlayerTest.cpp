/*
 * Checks the runner character inside a whole scene: gate values, states and their animator
 * triggers, the throwing loop, contacts and the hand-over to a milestone's mini game. The tests
 * act through the hub, the state machine or the character itself, let a number of fixed frames
 * pass and then read the character, its two animators and the hand. A frame is 1/60 of a second,
 * so distances and throws can be worked out from the frame count. Triggers on the body can be read
 * at once, but the hand's animator needs a frame to follow its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/runner/IInteractable.h"
#include "game/runner/Milestone.h"
#include "tests/game/runner/RunnerScene.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using testing::RunnerScene;

// One level slot, started but not yet running: the character stays in Idle until a test calls
// StartGame() or changes the state itself.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { mGame.Start(); }
    // Looked up again on each call and dereferenced without a check, so it needs a current player,
    // which Start() provides.
    Player& Runner() { return *mGame.CurrentPlayer(); }
    engine::Animator& Body() { return *Runner().CharacterAnimator(); }
    engine::Animator& Hand() { return *Runner().HandAnimator(); }

    RunnerScene mGame{1};
};

// --- throwing values

struct GateCase {
    std::vector<float> Gates; // values of the gates taken, in order
    float Expected;
};

// "NoGate", "Gates5And3", "GatesMinus15"
std::string GatesName(const ::testing::TestParamInfo<GateCase>& info) {
    std::string name;
    for (float gate : info.param.Gates) name += (name.empty() ? "Gates" : "And") + tests::NumberName(gate);
    return name.empty() ? "NoGate" : name;
}

class FireRateTest : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

// Each gate adds a tenth of its value to the base rate of 1.5, so 5 and 3 give 1.5 + 0.5 + 0.3 =
// 2.3. The animator parameter must match the field, because it sets the speed of the throwing
// loop.
TEST_P(FireRateTest, RateGatesAddATenthEachWithinZeroToEight) {
    for (float gate : GetParam().Gates) Runner().IncreaseInLevelFireRate(gate);
    EXPECT_FLOAT_EQ(Runner().FireRate, GetParam().Expected);
    EXPECT_FLOAT_EQ(Hand().GetFloat(Animations::FIRE_RATE), GetParam().Expected) << "the hand throws at that rate";
}

// The last case shows that the limits apply to the result and not to the running sum. Gates of -20
// and 25 give 1.5 - 2.0 + 2.5 = 2.0; cutting off at 0 after the first gate would give 2.5 instead.
INSTANTIATE_TEST_SUITE_P(Gates, FireRateTest,
    ::testing::Values(GateCase{{}, 1.5f}, GateCase{{5.0f, 3.0f}, 2.3f}, GateCase{{65.0f}, 8.0f},
        GateCase{{60.0f, 20.0f}, 8.0f}, GateCase{{-15.0f}, 0.0f}, GateCase{{-10.0f, -30.0f}, 0.0f},
        GateCase{{-20.0f, 25.0f}, 2.0f}),
    GatesName);

class FireRangeTest : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

// The same scheme with a base of 7 and a fifth of each gate: 10 gives 7 + 2 = 9.
TEST_P(FireRangeTest, RangeGatesAddAFifthEachWithinZeroToFifteen) {
    for (float gate : GetParam().Gates) Runner().IncreaseInLevelRange(gate);
    EXPECT_FLOAT_EQ(Runner().FireRange, GetParam().Expected);
}

// Again the sum is kept beyond the limits: -100 and 110 give 7 - 20 + 22 = 9, where a cut at 0
// after the first gate would end at the upper limit of 15.
INSTANTIATE_TEST_SUITE_P(Gates, FireRangeTest,
    ::testing::Values(GateCase{{}, 7.0f}, GateCase{{10.0f}, 9.0f}, GateCase{{40.0f}, 15.0f},
        GateCase{{30.0f, 30.0f}, 15.0f}, GateCase{{-35.0f}, 0.0f}, GateCase{{-50.0f}, 0.0f},
        GateCase{{-100.0f, 110.0f}, 9.0f}),
    GatesName);

TEST_F(PlayerTest, ANewCharacterStartsWithTheBaseValuesAndTheUpgradesPower) {
    EXPECT_FLOAT_EQ(Runner().FireRate, 1.5f);
    EXPECT_FLOAT_EQ(Runner().FireRange, 7.0f);
    EXPECT_EQ(Runner().TicketPower, 1);
    EXPECT_EQ(Runner().LeftHandTickets[0]->Level, 1);
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Idle);
    EXPECT_FALSE(Body().GetBool(StateMachines::IDLE)) << "the machine starts in Idle without entering it";
}

TEST_F(PlayerTest, BuyingTicketPowerShowsAtOnceOnTheLeftHandButNotOnTheTicketInTheRightHand) {
    mGame.Hub.StartGame();
    // At 1.5 cycles a second, 0.05 of a cycle passes in two frames. Six frames reach about 0.15,
    // well before the throw at 0.55, so the ticket is still in the hand.
    mGame.Frames(6); // the throwing loop takes a ticket into the hand at 0.05 of its cycle
    Ticket* inHand = Runner().RightHand->CurrentTicket();
    ASSERT_NE(inHand, nullptr);
    ASSERT_EQ(inHand->Level, 1);

    mGame.Upgrades().IncrementalPurchased(IncrementalTypes::TicketPower, 0);
    EXPECT_EQ(Runner().TicketPower, 2);
    EXPECT_EQ(Runner().LeftHandTickets[0]->Level, 2);
    EXPECT_EQ(Runner().LeftHandTickets[0]->LevelText->Text, "+2");
    EXPECT_EQ(inHand->Level, 1) << "the ticket in the right hand keeps its level until thrown";

    // 46 frames in all are about 1.15 cycles: past the throw at 0.55 and past the next ticket at
    // 1.05.
    mGame.Frames(40); // thrown, and the next one taken
    ASSERT_NE(Runner().RightHand->CurrentTicket(), nullptr);
    EXPECT_NE(Runner().RightHand->CurrentTicket(), inHand);
    EXPECT_EQ(Runner().RightHand->CurrentTicket()->Level, 2);
}

// --- states and movement

TEST_F(PlayerTest, RunningMovesForwardAtSpeedUntilTheLevelIsWon) {
    const glm::vec3 start = Runner().GetTransform().Position();
    mGame.Frames(30);
    EXPECT_EQ(Runner().GetTransform().Position(), start) << "an idle character stands";

    mGame.Hub.StartGame();
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Run);
    // 60 frames are one second, and the movement is along z only.
    mGame.Frames(60);
    const glm::vec3 after = Runner().GetTransform().Position();
    EXPECT_NEAR(after.z - start.z, 5.0f, 1e-3f) << "5 units per second";
    EXPECT_FLOAT_EQ(after.x, start.x);
    EXPECT_FLOAT_EQ(after.y, start.y);

    Runner().Speed = 2.0f;
    // Half a second at the new speed of 2 is one unit, so a changed speed counts from the next
    // frame on.
    mGame.Frames(30);
    EXPECT_NEAR(Runner().GetTransform().Position().z - after.z, 1.0f, 1e-3f);

    mGame.Hub.LevelCompleted();
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Win);
    const glm::vec3 won = Runner().GetTransform().Position();
    mGame.Frames(30);
    EXPECT_EQ(Runner().GetTransform().Position(), won);
}

TEST_F(PlayerTest, StartingInIdleModeLeavesTheCharacterStanding) {
    // The mode has to be set before StartGame(), which starts the run only when the mode allows
    // it.
    mGame.Players().CurrentGameMode = GameMode::Idle;
    mGame.Hub.StartGame();
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Idle);
}

// One state to enter, with the trigger it sets on the body and the state the hand ends up in. Only
// Run makes the hand throw; Die, Win and Fail put it in Idle.
struct StateCase {
    CharacterStates State;
    const char* BodyTrigger;
    const char* HandState; // the hand's animator state once it has followed its trigger
};

class StateTriggerTest : public PlayerTest, public ::testing::WithParamInterface<StateCase> {};

// The body is read before a frame runs, since its trigger is set during the change itself. The
// hand is read after one frame, because its animator moves to the new state when it updates.
TEST_P(StateTriggerTest, EnteringSetsTheTriggersAndLeavingResetsThem) {
    const StateCase& c = GetParam();
    Runner().PlayerStateMachine->ChangeStateTo(c.State);
    EXPECT_TRUE(Body().GetBool(c.BodyTrigger));
    mGame.Frames(1);
    EXPECT_EQ(Hand().CurrentStateName(), c.HandState);

    // It has to differ from the tested state: changing to the current state does nothing, so exit
    // would not run.
    const CharacterStates other = c.State == CharacterStates::Idle ? CharacterStates::Run : CharacterStates::Idle;
    Runner().PlayerStateMachine->ChangeStateTo(other);
    EXPECT_FALSE(Body().GetBool(c.BodyTrigger)) << "exit resets the trigger";
    EXPECT_EQ(Runner().PlayerStateMachine->PrevState(), Runner().PlayerStateMachine->GetState(c.State));
}

// Idle is not in the list because the machine starts there, and a change to it would not enter it.
// It has a test of its own below that comes from Run.
INSTANTIATE_TEST_SUITE_P(States, StateTriggerTest,
    ::testing::Values(StateCase{CharacterStates::Run, StateMachines::RUN, StateMachines::RUN},
        StateCase{CharacterStates::Die, StateMachines::DIE, StateMachines::IDLE},
        StateCase{CharacterStates::Win, StateMachines::WIN, StateMachines::IDLE},
        StateCase{CharacterStates::Fail, StateMachines::FAIL, StateMachines::IDLE}),
    [](const auto& info) { return tests::CaseName(info.param.BodyTrigger); });

// Goes through Run first, so that Idle is really entered and Run's exit can be seen to clear its
// trigger.
TEST_F(PlayerTest, IdleEnteredFromAnotherStateTriggersIdleOnBoth) {
    Runner().PlayerStateMachine->ChangeStateTo(CharacterStates::Run);
    mGame.Frames(1);
    Runner().Idle();
    EXPECT_TRUE(Body().GetBool(StateMachines::IDLE));
    EXPECT_FALSE(Body().GetBool(StateMachines::RUN));
    mGame.Frames(1);
    EXPECT_EQ(Hand().CurrentStateName(), StateMachines::IDLE);
}

TEST_F(PlayerTest, ChangingToTheCurrentStateDoesNotEnterItAgain) {
    mGame.Hub.StartGame();
    // Cleared by hand, so that a trigger found set afterwards can only come from entering Run
    // again.
    Body().ResetTrigger(StateMachines::RUN);
    Runner().PlayerStateMachine->ChangeStateTo(CharacterStates::Run);
    EXPECT_FALSE(Body().GetBool(StateMachines::RUN)) << "no trigger set again";
    Runner().PlayerStateMachine->ChangeStateTo(CharacterStates::Run, true);
    EXPECT_TRUE(Body().GetBool(StateMachines::RUN)) << "unless forced";
}

TEST_F(PlayerTest, AStateOutsideTheListIsRefusedWithAnError) {
    // Set up before the call, so that the error is caught. The refused change leaves the current
    // state as it was.
    engine::LogCapture log;
    Runner().PlayerStateMachine->ChangeStateTo(static_cast<CharacterStates>(6));
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Idle);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PlayerTest, WinningStopsTheSteering) {
    mGame.Hub.StartGame();
    mGame.Hub.LevelCompleted();
    EXPECT_FALSE(Runner().PlayerSwipeController->Enabled());
}

TEST_F(PlayerTest, FailingTheLevelMakesTheCharacterDie) {
    mGame.Hub.StartGame();
    // A failed level leads to Die, not to the state named Fail.
    mGame.Hub.LevelFailed();
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Die);
}

// --- the throwing loop

TEST_F(PlayerTest, TheHandThrowsOncePerCycleAtTheFireRate) {
    mGame.Hub.StartGame();
    // Two seconds are three cycles, with throws at 0.55, 1.55 and 2.55.
    mGame.Frames(120); // two seconds at 1.5 throws a second
    EXPECT_EQ(Runner().RightHand->TicketsThrown(), 3);

    // 1.5 + 15 / 10 = 3, so the next two seconds hold six cycles. Throws are counted as a
    // difference because the counter runs on.
    Runner().IncreaseInLevelFireRate(15.0f); // 3 a second
    const int before = Runner().RightHand->TicketsThrown();
    mGame.Frames(120);
    EXPECT_EQ(Runner().RightHand->TicketsThrown() - before, 6);

    mGame.Hub.LevelCompleted(); // the hand stops throwing
    const int won = Runner().RightHand->TicketsThrown();
    mGame.Frames(120);
    EXPECT_EQ(Runner().RightHand->TicketsThrown(), won);
}

// The level isn't started, so the throwing loop stays out of the way and the hand's methods can be
// called one by one.
TEST_F(PlayerTest, FireWithAnEmptyHandThrowsNothingAndSpawnKeepsTheTicketInHand) {
    RightHand& hand = *Runner().RightHand;
    hand.Fire();
    EXPECT_EQ(hand.TicketsThrown(), 0);
    hand.SpawnTicket();
    Ticket* first = hand.CurrentTicket();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), hand.TicketPos.Get());
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(0.0f));
    // A second spawn must not replace the held ticket, or the first would stay on the hand without
    // being thrown.
    hand.SpawnTicket();
    EXPECT_EQ(hand.CurrentTicket(), first) << "one ticket in the hand at a time";
    hand.Fire();
    EXPECT_EQ(hand.CurrentTicket(), nullptr);
    EXPECT_TRUE(first->CanFly);
    EXPECT_EQ(first->GetTransform().Parent(), &mGame.Pool().GetTransform()) << "it leaves the hand";
}

// --- contacts

class Sign : public CustomBehaviour, public IInteractable {
public:
    // Only contacts with the character are counted; the other calls of the interface do nothing.
    int PlayerContacts = 0;
    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithPlayer() override { ++PlayerContacts; }
    void InteractedWithBullet(int) override {}
    void BulletInteraction(Ticket&) override {}
};

TEST_F(PlayerTest, RunningIntoAnInteractableTellsItOnItsObjectOrAParent) {
    auto& sign = mGame.Scene.CreateGameObject("Sign");
    sign.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    auto& interactable = sign.AddComponent<Sign>();
    engine::GameObject& post = mGame.AddWall("Post", 3.0f);
    // The true keeps the post where it stands in the world, at z 3, when it becomes a child.
    post.GetTransform().SetParent(&sign.GetTransform(), true); // the collider sits on a child

    // With the hand's animator stopped its loop never reaches the event that takes a ticket.
    Hand().Speed = 0.0f; // no tickets: this collider is for the character only
    mGame.Hub.StartGame();
    // One second takes the character from z 0 to 5, right through the post, and still counts as
    // one contact.
    mGame.Frames(60);
    EXPECT_EQ(interactable.PlayerContacts, 1);
}

TEST_F(PlayerTest, AnInteractableTagWithoutAnInteractableIsReportedNotFollowed) {
    mGame.AddWall("Bare", 1.5f);
    engine::LogCapture log;
    mGame.Hub.StartGame();
    // 2.5 units, enough to pass the wall at 1.5. The error must name the object, so that the
    // faulty piece of a layout can be found.
    mGame.Frames(30);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Bare"), std::string::npos);
}

TEST_F(PlayerTest, AMilestoneTriggerFiresOnceAndTheLevelEndLineSpeedsUp) {
    // Carries the milestone tag but has no Milestone component, and the character keeps its speed
    // of 5 after passing it.
    engine::GameObject& milestone = mGame.AddWall("MilestoneEntry", 1.5f);
    milestone.Tag = TAGS::MILESTONE;
    engine::GameObject& levelEnd = mGame.AddWall("LevelEndLine", 3.0f);
    levelEnd.Tag = TAGS::LEVEL_END;

    mGame.Hub.StartGame();
    // 24 frames are 2 units: past the first wall, but short of the second one at 3.
    mGame.Frames(24);
    EXPECT_FALSE(milestone.GetComponent<engine::BoxCollider>()->Enabled()) << "disabled on first contact";
    EXPECT_FLOAT_EQ(Runner().Speed, 5.0f);
    mGame.Frames(24);
    EXPECT_FLOAT_EQ(Runner().Speed, Player::LevelEndSpeed);
}

// --- milestones

class MilestoneHandOverTest : public PlayerTest {
protected:
    // Puts a milestone on the track after the scene has started: its platform and entry at z 3,
    // its exit at z 7 and the character's starting spot 0.6 to the side and 2 units in.
    void SetUp() override {
        PlayerTest::SetUp();
        auto& platform = mGame.Scene.CreateGameObject("Milestone");
        platform.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        mMilestone = &platform.AddComponent<Milestone>();
        mEntry = &AddTrigger(platform, "Entry", 0.0f);
        mExit = &AddTrigger(platform, "Exit", 4.0f);
        auto& spot = mGame.Scene.CreateGameObject("PlayerStartPos", &platform.GetTransform());
        spot.GetTransform().SetLocalPosition({0.6f, 0.0f, 2.0f});
        mMilestone->PlayerStartPos = &spot.GetTransform();
    }
    // Runs even when a failed ASSERT leaves a test early, so stopped time does not carry over to
    // the next test.
    ~MilestoneHandOverTest() override { engine::Time::SetTimeScale(1.0f); }

    // The wall is placed in world coordinates and then attached without moving, so z is the
    // distance from the platform's start at 3.
    engine::GameObject& AddTrigger(engine::GameObject& platform, const char* name, float z) {
        engine::GameObject& wall = mGame.AddWall(name, 3.0f + z);
        wall.Tag = TAGS::MILESTONE;
        wall.GetTransform().SetParent(&platform.GetTransform(), true);
        return wall;
    }
    float SwipeSpeed() { return Runner().PlayerSwipeController->SwipeSpeed; }

    Milestone* mMilestone = nullptr;
    engine::GameObject* mEntry = nullptr;
    engine::GameObject* mExit = nullptr;
};

// Follows the hand-over step by step: contact, a glide of about half a second, the hands placed
// 0.1 s later and the forward speed 1 s after the glide. Speed and steering are both at 0 during
// the glide, so nothing else moves the character.
TEST_F(MilestoneHandOverTest, EnteringStopsGlidesToTheStartEvenWhenTimeStandsStillThenTheMiniGameStarts) {
    mGame.Hub.StartGame();
    int frames = 0;
    while (!Runner().isMiniGame && frames++ < 120) mGame.Frames(1);
    ASSERT_TRUE(Runner().isMiniGame);
    EXPECT_EQ(Runner().ActiveMilestone.Get(), mMilestone);
    EXPECT_FLOAT_EQ(Runner().Speed, 0.0f) << "it stops at once";
    EXPECT_FLOAT_EQ(SwipeSpeed(), 0.0f);
    EXPECT_FALSE(Runner().NormalHands->ActiveSelf());
    EXPECT_FALSE(mEntry->GetComponent<engine::BoxCollider>()->Enabled());
    // Read only now, because the milestone moves itself on entry and an earlier value would be out
    // of date.
    const glm::vec3 spot = mMilestone->PlayerStartPos->Position(); // after the milestone's own shift
    const float y = Runner().GetTransform().Position().y;

    engine::Time::SetTimeScale(0.0f); // game time stands still: the glide runs on unscaled time
    // Frames count in unscaled time here. The glide takes 30 of them, so 31 is just past its end
    // and still before the hands are placed at about 36.
    mGame.Frames(31);
    const glm::vec3 glided = Runner().GetTransform().Position();
    EXPECT_NEAR(glided.x, spot.x, 1e-3f);
    EXPECT_NEAR(glided.z, spot.z, 1e-3f);
    EXPECT_FLOAT_EQ(glided.y, y);
    EXPECT_FALSE(Runner().HandsPlacedToMiniGame);
    mGame.Frames(7); // 0.1 s after the glide
    EXPECT_TRUE(Runner().HandsPlacedToMiniGame);
    EXPECT_FLOAT_EQ(SwipeSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(Runner().Speed, 0.0f);
    // 92 frames since the entry, just past the 90 that the glide and the full second take
    // together.
    mGame.Frames(54); // 1 s after the glide
    EXPECT_FLOAT_EQ(Runner().Speed, Player::MiniGameSpeed);
    EXPECT_EQ(Runner().CurrentState(), CharacterStates::Run) << "the state stays Run throughout";
}

// The run goes on until the exit trigger ends the mini game, within at most twelve seconds so that
// a missed trigger fails instead of hanging.
TEST_F(MilestoneHandOverTest, LeavingRunsOnAtThreeAndThrowsAgain) {
    Runner().Speed = 8.0f;
    // Written straight to the field, so the rate has to be worked out again later: 1.5 + 5 / 10 =
    // 2.0.
    Runner().GateFireRate = 5.0f; // taken before the milestone
    mGame.Hub.StartGame();
    int frames = 0;
    while (!Runner().isMiniGame && frames++ < 120) mGame.Frames(1);
    ASSERT_TRUE(Runner().isMiniGame);
    while (Runner().isMiniGame && frames++ < 60 * 12) mGame.Frames(1);
    ASSERT_FALSE(Runner().isMiniGame) << "the exit trigger was reached";
    EXPECT_FLOAT_EQ(Runner().Speed, Player::AfterMilestoneSpeed) << "3, whatever the speed before";
    EXPECT_FLOAT_EQ(SwipeSpeed(), 0.5f);
    EXPECT_FALSE(Runner().HandsPlacedToMiniGame);
    EXPECT_TRUE(Runner().NormalHands->ActiveSelf());
    EXPECT_EQ(Runner().ActiveMilestone.Get(), mMilestone) << "kept after leaving";
    EXPECT_FLOAT_EQ(Runner().FireRate, 2.0f);
    EXPECT_FLOAT_EQ(Hand().GetFloat(Animations::FIRE_RATE), 2.0f);
    // The hand's animator needs this frame to follow its trigger back into the throwing loop.
    mGame.Frames(1);
    EXPECT_EQ(Hand().CurrentStateName(), StateMachines::RUN) << "throwing again";
}

TEST_F(MilestoneHandOverTest, OutsideRunnerModeTheTriggerIsSpentButNothingSwitches) {
    // Changed directly, since StartGame() would leave the character standing in Idle mode.
    Runner().PlayerStateMachine->ChangeStateTo(CharacterStates::Run);
    mGame.Players().CurrentGameMode = GameMode::Idle;
    // 3.75 units, which is past the entry at z 3.
    mGame.Frames(45); // through the entry at speed 5
    EXPECT_FALSE(mEntry->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(Runner().isMiniGame);
    EXPECT_FLOAT_EQ(Runner().Speed, 5.0f);
}

} // namespace
} // namespace game
