#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIText.h"
#include "game/core/CountdownController.h"
#include "game/core/GameManager.h"
#include "game/core/GameMechanic.h"
#include "game/core/GameOptions.h"
#include "game/core/TapOnTime.h"
#include "tests/CaseName.h"

namespace game {
namespace {

// A mechanic that writes its set-up calls to a journal.
class JournalMechanic : public GameMechanic {
public:
    std::vector<std::string>* Journal = nullptr;
    void Initialize(game::GameOptions& options) override {
        // Written before the base call, so whatever the base class goes on to call appears after
        // this entry.
        Journal->push_back(GetGameObject().Name() + " initialised");
        GameMechanic::Initialize(options);
    }
    void InitializeCustomOptions() override {
        Journal->push_back(GetGameObject().Name() + " custom options");
        GameMechanic::InitializeCustomOptions();
    }
    void Deactivate() override { Journal->push_back(GetGameObject().Name() + " deactivated"); }
};

class GameOptionsTest : public ::testing::Test {
protected:
    GameOptionsTest() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        // The order matters: a mechanic's place in this list is the number of its GameMechanics
        // value, which the choice test uses as an index.
        for (const char* name : {"Swipe", "Tap", "TapOnTime"}) {
            auto& m = mScene.CreateGameObject(name).AddComponent<JournalMechanic>();
            m.Journal = &mJournal;
            mOptions.Mechanics.push_back(&m);
        }
        mHub.GameOptions = &mOptions;
        auto& countdownObject = mScene.CreateGameObject("Countdown");
        mCountdown = &countdownObject.AddComponent<CountdownController>();
        auto& labelObject = mScene.CreateGameObject("CountdownText");
        mLabel = &labelObject.AddComponent<engine::UIText>();
        // Hidden at first, so that a test can tell whether the countdown showed it.
        labelObject.SetActive(false);
        mCountdown->CountdownText = mLabel;
        mCountdown->FinishText = "GO!";
        mOptions.CountdownController = mCountdown;
        mFinished = mHub.OnCountdownFinished.Subscribe([this] { ++mFinishedCount; });
    }
    // The time scale is global and one test raises it, so it is put back for the tests that
    // follow.
    ~GameOptionsTest() override { engine::Time::SetTimeScale(1.0f); }

    engine::Scene mScene;
    GameManager& mHub = mScene.CreateGameObject("GameManager").AddComponent<GameManager>();
    GameOptions& mOptions = mScene.CreateGameObject("GameOptions").AddComponent<GameOptions>();
    CountdownController* mCountdown = nullptr;
    engine::UIText* mLabel = nullptr;
    std::vector<std::string> mJournal;
    int mFinishedCount = 0;
    // Declared last and therefore destroyed first, so the handler is gone before the counter it
    // raises and before the hub's scene.
    engine::Subscription mFinished;
};

struct MechanicCase {
    GameMechanics Mechanic;
    std::vector<std::string> Expected;
    bool CanUseTap;
};

class MechanicChoiceTest : public GameOptionsTest, public ::testing::WithParamInterface<MechanicCase> {};

TEST_P(MechanicChoiceTest, EveryMechanicIsDeactivatedThenOnlyTheChosenOneSetUp) {
    mOptions.GameMechanic = GetParam().Mechanic;
    mHub.Startup();
    EXPECT_EQ(mJournal, GetParam().Expected);
    EXPECT_EQ(mOptions.CanUseTap(), GetParam().CanUseTap);
    // Other sets up none of the listed mechanics, so there is no entry to look up for it.
    if (GetParam().Mechanic != GameMechanics::Other) {
        auto* chosen = mOptions.Mechanics[static_cast<std::size_t>(GetParam().Mechanic)].Get();
        EXPECT_EQ(chosen->GameOptions.Get(), &mOptions);
        EXPECT_EQ(chosen->GameManager(), &mHub) << "the hub comes from the options";
    }
}

const std::vector<std::string> AllDeactivated = {"Swipe deactivated", "Tap deactivated", "TapOnTime deactivated"};
// Works on a copy, which leaves the shared list unchanged for the other cases.
std::vector<std::string> Then(std::vector<std::string> more) {
    std::vector<std::string> all = AllDeactivated;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The chosen mechanic is put away twice: once with the rest and once at the end of its own set-up.
// For Swipe that makes six entries, the three common ones and then its own three. Tap is the one
// choice that allows tapping.
INSTANTIATE_TEST_SUITE_P(Mechanics, MechanicChoiceTest,
    ::testing::Values(
        MechanicCase{GameMechanics::Swipe, Then({"Swipe initialised", "Swipe custom options", "Swipe deactivated"}), false},
        MechanicCase{GameMechanics::Tap, Then({"Tap initialised", "Tap custom options", "Tap deactivated"}), true},
        MechanicCase{GameMechanics::TapOnTime,
            Then({"TapOnTime initialised", "TapOnTime custom options", "TapOnTime deactivated"}), false},
        MechanicCase{GameMechanics::Other, AllDeactivated, false}),
    [](const auto& info) {
        // These strings become part of the test names, which GoogleTest requires to be unique and
        // made of letters, digits and underscores.
        switch (info.param.Mechanic) {
        case GameMechanics::Swipe: return std::string("Swipe");
        case GameMechanics::Tap: return std::string("Tap");
        case GameMechanics::TapOnTime: return std::string("TapOnTime");
        case GameMechanics::Other: break;
        }
        return std::string("Other");
    });

// --- the countdown

TEST_F(GameOptionsTest, WithoutCountdownNothingCountsAndNothingFinishes) {
    mOptions.UseCountdown = false;
    mHub.Startup();
    mHub.StartGame();
    // 300 frames are 5 s, well past the 3 s that a full countdown takes.
    mScene.RunFrames(300);
    EXPECT_EQ(mCountdown->GameManager(), nullptr) << "never initialised";
    EXPECT_FALSE(mLabel->GetGameObject().ActiveSelf());
    EXPECT_EQ(mFinishedCount, 0);
}

TEST_F(GameOptionsTest, TheCountdownShowsThreeTwoOneAndTheFinishWordThenFinishesOnce) {
    mOptions.UseCountdown = true;
    mHub.Startup();
    mHub.StartGame();
    EXPECT_TRUE(mLabel->GetGameObject().ActiveSelf());
    EXPECT_EQ(mLabel->Text, "3");

    std::vector<std::string> shown = {mLabel->Text};
    int frames = 0;
    // The limit of 400 frames ends the loop if the finish never comes; the checks below then fail
    // instead of the test hanging.
    while (mFinishedCount == 0 && frames < 400) {
        mScene.RunFrame();
        ++frames;
        if (mLabel->Text != shown.back()) shown.push_back(mLabel->Text);
        const float scale = mLabel->GetTransform().LocalScale().x;
        ASSERT_GT(scale, 0.0f);
        ASSERT_LE(scale, 1.0f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    // 4 x 0.75 s is 3 s, or 180 frames; the tolerance of 0.1 s allows 6 frames either way.
    EXPECT_NEAR(frames / 60.0, 3.0, 0.1) << "four steps of 0.75 s";
    EXPECT_EQ(mFinishedCount, 1);
    EXPECT_FALSE(mLabel->Enabled()) << "the label is put away";
    mScene.RunFrames(60);
    EXPECT_EQ(mFinishedCount, 1);
}

TEST_F(GameOptionsTest, ANewStartDuringTheCountdownBeginsAgainAtThree) {
    mOptions.UseCountdown = true;
    mHub.Startup();
    mHub.StartGame();
    // A step of 0.75 s is 45 frames, so after 100 frames two steps are over and the third number,
    // 1, is showing.
    mScene.RunFrames(100);
    ASSERT_EQ(mLabel->Text, "1");
    mHub.StartGame();
    EXPECT_EQ(mLabel->Text, "3");
    // The first countdown had about 80 frames left, so it would have finished within these 170.
    // The new one needs about 180 and ends during the 20 frames that follow.
    mScene.RunFrames(170);
    EXPECT_EQ(mFinishedCount, 0) << "the first countdown was stopped";
    mScene.RunFrames(20);
    EXPECT_EQ(mFinishedCount, 1);
}

TEST_F(GameOptionsTest, AFrameLongerThanAStepEndsTheNumberAtOnce) {
    mOptions.UseCountdown = true;
    mHub.Startup();
    engine::Time::SetTimeScale(48.0f); // 0.8 s of game time per frame
    mHub.StartGame();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 4; ++frame) {
        mScene.RunFrame();
        shown.push_back(mLabel->Text);
    }
    // Four frames make 3.2 s, more than the whole 3 s, yet the finish comes in the fifth. Time
    // left over from a step is not carried into the next, so no number is skipped.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"})) << "one number per long frame";
    EXPECT_EQ(mFinishedCount, 0);
    mScene.RunFrame();
    EXPECT_EQ(mFinishedCount, 1);
}

// --- tap on time

TEST_F(GameOptionsTest, TapOnTimeIn3DPlacesItsTargetWhereTheOptionsSay) {
    mScene.RegisterTemplate("Bullseye", [](engine::Scene& s) -> engine::GameObject& {
        auto& go = s.CreateGameObject("Bullseye");
        // The template is turned by 45 degrees on purpose: the check at the end expects no
        // rotation, so the one it was created with must have been replaced.
        go.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        return go;
    });
    auto& tapOnTime = mScene.CreateGameObject("TapOnTime3D").AddComponent<TapOnTime>();
    tapOnTime.Type = TapOnTimeTypes::Type3D;
    tapOnTime.Target3D = "Bullseye";
    tapOnTime.TargetPosition = {1.0f, 2.0f, 30.0f};
    // Takes the third place, the one that GameMechanics::TapOnTime selects, in place of the
    // journal mechanic.
    mOptions.Mechanics[2] = &tapOnTime;
    mOptions.GameMechanic = GameMechanics::TapOnTime;
    mHub.Startup();
    ASSERT_NE(tapOnTime.CurrentTarget(), nullptr);
    EXPECT_EQ(tapOnTime.CurrentTarget()->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 30.0f));
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(tapOnTime.CurrentTarget()->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace game
