/*
 * Checks the camera manager over simulated frames: framings looked up by type and tweened in,
 * extra smoothing after a target change, shakes, idle camera moves and the switch between game
 * modes. The tests share a CameraScene fixture, fill CameraOptions with records from Option where
 * they need them, and read the results off the virtual cameras. Records go in before Initialize,
 * since it frames the current type. Frame counts are derived from seconds, often with one frame
 * added so that a tween has surely ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Constants.h"
#include "tests/game/camera/CameraScene.h"

namespace game {
namespace {

using testing::CameraScene;

// Builds a record whose values can be told apart in the checks. The field of view also shifts the
// offset, so 60 gives a height of 7.6 and 40 gives 7.4. Damping is flagged for Y and Z but not X,
// which the target change tests rely on.
CameraOption Option(CameraTypes type, float fov, bool lookAt = true) {
    CameraOption o;
    o.CameraType = type;
    o.FOV = fov;
    o.Offset = {0.0f, 7.0f + fov / 100.0f, -8.0f};
    o.Angle = {0.0f, 0.0f, 6.0f};
    o.Rotation = {30.0f, 0.0f, 0.0f};
    o.isFollow = true;
    o.isLookAt = lookAt;
    o.isDampingY = true;
    o.isDampingZ = true;
    o.DampingValue = 0.25f;
    o.Time = 0.5f;
    o.Ease = engine::Ease::OutQuad;
    return o;
}

class CameraManagerTest : public ::testing::Test {
protected:
    CameraScene mGame;
};

TEST_F(CameraManagerTest, LookupTakesTheFirstRecordOfATypeAndZerosForAMissingOne) {
    mGame.Cameras->CameraOptions = {Option(CameraTypes::MiniGame, 55), Option(CameraTypes::Runner, 60),
        Option(CameraTypes::MiniGame, 99)};
    struct Case {
        CameraTypes Type;
        float Fov;
    };
    for (const Case& c : {Case{CameraTypes::Runner, 60}, Case{CameraTypes::MiniGame, 55},
             Case{CameraTypes::LevelEnd, 0}, Case{CameraTypes::Idle, 0}}) {
        const CameraOption o = mGame.Cameras->GetCameraOption(c.Type);
        EXPECT_FLOAT_EQ(o.FOV, c.Fov) << ToString(c.Type);
        if (c.Fov == 0.0f) {
            // Runner is the zero value of the enum, so a caller cannot recognise a missing record
            // by its type.
            EXPECT_EQ(o.CameraType, CameraTypes::Runner) << "every field zero";
            EXPECT_EQ(o.Offset, glm::vec3(0.0f));
            EXPECT_FALSE(o.isFollow || o.isLookAt || o.isDampingX || o.isDampingY || o.isDampingZ);
            EXPECT_EQ(o.Time, 0.0f);
            EXPECT_EQ(o.Ease, engine::Ease::Linear);
        } else {
            EXPECT_EQ(o.CameraType, c.Type);
        }
    }
}

TEST_F(CameraManagerTest, InitialisationFramesTheSceneTypeAndATranslationTweensEveryPart) {
    mGame.Cameras->CameraOptions = {Option(CameraTypes::Runner, 60), Option(CameraTypes::LevelEnd, 40, false)};
    mGame.Cameras->CurrentCameraType = CameraTypes::Runner;
    mGame.Cameras->Initialize(*mGame.Hub);
    mGame.Frames(mGame.FramesOf(0.5f) + 1);
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->FieldOfView, 60.0f);
    EXPECT_EQ(mGame.RunnerCamera->FollowOffset, Option(CameraTypes::Runner, 60).Offset);
    EXPECT_EQ(mGame.RunnerCamera->TrackedObjectOffset, glm::vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(mGame.MainCamera->FieldOfView, 60.0f) << "the brain shows the runner camera";

    mGame.Cameras->TranslateCamera(CameraTypes::LevelEnd);
    EXPECT_EQ(mGame.Cameras->CurrentCameraType, CameraTypes::LevelEnd);
    // Half of the 0.5 s tween. OutQuad has covered three quarters of the way by then, which puts
    // the field of view near 60 - 0.75 * 20 = 45.
    mGame.Frames(mGame.FramesOf(0.25f));
    EXPECT_GT(mGame.RunnerCamera->FieldOfView, 40.0f) << "still on its way";
    mGame.Frames(mGame.FramesOf(0.25f) + 1);
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->FieldOfView, 40.0f);
    const glm::vec3 euler = mGame.RunnerCamera->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f) << "not a look-at framing: the rotation is tweened";

    // A type without a record: everything to zero in no time.
    mGame.Cameras->CameraOptions.clear();
    mGame.Cameras->TranslateCamera(CameraTypes::MiniGame);
    mGame.Frames(1);
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->FieldOfView, 0.0f);
    EXPECT_EQ(mGame.RunnerCamera->FollowOffset, glm::vec3(0.0f));
    EXPECT_EQ(mGame.RunnerCamera->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::dot(mGame.RunnerCamera->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

struct TargetCase {
    const char* Name;
    bool LookAt;
    float TimeScale;
};

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class TargetChangeTest : public CameraManagerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetChangeTest, ExtraSmoothingForTwoSecondsOfUnscaledTime) {
    const TargetCase& c = GetParam();
    mGame.Cameras->CameraOptions = {Option(CameraTypes::Runner, 60, c.LookAt)};
    mGame.Cameras->Initialize(*mGame.Hub);
    // Marker values that differ from both the smoothing value 2 and the DampingValue 0.25, so an
    // axis left alone can be recognised.
    mGame.RunnerCamera->FollowDamping = {0.7f, 0.7f, 0.7f};
    mGame.RunnerCamera->HorizontalDamping = mGame.RunnerCamera->VerticalDamping = 0.3f;
    engine::Time::SetTimeScale(c.TimeScale);

    mGame.Cameras->SwitchTarget(mGame.Target);
    EXPECT_EQ(mGame.Cameras->Target(), mGame.Target);
    EXPECT_EQ(mGame.RunnerCamera->Follow.Get(), mGame.Target);
    EXPECT_EQ(mGame.RunnerCamera->LookAt.Get(), c.LookAt ? mGame.Target : nullptr);
    EXPECT_EQ(mGame.RunnerCamera->FollowDamping, glm::vec3(0.7f, 2.0f, 2.0f)) << "only the flagged axes";
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->HorizontalDamping, c.LookAt ? 2.0f : 0.3f);

    // 1.9 s is 114 frames and the next 0.2 s adds 12, which puts the two checks on either side of
    // frame 120, where the two seconds end. With a time scale of 0 they must still end there, so
    // the timer has to run on unscaled time.
    mGame.Frames(mGame.FramesOf(1.9f));
    EXPECT_EQ(mGame.RunnerCamera->FollowDamping.y, 2.0f) << "still smoothing";
    mGame.Frames(mGame.FramesOf(0.2f));
    EXPECT_EQ(mGame.RunnerCamera->FollowDamping, glm::vec3(0.7f, 0.25f, 0.25f)) << "back to DampingValue";
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->HorizontalDamping, c.LookAt ? 0.0f : 0.3f);
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->VerticalDamping, c.LookAt ? 0.0f : 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetChangeTest,
    ::testing::Values(TargetCase{"LookAt", true, 1.0f}, TargetCase{"FollowOnly", false, 1.0f},
        TargetCase{"Paused", true, 0.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraManagerTest, ASecondTargetChangeGetsItsFullSmoothing) {
    mGame.Cameras->CameraOptions = {Option(CameraTypes::Runner, 60)};
    mGame.Cameras->Initialize(*mGame.Hub);
    mGame.Cameras->SwitchTarget(mGame.Target);
    mGame.Frames(mGame.FramesOf(1.5f));
    // The second change comes at frame 90. The first one's reset would fall due at frame 120, yet
    // at frame 150 the smoothing must still hold; it ends at 210, before the last check at 216.
    mGame.Cameras->SwitchTarget(mGame.Target);
    mGame.Frames(mGame.FramesOf(1.0f));
    EXPECT_EQ(mGame.RunnerCamera->FollowDamping.z, 2.0f) << "the first change's reset does not cut it short";
    mGame.Frames(mGame.FramesOf(1.1f));
    EXPECT_EQ(mGame.RunnerCamera->FollowDamping.z, 0.25f);
}

TEST_F(CameraManagerTest, ShakeFadesLinearlyAndZeroEndsItAtOnce) {
    mGame.Cameras->Initialize(*mGame.Hub);
    mGame.Cameras->ShakeTest();
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->AmplitudeGain, 5.0f);
    mGame.Frames(mGame.FramesOf(0.5f));
    EXPECT_NEAR(mGame.RunnerCamera->AmplitudeGain, 2.5f, 0.1f) << "linear fade";
    mGame.Frames(mGame.FramesOf(0.5f) + 1);
    EXPECT_FLOAT_EQ(mGame.RunnerCamera->AmplitudeGain, 0.0f);

    mGame.Cameras->ShakeCamera(5.0f, 1.0f);
    mGame.Frames(10);
    // Ten frames in, the first fade is still well above zero. If this call left it running, it
    // would write its own amplitude again in the following frames.
    mGame.Cameras->ShakeCamera(0.0f, 0.5f);
    for (int i = 0; i < 5; ++i) {
        mGame.Frames(1);
        EXPECT_FLOAT_EQ(mGame.RunnerCamera->AmplitudeGain, 0.0f) << "the earlier fade is gone, frame " << i;
    }
}

TEST_F(CameraManagerTest, IdleCameraGoesToEachNewUnitAndTheLatestRequestWins) {
    mGame.Cameras->Initialize(*mGame.Hub);
    engine::Transform& idle = mGame.IdleCamera->GetTransform();
    const float unitZ = 100.0f;
    // The offset is -30, so the move ends at z = 70. From the home position at z = -11 the
    // half-way point is 29.5.
    mGame.Cameras->MoveIdleCameraTo(unitZ + Constants::IDLE_CAMERA_TRANSLATION_OFFSET);
    mGame.Frames(mGame.FramesOf(0.5f));
    EXPECT_NEAR(idle.Position().z, (-11.0f + 70.0f) / 2.0f, 0.2f) << "linear";
    EXPECT_NEAR(idle.Position().x, (-662.5f - 657.0f) / 2.0f, 0.05f);
    // Starts half-way through the first move, whose end would fall inside the frames stepped next.
    // An earlier tween left alive would compete for the position and could pull it towards 70.
    mGame.Cameras->MoveIdleCameraTo(40.0f); // a second unlock within the second
    mGame.Frames(mGame.FramesOf(1.0f) + 1);
    EXPECT_FLOAT_EQ(idle.Position().z, 40.0f);
    EXPECT_FLOAT_EQ(idle.Position().x, -657.0f);
    mGame.Frames(30);
    EXPECT_FLOAT_EQ(idle.Position().z, 40.0f) << "the first move does not come back";
}

TEST_F(CameraManagerTest, ModeChangesShowTheIdleCameraAndSendItHomeOnLeaving) {
    mGame.Cameras->CameraOptions = {Option(CameraTypes::Runner, 60)};
    mGame.Cameras->Initialize(*mGame.Hub);
    engine::CameraBrain* brain = mGame.MainCamera->GetComponent<engine::CameraBrain>();
    mGame.Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), mGame.RunnerCamera);

    mGame.Hub->GameModeChanged(GameMode::Idle);
    mGame.Frames(1);
    EXPECT_TRUE(mGame.IdleCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(brain->ActiveVirtualCamera(), mGame.IdleCamera);
    mGame.Cameras->MoveIdleCameraTo(30.0f);
    mGame.Frames(70);

    // Takes the type away from Runner first, so that the check after the mode change shows it was
    // set back.
    mGame.Cameras->TranslateCamera(CameraTypes::LevelEnd);
    mGame.Hub->GameModeChanged(GameMode::Runner);
    EXPECT_EQ(mGame.Cameras->CurrentCameraType, CameraTypes::Runner);
    mGame.Frames(mGame.FramesOf(0.1f) + 1);
    EXPECT_FALSE(mGame.IdleCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(brain->ActiveVirtualCamera(), mGame.RunnerCamera);
    EXPECT_NEAR(glm::distance(mGame.IdleCamera->GetTransform().Position(), CameraManager::IdleCameraHome), 0.0f, 1e-3f);
}

} // namespace
} // namespace game
