/*
 * Tests two ways of scoring a tap: a gauge with a sweeping pointer, scored by how near the pointer
 * is to the centre, and a target with a fixed multiplier. Both report through the hub's target
 * event, which the tests record. Taps count only between the end of the countdown and the end of
 * the level, and no faster than the fire interval. Times are passed in by hand, so no frames need
 * to run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/levelend/TapOnTimeController.h"
#include "game/levelend/Target.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"

namespace {

using game::TapOnTimeController;

// A gauge whose scale is 900 wide (half width 450) with the pointer resting at its
// centre, on a hub with a level list of five; every reported score is kept.
class TapOnTimeControllerTest : public ::testing::Test {
protected:
    TapOnTimeControllerTest() {
        // The engine clock is shared by all tests in the program, so each one sets it back before
        // building its scene.
        engine::Time::Reset();
        auto& hubObject = mScene.CreateGameObject("GameManager");
        mHub = &hubObject.AddComponent<game::GameManager>();
        mLevels = &mScene.CreateGameObject("LevelManager").AddComponent<game::LevelManager>();
        // The length of this list sets how fast the pointer speed grows with the level, so the
        // speeds expected further down depend on there being five.
        for (int i = 0; i < 5; ++i) mLevels->Levels.emplace_back(&mScene.CreateGameObject("Level").AddComponent<game::Level>());
        mHub->LevelManager = mLevels;
        mSubs += mHub->OnTargetPressed.Subscribe([this](float score) { Scores.push_back(score); });

        auto& gaugeObject = mScene.CreateGameObject("Gauge");
        gaugeObject.AddComponent<engine::RectTransform>().SizeDelta = {900.0f, 100.0f};
        mGauge = &gaugeObject.AddComponent<TapOnTimeController>();
        auto& scale = mScene.CreateGameObject("Scala", &gaugeObject.GetTransform());
        scale.AddComponent<engine::RectTransform>().SizeDelta = {900.0f, 100.0f};
        mGauge->ScalaBackgroundImage = &scale.AddComponent<engine::Image>();
        auto& pointer = mScene.CreateGameObject("Pointer", &gaugeObject.GetTransform());
        mPointer = &pointer.AddComponent<engine::RectTransform>();
        mPointer->SizeDelta = {30.0f, 150.0f};
        mGauge->Pointer = mPointer;
        mGauge->PointerImage = &pointer.AddComponent<engine::Image>();
        mGauge->FireInterval = 1.0f;
        // Called last, when the scale, the pointer and the hub's level manager are in place; the
        // ends of the sweep are known from here on, 900 / 2 = 450 to each side.
        mGauge->Initialize(*mHub);
    }

    float PointerX() const { return mPointer->AnchoredPosition.x; }
    void PointerAt(float x) { mPointer->AnchoredPosition.x = x; }

    engine::Scene mScene{"gauge"};
    game::GameManager* mHub = nullptr;
    game::LevelManager* mLevels = nullptr;
    TapOnTimeController* mGauge = nullptr;
    engine::RectTransform* mPointer = nullptr;
    engine::Subscriptions mSubs;
    std::vector<float> Scores;
};

TEST_F(TapOnTimeControllerTest, ScoresByTheBandThePointerIsIn) {
    EXPECT_FLOAT_EQ(mGauge->FarRigth, 450.0f);
    EXPECT_FLOAT_EQ(mGauge->FarLeft, -450.0f);
    struct Case {
        float X;
        float Score;
    };
    // The bands are the same on both sides of the centre and include their outer edge: up to 50
    // scores 4, up to 150 scores 3, up to 250 scores 2 and up to 350 scores 1. Anything further
    // out scores 0, even beyond the end of the scale.
    for (const Case c : {Case{0.0f, 4.0f}, Case{50.0f, 4.0f}, Case{-50.0f, 4.0f}, Case{51.0f, 3.0f},
             Case{150.0f, 3.0f}, Case{250.0f, 2.0f}, Case{-250.0f, 2.0f}, Case{350.0f, 1.0f}, Case{351.0f, 0.0f},
             Case{-450.0f, 0.0f}, Case{600.0f, 0.0f}}) {
        PointerAt(c.X);
        EXPECT_FLOAT_EQ(mGauge->GetValue(), c.Score) << "pointer at " << c.X;
    }
}

TEST_F(TapOnTimeControllerTest, TapsCountOnlyAfterTheCountdownAndOncePerFireInterval) {
    PointerAt(150.0f);
    mGauge->ClickedAt(5.0f);
    EXPECT_TRUE(Scores.empty()) << "a tap before the countdown ended";

    mHub->CountdownFinished();
    mGauge->ClickedAt(5.0f); // the first tap goes through at once
    mGauge->ClickedAt(5.9f); // within the interval: ignored, and the interval keeps its start
    PointerAt(0.0f);
    // Exactly one interval after the tap at 5.0, which is enough. Had the ignored tap at 5.9
    // restarted the interval, this one would be refused as well.
    mGauge->ClickedAt(6.0f);
    EXPECT_EQ(Scores, (std::vector<float>{3.0f, 4.0f}));
    EXPECT_FLOAT_EQ(mGauge->LastFireTime(), 6.0f);
}

TEST_F(TapOnTimeControllerTest, ThePointerFreezesForHalfASecondAfterATapThenSweeps) {
    mHub->CountdownFinished();
    mGauge->UpdatePointer(0.0f, 0.1f);
    // Read after the countdown has ended, because that is when the gauge takes its speed.
    const float speed = mGauge->PointerSpeed;
    EXPECT_FLOAT_EQ(PointerX(), 900.0f * 0.1f * speed) << "it moves right from the start";

    mGauge->ClickedAt(1.0f);
    const float frozenAt = PointerX();
    // 0.4 s after the tap the pointer is still frozen; at 1.5 the half second is just over and it
    // moves again.
    mGauge->UpdatePointer(1.4f, 0.1f);
    EXPECT_FLOAT_EQ(PointerX(), frozenAt);
    mGauge->UpdatePointer(1.5f, 0.1f);
    EXPECT_GT(PointerX(), frozenAt);
}

TEST_F(TapOnTimeControllerTest, ThePointerTurnsOnceAtEachEndUntilItCrossesTheCentre) {
    mHub->CountdownFinished();
    PointerAt(460.0f); // beyond the right end
    mGauge->UpdatePointer(0.0f, 0.01f);
    EXPECT_EQ(mGauge->DirectionVector(), glm::vec2(-1.0f, 0.0f));
    EXPECT_FALSE(mGauge->PassedMid());
    // At a speed of at most 1 the two updates move the pointer by no more than 9 + 0.9, so it is
    // still past 450. Without the rule that a turn needs a crossing of the centre first, it would
    // turn back to the right here.
    mGauge->UpdatePointer(0.0f, 0.001f); // still beyond the end: no second turn
    EXPECT_EQ(mGauge->DirectionVector(), glm::vec2(-1.0f, 0.0f));

    PointerAt(1.0f);
    // The move is 900 * 0.01 = 9 times the speed, at least 4.5 at the lowest speed of 0.5, so a
    // pointer at 1 ends up left of the centre.
    mGauge->UpdatePointer(0.0f, 0.01f); // crosses the centre
    EXPECT_TRUE(mGauge->PassedMid());
    PointerAt(-460.0f);
    mGauge->UpdatePointer(0.0f, 0.01f);
    EXPECT_EQ(mGauge->DirectionVector(), glm::vec2(1.0f, 0.0f));
}

TEST_F(TapOnTimeControllerTest, ALevelEndPutsThePointerBackAndStopsIt) {
    mHub->CountdownFinished();
    mGauge->UpdatePointer(0.0f, 0.2f);
    // Makes sure the pointer has left the centre, or the check for its return would pass without
    // any reset.
    ASSERT_NE(PointerX(), 0.0f);
    mHub->LevelCompleted();
    EXPECT_FLOAT_EQ(PointerX(), 0.0f);
    EXPECT_TRUE(mGauge->PassedMid());
    mGauge->UpdatePointer(3.0f, 0.2f);
    mGauge->ClickedAt(3.0f);
    EXPECT_FLOAT_EQ(PointerX(), 0.0f);
    EXPECT_TRUE(Scores.empty());
}

TEST_F(TapOnTimeControllerTest, PointerSpeedGrowsWithTheLevelAndStaysAtItsTop) {
    struct Case {
        int Level;
        float Speed;
    };
    // With five levels the speed is 0.5 plus 0.1 per level, so level 4 gives 0.9. From level 5 on
    // it stays at 1.0.
    for (const Case c : {Case{0, 0.5f}, Case{1, 0.6f}, Case{4, 0.9f}, Case{5, 1.0f}, Case{12, 1.0f}}) {
        mLevels->CurrentLevelNumber = c.Level;
        mHub->CountdownFinished(); // the speed is taken again at every countdown end
        EXPECT_FLOAT_EQ(mGauge->PointerSpeed, c.Speed) << "level " << c.Level;
    }
}

// The 3D target scores its multiplier, once per fire interval counted from the game's start.
TEST(TargetTest, ScoresItsMultiplierOncePerFireIntervalFromTheStart) {
    engine::Time::Reset();
    engine::Scene scene("target");
    auto& hub = scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    std::vector<float> scores;
    engine::Subscriptions subs;
    subs += hub.OnTargetPressed.Subscribe([&](float s) { scores.push_back(s); });
    auto& target = scene.CreateGameObject("Target").AddComponent<game::Target>();
    target.SetMultiplier(2.5f);
    target.Initialize(hub);

    hub.CountdownFinished();
    // Unlike on the gauge, the first tap has to wait as well. With an interval of 2 s, 1.9 is too
    // early and 2.0 counts; 3.5 is only 1.5 after that, and 4.0 counts again. The tap at 9.0 comes
    // after the level has failed and is ignored.
    target.ClickedAt(1.9f); // the interval counts from time 0
    target.ClickedAt(2.0f);
    target.ClickedAt(3.5f);
    target.ClickedAt(4.0f);
    hub.LevelFailed();
    target.ClickedAt(9.0f);
    EXPECT_EQ(scores, (std::vector<float>{2.5f, 2.5f}));
}

} // namespace
