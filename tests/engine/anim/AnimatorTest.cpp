/*
 * Drives the Animator through whole scene frames and checks state changes, parameters, events and
 * the poses written to child objects. The fixture builds a small hierarchy, Thrower with Arm and
 * Hand below it, and gives most tests the same controller, in which Idle holds the hand at x = 0
 * and Run at x = 1, so the hand's position tells which state posed it. Time runs in fixed steps,
 * 60 frames to a second, so the expected counts and normalised times can be worked out by hand.
 * Tests that change a controller do so mostly before it is assigned to the animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/CaseName.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

// The time one RunFrames step advances, used to turn frame counts into normalised time for clips
// one second long.
constexpr float Frame = engine::Time::FixedDeltaTime;

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// A clip that holds `Arm/Hand` at local x = `x` (handy to see which state posed it).
std::shared_ptr<AnimationClip> HoldClip(const std::string& name, float x, float length = 1.0f, bool loop = true) {
    // Both keys have the same value, so the pose does not depend on the time within the clip.
    auto clip = MakeClip(name, length, loop);
    clip->AddPositionTrack("Arm/Hand").AddKey(0.0f, glm::vec3(x, 0, 0)).AddKey(length, glm::vec3(x, 0, 0));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is global, so whatever an earlier test left behind is cleared first. The fixed step
        // makes each frame equally long, whatever the real speed of the machine.
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        root = &scene.CreateGameObject("Thrower");
        arm = &scene.CreateGameObject("Arm", &root->GetTransform());
        hand = &scene.CreateGameObject("Hand", &arm->GetTransform());
        animator = &root->AddComponent<Animator>();
    }

    // The throwing hand: Idle <-> Run (the throwing loop, speed from "FireRate").
    std::shared_ptr<AnimatorController> ThrowingHand(float eventPoint = 0.5f) {
        // Tests reach into this controller by index: Transitions[0] is Idle to Run and States[1]
        // is Run. Adding something ahead of them would make those tests change the wrong entry.
        auto c = std::make_shared<AnimatorController>();
        c->Name = "Hand";
        c->AddTrigger("Idle").AddTrigger("Run").AddFloat("FireRate", 1.0f);
        c->AddState("Idle", HoldClip("HandIdle", 0.0f));
        auto throwClip = HoldClip("HandThrow", 1.0f);
        // The point is a fraction of the clip's length, not a time in seconds.
        throwClip->AddEvent(eventPoint, "Fire");
        // FireRate scales how fast Run plays, on top of the animator's own Speed.
        c->AddState("Run", throwClip).SpeedParameter = "FireRate";
        c->AddTransition("Idle", "Run").WhenTrigger("Run");
        c->AddTransition("Run", "Idle").WhenTrigger("Idle");
        return c;
    }

    float HandX() const { return hand->GetTransform().LocalPosition().x; }

    engine::Scene scene;
    // Plain pointers to objects that the scene owns. They dangle once a test destroys the object,
    // so such a test must not use them afterwards.
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    auto c = ThrowingHand();
    c->DefaultState = "Run";
    animator->Controller = c;
    // The state and the default parameters are there as soon as the controller is assigned, before
    // any frame has run.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->GetFloat("FireRate"), 1.0f);
    // GetBool also reads triggers, and tells whether one is still waiting to be used.
    EXPECT_FALSE(animator->GetBool("Run"));
    scene.RunFrames(1);
    EXPECT_FLOAT_EQ(HandX(), 1.0f);
}

struct CadenceCase {
    float FireRate;
    float AnimatorSpeed;
    int ExpectedFires; // over three seconds of frames, event at the middle of a 1 s clip
};

// Adds parameters to the common fixture, so the cadence cases use the same objects and controller
// as the plain tests.
class ThrowCadenceTest : public AnimatorTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(ThrowCadenceTest, EventFiresOncePerCycleAtItsPoint) {
    const CadenceCase c = GetParam();
    animator->Controller = ThrowingHand();
    animator->SetFloat("FireRate", c.FireRate);
    animator->Speed = c.AnimatorSpeed;
    animator->SetTrigger("Run");

    std::vector<float> firedAt; // normalised time of the state when the event arrived
    auto sub = animator->BindEvent("Fire", [&] { firedAt.push_back(animator->NormalizedTime()); });
    scene.RunFrames(180);

    EXPECT_EQ(animator->CurrentStateName(), "Run");
    ASSERT_EQ(static_cast<int>(firedAt.size()), c.ExpectedFires);
    // How far the normalised time moves in one frame, and so the furthest an event can be noticed
    // past its point.
    const float step = Frame * c.FireRate * c.AnimatorSpeed;
    for (std::size_t i = 0; i < firedAt.size(); ++i) {
        // Delivered in the update that passed point i + 0.5, not earlier, not later.
        EXPECT_GE(firedAt[i], static_cast<float>(i) + 0.5f) << i;
        EXPECT_LE(firedAt[i], static_cast<float>(i) + 0.5f + step + 1e-4f) << i;
    }
}

// The expected count is three seconds times rate times speed: 2.0 * 1.5 makes nine cycles and nine
// middles. A zero in either factor stops the clip, and no event is reached.
INSTANTIATE_TEST_SUITE_P(FireRateTimesSpeed, ThrowCadenceTest,
    ::testing::Values(CadenceCase{1.0f, 1.0f, 3}, CadenceCase{2.0f, 1.0f, 6}, CadenceCase{1.0f, 2.0f, 6},
        CadenceCase{2.0f, 1.5f, 9}, CadenceCase{0.0f, 1.0f, 0}, CadenceCase{1.5f, 0.0f, 0}),
    [](const auto& info) { return "Rate" + tests::NumberName(info.param.FireRate) + "Speed" + tests::NumberName(info.param.AnimatorSpeed); });

TEST_F(AnimatorTest, LongFramesFireEveryCrossingInOrder) {
    auto c = ThrowingHand(0.5f);
    // The state refers to its clip as const. The cast is valid because the clip was created
    // non-const by MakeClip.
    auto clip = std::const_pointer_cast<AnimationClip>(c->States[1].Clip);
    clip->AddEvent(0.0f, "SpawnTicket");
    animator->Controller = c;
    animator->Play("Run");
    // At 60 frames a second 141 / 60 = 2.35, so a single update has to deliver events from several
    // cycles, in order.
    animator->Speed = 141.0f; // 2.35 cycles per frame

    std::vector<std::string> fired;
    auto sub = animator->OnAnimationEvent.Subscribe([&](const std::string& name) { fired.push_back(name); });
    scene.RunFrames(4); // 9.4 cycles: ten starts, nine middles

    // Four frames cover 0 to 9.4: starts at 0 to 9 are ten and middles at 0.5 to 8.5 are nine, 19
    // in all. The start at 0 counts as well, although playback begins exactly there.
    ASSERT_EQ(fired.size(), 19u);
    for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], i % 2 == 0 ? "SpawnTicket" : "Fire") << i;
}

TEST_F(AnimatorTest, NamedBindingsAndTheGeneralEventBothHearAnEvent) {
    animator->Controller = ThrowingHand();
    animator->Play("Run");
    int bound = 0, general = 0, other = 0;
    auto fire = animator->BindEvent("Fire", [&] { ++bound; });
    auto spawn = animator->BindEvent("SpawnTicket", [&] { ++other; });
    auto all = animator->OnAnimationEvent.Subscribe([&](const std::string&) { ++general; });
    // One cycle of the clip, whose only event is "Fire"; "SpawnTicket" is not in it, so that
    // binding stays silent.
    scene.RunFrames(60);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(general, 1);
    EXPECT_EQ(other, 0);

    fire.Reset(); // the binding ends with its subscription
    scene.RunFrames(60);
    EXPECT_EQ(bound, 1);
    // The general subscription is separate and still hears the second cycle.
    EXPECT_EQ(general, 2);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
    animator->Controller = ThrowingHand();
    animator->SetTrigger("Idle"); // nothing leaves Idle on "Idle": it stays set
    scene.RunFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Idle"));

    animator->SetTrigger("Run");
    scene.RunFrames(1); // Idle -> Run uses "Run"
    // The old "Idle" trigger was already set, yet the state is Run after this frame: an update
    // takes one transition and does not chain into the next.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FALSE(animator->GetBool("Run"));
    scene.RunFrames(1); // Run -> Idle uses the old "Idle"
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Idle"));
    // Both triggers are used up now, so nothing may move the state again.
    scene.RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AResetTriggerDoesNotFireItsTransition) {
    animator->Controller = ThrowingHand();
    int fires = 0;
    auto sub = animator->BindEvent("Fire", [&] { ++fires; });
    animator->SetTrigger("Run");
    animator->ResetTrigger("Run");
    // Two seconds would be long enough for "Fire" to come twice if the withdrawn trigger had still
    // started Run.
    scene.RunFrames(120);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(fires, 0);
    EXPECT_FLOAT_EQ(HandX(), 0.0f);
}

struct ConditionCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the list of cases must not capture anything.
    void (*Set)(Animator&);
    const char* Expected;
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {
protected:
    void SetUp() override {
        // The base SetUp creates the animator that the controller is assigned to below, so it has
        // to run first.
        AnimatorTest::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Moving").AddFloat("Speed", 0.0f);
        c->AddState("Idle", HoldClip("Idle", 0.0f));
        c->AddState("Walk", HoldClip("Walk", 1.0f));
        c->AddState("Sprint", HoldClip("Sprint", 2.0f));
        // Chained conditions must all hold. Both speed comparisons are strict, so with Speed at
        // exactly 2 neither transition applies and the state stays Idle.
        c->AddTransition("Idle", "Walk").WhenBool("Moving", true).WhenLess("Speed", 2.0f);
        c->AddTransition("Idle", "Sprint").WhenBool("Moving", true).WhenGreater("Speed", 2.0f);
        c->AddTransition("Walk", "Idle").WhenBool("Moving", false);
        c->AddTransition("Sprint", "Idle").WhenBool("Moving", false);
        animator->Controller = c;
    }
};

TEST_P(ConditionTest, AllConditionsMustHold) {
    GetParam().Set(*animator);
    scene.RunFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(BoolAndFloat, ConditionTest,
    ::testing::Values(ConditionCase{"NothingSet", [](Animator&) {}, "Idle"},
        ConditionCase{"MovingSlow", [](Animator& a) { a.SetBool("Moving", true); a.SetFloat("Speed", 1.0f); }, "Walk"},
        ConditionCase{"MovingFast", [](Animator& a) { a.SetBool("Moving", true); a.SetFloat("Speed", 3.0f); }, "Sprint"},
        ConditionCase{"FastButStill", [](Animator& a) { a.SetFloat("Speed", 3.0f); }, "Idle"},
        ConditionCase{"ExactlyTwo", [](Animator& a) { a.SetBool("Moving", true); a.SetFloat("Speed", 2.0f); }, "Idle"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Borrows the parameterised fixture for its controller only. It is a TEST_F without a parameter,
// so it must not call GetParam.
TEST_F(ConditionTest, ABoolGoesBackWhenCleared) {
    animator->SetBool("Moving", true);
    scene.RunFrames(2);
    // Speed is still at its default of 0, which is below 2, so the way out of Idle leads to Walk.
    ASSERT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(HandX(), 1.0f);
    animator->SetBool("Moving", false);
    scene.RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(HandX(), 0.0f);
    EXPECT_FALSE(animator->GetBool("Moving"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
    auto c = ThrowingHand();
    c->AddTrigger("Die").AddBool("Dead");
    c->AddState("Dead", HoldClip("Dead", 5.0f));
    // The two transitions into Dead share a target: the loop below uses the trigger, the last part
    // of the test the bool.
    c->AddAnyStateTransition("Dead").WhenTrigger("Die");
    c->AddAnyStateTransition("Dead").WhenBool("Dead", true);
    animator->Controller = c;

    for (const char* from : {"Idle", "Run"}) {
        animator->Play(from);
        scene.RunFrames(2);
        animator->SetTrigger("Run"); // a state's own transition loses to the any-state one
        animator->SetTrigger("Die");
        scene.RunFrames(1);
        EXPECT_EQ(animator->CurrentStateName(), "Dead") << from;
        EXPECT_FLOAT_EQ(HandX(), 5.0f) << from;
        // "Die" won, so "Run" was not used up. Left set, it would carry over into the next round.
        animator->ResetTrigger("Run");
    }

    // A bool that stays true does not restart the state it leads to every frame.
    animator->SetBool("Dead", true);
    scene.RunFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
    // One frame from the end of the loop, in which Dead was entered and already advanced, plus the
    // 30 here. Restarting each frame would keep the time near a single Frame.
    EXPECT_NEAR(animator->NormalizedTime(), 31 * Frame, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeLeavesAOneShotClipWhenItEnds) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Throw");
    c->AddState("Idle", HoldClip("Idle", 0.0f));
    auto throwClip = HoldClip("Throw", 1.0f, 0.5f, false);
    // "End" sits exactly where the exit time is, so it must be delivered before the transition
    // leaves the clip.
    throwClip->AddEvent(0.0f, "Begin").AddEvent(1.0f, "End");
    c->AddState("Throw", throwClip);
    c->AddTransition("Idle", "Throw").WhenTrigger("Throw");
    // No parameter is involved: passing normalised time 1.0, here half a second, is enough to
    // leave.
    c->AddTransition("Throw", "Idle").AtExitTime(1.0f);
    animator->Controller = c;
    std::vector<std::string> fired;
    auto sub = animator->OnAnimationEvent.Subscribe([&](const std::string& name) { fired.push_back(name); });
    animator->SetTrigger("Throw");
    scene.RunFrames(25); // 0.42 s of a 0.5 s clip
    EXPECT_EQ(animator->CurrentStateName(), "Throw");
    EXPECT_EQ(fired, std::vector<std::string>{"Begin"});
    // 35 frames in total are about 0.58 s, past the end of the clip.
    scene.RunFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin", "End"}));
}

TEST_F(AnimatorTest, AOneShotClipFiresItsEventsOnceWhileHeldAtTheEnd) {
    auto c = std::make_shared<AnimatorController>();
    auto clip = HoldClip("Wave", 1.0f, 0.5f, false);
    clip->AddEvent(0.5f, "Mid").AddEvent(1.0f, "End");
    c->AddState("Wave", clip);
    animator->Controller = c;
    int mid = 0, end = 0;
    auto a = animator->BindEvent("Mid", [&] { ++mid; });
    auto b = animator->BindEvent("End", [&] { ++end; });
    // Four seconds are eight lengths of this clip, so a looping one would fire each event eight
    // times.
    scene.RunFrames(240);
    EXPECT_EQ(mid, 1);
    EXPECT_EQ(end, 1);
}

TEST_F(AnimatorTest, PlayingBackwardsFiresEventsOnTheWayDown) {
    auto c = ThrowingHand(0.25f);
    animator->Controller = c;
    // The second argument is the normalised time to start from; the end leaves a full cycle to
    // play downwards.
    animator->Play("Run", 1.0f);
    animator->Speed = -1.0f;
    std::vector<float> firedAt;
    auto sub = animator->BindEvent("Fire", [&] { firedAt.push_back(animator->NormalizedTime()); });
    // Below zero the clip repeats as it does above one, so the event at 0.25 comes again at 0.25 -
    // 1 = -0.75.
    scene.RunFrames(120); // from 1 down to -1: passes 0.25 and -0.75
    ASSERT_EQ(firedAt.size(), 2u);
    // Backwards, an event is delivered once the time has come down to its point or below, the
    // mirror of the forward case.
    EXPECT_LE(firedAt[0], 0.25f);
    EXPECT_GT(firedAt[0], 0.25f - 2 * Frame);
    EXPECT_LE(firedAt[1], -0.75f);
}

TEST_F(AnimatorTest, PosesFollowTheClipAndLoop) {
    auto clip = MakeClip("Bob", 1.0f, true);
    clip->AddPositionTrack("Arm/Hand").AddKey(0.0f, {0, 0, 0}).AddKey(1.0f, {0, 2, 0});
    // An empty path means the animator's own object, while "Arm/Hand" is looked up below it.
    clip->AddScaleTrack("").AddKey(0.0f, {1, 1, 1}).AddKey(1.0f, {3, 3, 3});
    clip->AddRotationTrack("Arm").AddEulerKey(0.0f, {0, 0, 0}).AddEulerKey(1.0f, {0, 90, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Bob", clip);
    animator->Controller = c;

    scene.RunFrames(30); // half a cycle
    // At 0.5 each track is halfway: y from 0 to 2 gives 1, the scale from 1 to 3 gives 2 and the
    // turn to 90 degrees gives 45.
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->GetTransform().LocalRotation())), 45.0f, 0.05f);

    scene.RunFrames(45); // 1.25 cycles: wrapped to a quarter
    // 75 frames are 1.25 cycles. The looping clip is sampled at 0.25, so y is 2 * 0.25 = 0.5.
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ANonLoopingClipHoldsItsLastPose) {
    auto clip = MakeClip("Raise", 0.5f, false);
    clip->AddPositionTrack("Arm/Hand").AddKey(0.0f, {0, 0, 0}).AddKey(0.5f, {0, 4, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Raise", clip);
    animator->Controller = c;
    scene.RunFrames(120);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalPosition().y, 4.0f);
    // Only the pose stops at the last key. The normalised time runs on past 1, so it can tell that
    // a one-shot clip has ended.
    EXPECT_GT(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsThenSettles) {
    auto c = ThrowingHand();
    // Transitions[0] is Idle to Run; the fade lasts 0.5 s, which is 30 frames.
    c->Transitions[0].CrossFade(0.5f);
    animator->Controller = c;
    scene.RunFrames(1);
    animator->SetTrigger("Run");
    scene.RunFrames(15);
    EXPECT_TRUE(animator->IsInTransition());
    // During the fade the target already counts as the current state.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // 15 of the 30 frames have passed. The tolerance allows for the fade being a frame ahead or
    // behind, about 0.033.
    EXPECT_NEAR(HandX(), 0.5f, 0.05f); // halfway from Idle's 0 to Run's 1
    scene.RunFrames(20);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(HandX(), 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOncePerName) {
    animator->Controller = ThrowingHand();
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Jump");
        animator->SetFloat("Jump", 2.0f);
        EXPECT_FALSE(animator->GetBool("Jump"));
        scene.RunFrames(1);
    }
    // Nine calls with the same unknown name, through three different methods, make one error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"Jump\""), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("Thrower"), std::string::npos);

    animator->SetBool("FireRate", true); // a float used as a bool
    animator->SetBool("FireRate", true);
    animator->Play("Dance");
    animator->Play("Dance");
    // The misused "FireRate" and the unknown state "Dance" add one error each, however often they
    // are repeated.
    EXPECT_EQ(log.Errors().size(), 3u);
    // The rejected calls changed neither the parameter nor the state.
    EXPECT_FLOAT_EQ(animator->GetFloat("FireRate"), 1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BadControllerDataIsReportedAndTheRestStillWorks) {
    auto c = ThrowingHand();
    // Placed ahead of the good Idle to Run transition and with the same trigger, so the animator
    // has to pass over it to reach the working one.
    c->Transitions.insert(c->Transitions.begin(), {engine::AnimatorTransition{}.WhenTrigger("Run")});
    c->Transitions.front().From = "Idle";
    c->Transitions.front().To = "Nowhere";
    c->AddTransition("Idle", "Run").WhenBool("Run", true); // "Run" is a trigger
    c->AddTransition("Idle", "Run");                       // nothing ever decides it
    // Appended last, so States[1] below is still Run. The null clip is not among the five errors
    // counted.
    c->AddState("Odd", nullptr).SpeedParameter = "Missing";
    auto clip = std::const_pointer_cast<AnimationClip>(c->States[1].Clip);
    clip->AddPositionTrack("Arm/Elbow").AddKey(0.0f, {9, 9, 9});

    engine::LogCapture log;
    animator->Controller = c;
    scene.RunFrames(5);
    // Three transitions, the speed parameter and the missing "Arm/Elbow".
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_TRUE(log.Contains("Arm/Elbow"));
    // None of the faulty transitions may fire, not even the one without a condition.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetTrigger("Run");
    scene.RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(HandX(), 1.0f);
    EXPECT_EQ(log.Errors().size(), 5u); // nothing more while it plays
}

TEST_F(AnimatorTest, AnAnimatedChildMayBeDestroyed) {
    animator->Controller = ThrowingHand();
    animator->Play("Run");
    scene.RunFrames(2);
    scene.DestroyImmediate(*hand);
    // The object is gone; clearing the pointer keeps HandX from being used on it by mistake.
    hand = nullptr;
    scene.RunFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // Playback goes on without the hand: 2 frames before it was destroyed and 30 after.
    EXPECT_NEAR(animator->NormalizedTime(), 32 * Frame, 1e-4f);
}

TEST_F(AnimatorTest, AnInactiveObjectDoesNotAnimate) {
    animator->Controller = ThrowingHand();
    animator->Play("Run");
    int fires = 0;
    auto sub = animator->BindEvent("Fire", [&] { ++fires; });
    root->SetActive(false);
    scene.RunFrames(90);
    EXPECT_EQ(fires, 0);
    // Play set the state, but no time passes for an inactive object.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    root->SetActive(true); // state and parameters are kept
    // 30 frames end right on the event's point at 0.5, where rounding could decide; one more puts
    // it clearly behind.
    scene.RunFrames(31);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_EQ(fires, 1);
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatedObject) {
    auto c = ThrowingHand();
    // A second "Fire" at the same point, so two deliveries are due in one update and the first
    // handler call destroys the animator between them.
    std::const_pointer_cast<AnimationClip>(c->States[1].Clip)->AddEvent(0.5f, "Fire");
    animator->Controller = c;
    animator->Play("Run");
    int calls = 0;
    // Turns false when the animator is destroyed, while the fixture's plain pointers would dangle.
    engine::Ref<Animator> ref(animator);
    auto sub = animator->OnAnimationEvent.Subscribe([&](const std::string&) {
        ++calls;
        scene.DestroyImmediate(*root);
    });
    scene.RunFrames(40);
    EXPECT_EQ(calls, 1); // the second "Fire" of that update is not delivered to a dead animator
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, AnAnimatorPreparedWhileAsleepPlaysAsOneThatWasNot) {
    // A pool's copy is built asleep while the game loads and prepared there; when it wakes it
    // must play exactly as a copy made at that moment.
    auto controller = [&] {
        auto c = ThrowingHand(0.5f);
        auto clip = std::const_pointer_cast<AnimationClip>(c->States[1].Clip);
        clip->AddEvent(0.0f, "SpawnTicket");
        clip->AddPositionTrack("Arm/Elbow").AddKey(0.0f, {9, 9, 9});
        return c;
    };
    // Each animator gets a controller and clips of its own, so nothing prepared for the first can
    // help the twin.
    animator->Controller = controller();
    root->SetActive(false);

    engine::LogCapture log;
    // Called while the object is inactive, and has to reach it all the same.
    Animator::Prepare(scene);
    // The missing elbow is found while preparing, asleep, not at the first update.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("Arm/Elbow"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    GameObject& twinRoot = scene.CreateGameObject("Twin");
    GameObject& twinArm = scene.CreateGameObject("Arm", &twinRoot.GetTransform());
    GameObject& twinHand = scene.CreateGameObject("Hand", &twinArm.GetTransform());
    Animator& twin = twinRoot.AddComponent<Animator>();
    // Assigned after Prepare has run, so the twin does its setup in the ordinary way once frames
    // run.
    twin.Controller = controller();
    root->SetActive(true);

    std::vector<std::string> prepared, unprepared;
    auto a = animator->OnAnimationEvent.Subscribe([&](const std::string& n) { prepared.push_back(n); });
    auto b = twin.OnAnimationEvent.Subscribe([&](const std::string& n) { unprepared.push_back(n); });
    // From here both get the same input in the same frames, so any difference comes from the
    // preparation.
    animator->SetTrigger("Run");
    twin.SetTrigger("Run");
    animator->SetFloat("FireRate", 3.0f);
    twin.SetFloat("FireRate", 3.0f);
    // 185 frames at three times the speed are 185 * 3 / 60 = 9.25 cycles. Comparing after each
    // frame shows the first one that differs.
    for (int frame = 0; frame < 185; ++frame) {
        scene.RunFrames(1);
        ASSERT_FLOAT_EQ(HandX(), twinHand.GetTransform().LocalPosition().x) << frame;
        ASSERT_FLOAT_EQ(animator->NormalizedTime(), twin.NormalizedTime()) << frame;
    }
    EXPECT_EQ(prepared, unprepared);
    EXPECT_EQ(prepared.size(), 19u); // 9.25 cycles: ten starts, nine middles
    EXPECT_EQ(log.Errors().size(), 2u); // the twin's elbow, once; the prepared one not again
}

TEST_F(AnimatorTest, AnotherControllerStartsAfresh) {
    animator->Controller = ThrowingHand();
    animator->SetFloat("FireRate", 4.0f);
    animator->Play("Run");
    scene.RunFrames(10);
    // A controller of the same shape but a new object. The state, the parameters and the time are
    // all reset on assignment, before another frame runs.
    animator->Controller = ThrowingHand();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("FireRate"), 1.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

} // namespace
