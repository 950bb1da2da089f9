/*
 * Checks the loading screen's routine frame by frame: it asks for the game scene, counts from 0%
 * to 100% on a label, then allows activation each frame until the load reports that it is done.
 * The fixture replaces the real load with callbacks that record their calls, and fixed time steps
 * make the count repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"
#include "game/core/SceneLoader.h"

namespace game {
namespace {

// The loading scene: a label and the loader, with a load that the test completes by hand.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        auto& go = scene.CreateGameObject("SceneLoader");
        label = &go.AddComponent<engine::TextLabel>();
        loader = &go.AddComponent<SceneLoader>();
        loader->ProgressText = label;
        loader->BeginLoad = [this](const std::string& name) { begun.push_back(name); };
        loader->AllowSceneActivation = [this] {
            ++allowCalls;
            // Keeps the label as it stood at the moment of the call, which shows whether the count
            // was over by then.
            shownWhenAllowed = label->Text;
        };
        loader->IsLoadDone = [this] { return loadDone; };
    }

    engine::Scene scene{"Loading"};
    engine::TextLabel* label = nullptr;
    SceneLoader* loader = nullptr;
    std::vector<std::string> begun;
    int allowCalls = 0;
    std::string shownWhenAllowed;
    bool loadDone = false;
};

TEST_F(SceneLoaderTest, CountsEveryPercentThenAllowsActivationUntilTheLoadIsDone) {
    std::vector<std::string> shown;
    for (int frame = 0; frame < 400 && allowCalls == 0; ++frame) {
        scene.RunFrames(1);
        if (shown.empty() || shown.back() != label->Text) shown.push_back(label->Text);
    }
    ASSERT_EQ(begun, std::vector<std::string>{"scnGame"}) << "the game scene is asked for once, at the start";
    // 0 to 100 inclusive makes 101 texts. The size is asserted first because the loop below
    // indexes them.
    ASSERT_EQ(shown.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(shown[i], std::to_string(i) + "%");
    // The counter ends one past the last percentage shown.
    EXPECT_EQ(loader->ProgressValue(), 101);
    EXPECT_EQ(shownWhenAllowed, "100%") << "activation comes only after the count";
    EXPECT_TRUE(loader->ActivationAllowed());

    // Not loaded yet: activation is allowed again each frame, and the routine waits.
    scene.RunFrames(3);
    // The call that ended the loop above plus one for each of the three frames.
    EXPECT_EQ(allowCalls, 4);
    EXPECT_FALSE(loader->Finished());

    loadDone = true;
    scene.RunFrames(1);
    EXPECT_TRUE(loader->Finished());
    scene.RunFrames(2);
    // The frame that saw the load done still made the fifth call; the two after it made none.
    EXPECT_EQ(allowCalls, 5) << "a finished load is left alone";
    EXPECT_EQ(label->Text, "100%");
}

TEST_F(SceneLoaderTest, OneStepAFrameAtSixtyFramesASecond) {
    // 0.005 s a step is shorter than a frame: the count shows each percentage for a frame.
    scene.RunFrames(1);
    EXPECT_EQ(label->Text, "0%");
    scene.RunFrames(10);
    EXPECT_EQ(label->Text, "10%");
}

TEST_F(SceneLoaderTest, WithoutALoadTheCountEndsTheRoutine) {
    loader->BeginLoad = nullptr;
    loader->AllowSceneActivation = nullptr;
    loader->IsLoadDone = nullptr;
    loader->ProgressText.Reset();
    // More than the 101 steps of the count, at one step a frame.
    scene.RunFrames(120);
    EXPECT_TRUE(loader->Finished());
    EXPECT_EQ(loader->ProgressValue(), 101);
    EXPECT_EQ(label->Text, "") << "no label to show the count on";
}

} // namespace
} // namespace game
