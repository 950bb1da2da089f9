/*
 * Builds the full game scene and taps the screen through simulated touches to check what the
 * tap-on-time gauge reports. The fixture installs in-memory services, builds the scene and drives
 * it a frame at a time; the test then places the pointer by hand and collects the scores published
 * by OnTargetPressed. Time, input, screen and services are reached through static calls, so the
 * fixture sets them up before the build and takes the services out again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/GameScene.h"
#include "content/prefabs/TapOnTimePrefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/core/TapOnTime.h"
#include "game/levelend/TapOnTimeController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"

namespace {

// The whole game built from the shipped data with the tap-on-time mechanic in place of
// the data's, on in-memory settings and fixed 1/60 s frames.
class TapOnTimeSceneTest : public ::testing::Test {
protected:
    // The services and the fixed step are in place before BuildGameScene, so anything the build
    // looks up finds the in-memory versions.
    TapOnTimeSceneTest() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Services::InstallSettings(&mSettings);
        engine::Services::InstallAnalytics(&mAnalytics);
        engine::Services::InstallHaptics(&mHaptics);
        content::GameSceneOptions options;
        options.StartGameMode = game::GameMode::Runner;
        options.GameMechanic = game::GameMechanics::TapOnTime;
        mBuilt = content::BuildGameScene(*mScene, options);
    }
    // The scene goes first, while the services its objects may use are still installed; clearing
    // the pointers then keeps later tests from reaching this fixture's members.
    ~TapOnTimeSceneTest() override {
        mScene.reset();
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Input::Reset();
    }
    void Frame() {
        engine::Input::BeginFrame();
        mScene->RunFrame();
    }
    // Down and Up fall in separate frames, so one tap takes two frames, or 1/30 s. Each tap uses a
    // new finger id.
    void Tap() {
        engine::Input::FeedTouch(++mFinger, engine::TouchAction::Down, {270.0f, 300.0f});
        Frame();
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Up, {270.0f, 300.0f});
        Frame();
    }
    // Slot 2 of Mechanics must hold the TapOnTime mechanic; if that list is reordered, the index
    // here has to follow.
    game::TapOnTime& Mechanic() {
        return *dynamic_cast<game::TapOnTime*>(mBuilt.GameManager->GameOptions->Mechanics[2].Get());
    }

    engine::MemorySettings mSettings;
    engine::MemoryAnalytics mAnalytics;
    engine::MemoryHaptics mHaptics;
    std::unique_ptr<engine::Scene> mScene = std::make_unique<engine::Scene>("scnGame");
    content::GameSceneResult mBuilt;
    std::int64_t mFinger = 0;
};

TEST_F(TapOnTimeSceneTest, TheGaugeSitsOnTheHudAndScoresTapsInBands) {
    // ASSERT cannot be used in a constructor, so a failed build is caught here before mBuilt is
    // used.
    ASSERT_TRUE(mBuilt.Ok) << mBuilt.Error;
    game::GameManager& hub = *mBuilt.GameManager;
    engine::GameObject* gauge = Mechanic().CurrentTapOnTimeController();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->Name(), content::TapOnTimeHorizontalTemplate);
    game::UIPanel* hud = hub.UIManager->GetPanel(game::Panels::Hud);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(gauge->GetTransform().Parent(), &hud->GetTransform());
    auto* controller = gauge->GetComponent<game::TapOnTimeController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_GT(controller->FarRigth, 0.0f);

    std::vector<float> scores;
    engine::Subscriptions subs;
    // subs is declared after scores and so is destroyed before the vector the lambda refers to.
    subs += hub.OnTargetPressed.Subscribe([&](float s) { scores.push_back(s); });
    Frame();
    Tap();
    EXPECT_TRUE(scores.empty()) << "before the countdown ended";

    hub.StartGame();
    // Ends the countdown by a direct call instead of running its frames.
    hub.CountdownFinished();
    // Tap positions are fractions of this, so they follow a change in the gauge's range. The score
    // falls from 4 at 0 to 0 at -0.9h, and that last tap is still published, as a score of 0.
    const float h = controller->FarRigth;
    // The pointer is driven to known places; each tap waits out the fire interval.
    const std::vector<std::pair<float, float>> taps{{0.0f, 4.0f}, {0.222f * h, 3.0f}, {-0.444f * h, 2.0f},
        {0.667f * h, 1.0f}, {-0.9f * h, 0.0f}};
    for (const auto& [x, score] : taps) {
        // 70 frames are about 1.17 s. The pointer is placed after them, right before the tap, so
        // the waiting frames cannot move it away.
        for (int i = 0; i < 70; ++i) Frame();
        controller->Pointer->AnchoredPosition.x = x;
        Tap();
        ASSERT_FALSE(scores.empty()) << "the tap at " << x << " was not taken";
        EXPECT_FLOAT_EQ(scores.back(), score) << "pointer at " << x;
    }
    EXPECT_EQ(scores.size(), taps.size());
    Tap(); // within the fire interval of the last
    EXPECT_EQ(scores.size(), taps.size());
}

} // namespace
