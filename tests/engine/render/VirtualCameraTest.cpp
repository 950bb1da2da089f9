/*
 * Runs a small scene frame by frame and checks which virtual camera a CameraBrain picks and what
 * the real camera on the brain's object then shows. The tests change a virtual camera, its
 * priority or its active state, run one or more frames, and read the result from the real camera,
 * because a change reaches it only when a frame runs. The time step is fixed, so a number of
 * frames stands for a known time: 60 make one second. The damping formula is also checked alone,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace {

using engine::CameraBrain;
using engine::VirtualCamera;

// A real camera with its brain, a target to follow and two virtual cameras.
class VirtualCameraTest : public ::testing::Test {
protected:
    // Time is shared by all tests, so it is reset and put on a fixed step before each one. Near
    // starts at priority 10 against 5 for far, so near is shown until a test changes that.
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        auto& cameraObject = scene.CreateGameObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        brain = &cameraObject.AddComponent<CameraBrain>();
        target = &scene.CreateGameObject("Target").GetTransform();
        near = &MakeVirtual("Near", 10);
        far = &MakeVirtual("Far", 5);
    }

    // Each virtual camera sits on a game object of its own, so a test can hide or destroy one and
    // leave the other as it was.
    VirtualCamera& MakeVirtual(const char* name, int priority) {
        auto& v = scene.CreateGameObject(name).AddComponent<VirtualCamera>();
        v.Priority = priority;
        return v;
    }

    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    engine::Scene scene;
    // Set in SetUp. The scene owns the objects, so these pointers hold only as long as their game
    // objects live.
    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    engine::Transform* target = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;
};

// Damp returns the part of the gap to close in this step, not the part that is left.
TEST(VirtualCameraDamp, ClosesNinetyNinePercentInTheDampingTime) {
    EXPECT_FLOAT_EQ(VirtualCamera::Damp(4.0f, 0.0f, 0.016f), 4.0f) << "no damping: the whole gap at once";
    // Closing in many small steps or one big step ends at the same place.
    float left = 10.0f;
    // Each step is given the gap still left. After 60 steps of 1/60 s, one percent of 10 remains,
    // which is 0.1, so the result does not depend on the frame rate.
    for (int i = 0; i < 60; ++i) left -= VirtualCamera::Damp(left, 1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(left, 0.1f, 1e-3f);
    EXPECT_NEAR(10.0f - VirtualCamera::Damp(10.0f, 1.0f, 1.0f), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(VirtualCamera::Damp(-3.0f, 2.0f, 0.0f), 0.0f) << "no time, no step";
}

TEST_F(VirtualCameraTest, FollowSnapsFirstThenDampsEachAxisOnItsOwn) {
    near->Follow = target;
    near->FollowOffset = {0.0f, 7.5f, -8.0f};
    // One damping time in seconds for each axis: x has none, y closes 99 % of its gap in one
    // second, z in two.
    near->FollowDamping = {0.0f, 1.0f, 2.0f};
    scene.RunFrame();
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 7.5f, -8)), 0.0f, 1e-4f) << "first frame snaps";

    target->SetPosition({3.0f, 1.0f, 10.0f});
    scene.RunFrames(60); // one second
    const glm::vec3 p = CameraPosition();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f) << "x is rigid";
    // The goal for y moves from 7.5 to 8.5, a gap of 1. One percent of it is left after a second,
    // so 8.49 is expected.
    EXPECT_NEAR(p.y, 8.5f - 0.01f * 1.0f, 2e-3f) << "y closed 99 % in its one second";
    // The goal for z moves from -8 to 10 - 8 = 2, a gap of 10. Half of the damping time leaves a
    // tenth of it, about 1 unit, well above the 0.5 asked for here.
    EXPECT_GT(10.0f - 8.0f - p.z, 0.05f * 10.0f) << "z (two seconds) is still well short";
    scene.RunFrames(600);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(3, 8.5f, 2)), 0.0f, 1e-3f) << "every axis converges";
}

TEST_F(VirtualCameraTest, AimTurnsTowardsTheTrackedPointWithoutRolling) {
    near->GetTransform().SetPosition({0, 10, 0});
    near->LookAt = target;
    // The offset is added to the target's position, so with the target at the origin the aim point
    // is (0, 0, 10). Seen from (0, 10, 0) that is the direction (0, -10, 10).
    near->TrackedObjectOffset = {0, 0, 10};
    near->HorizontalDamping = 0.5f;
    near->VerticalDamping = 0.5f;
    scene.RunFrame();
    const glm::vec3 toAim = glm::normalize(glm::vec3(0, -10, 10));
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toAim), 1.0f, 1e-5f) << "45 degrees down at once";

    target->SetPosition({10, 0, -10}); // aim point (10, 0, 0): due right and down
    // Three frames are 0.05 s, a tenth of the damping time, so most of the turn is still to come.
    // The 120 frames further down are two seconds, four damping times.
    scene.RunFrames(3);
    const glm::vec3 early = camera->GetTransform().Forward();
    const glm::vec3 wanted = glm::normalize(glm::vec3(10, -10, 0));
    EXPECT_LT(glm::dot(early, wanted), 0.99f) << "damped: still turning";
    scene.RunFrames(120);
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), wanted), 1.0f, 1e-4f);
    // Yaw and pitch alone keep the right vector level, so a y other than 0 would mean roll.
    EXPECT_NEAR(camera->GetTransform().Right().y, 0.0f, 1e-4f) << "no roll";
}

TEST_F(VirtualCameraTest, TheHighestActivePriorityIsShown) {
    near->GetTransform().SetPosition({1, 0, 0});
    near->FieldOfView = 40.0f;
    far->GetTransform().SetPosition({2, 0, 0});
    far->FieldOfView = 70.0f;
    scene.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), near);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.0f);

    struct Step {
        const char* What;
        std::function<void()> Change;
        VirtualCamera* Expected;
    };
    // The steps build on each other, so their order matters. The first leaves far at priority 20,
    // which is why hiding and showing it switches between the two. The last lowers it to 10, level
    // with near, before enabling it, so only the order of enabling can decide.
    const Step steps[] = {
        {"raised above", [&] { far->Priority = 20; }, far},
        {"object hidden", [&] { far->GetGameObject().SetActive(false); }, near},
        {"shown again", [&] { far->GetGameObject().SetActive(true); }, far},
        {"component disabled", [&] { far->SetEnabled(false); }, near},
        {"equal priority: the one enabled last", [&] { far->Priority = 10; far->SetEnabled(true); }, far},
    };
    for (const Step& step : steps) {
        step.Change();
        scene.RunFrame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), step.Expected) << step.What;
        // Compared exactly after a single frame: with the blend time left at its default, a switch
        // is a cut.
        EXPECT_EQ(CameraPosition(), step.Expected->GetTransform().Position()) << step.What;
        EXPECT_FLOAT_EQ(camera->FieldOfView, step.Expected->FieldOfView) << step.What;
    }
}

TEST_F(VirtualCameraTest, CamerasAddedRemovedOrHiddenAtRuntimeAreFoundOrNot) {
    scene.RunFrame();
    ASSERT_EQ(brain->ActiveVirtualCamera(), near);

    // A rig: a parent that can be hidden, holding a camera of the highest priority.
    auto& rig = scene.CreateGameObject("Rig");
    auto& late = scene.CreateGameObject("Late", &rig.GetTransform()).AddComponent<VirtualCamera>();
    late.Priority = 30;
    late.GetTransform().SetPosition({0, 3, 0});
    struct Step {
        const char* What;
        std::function<void()> Change;
        VirtualCamera* Expected;
    };
    // Late has priority 30 and wins whenever it is enabled and its object and all parents are
    // active. These steps also run in order on the same objects.
    const Step steps[] = {
        {"added at runtime", [] {}, &late},
        {"parent hidden", [&] { rig.SetActive(false); }, near},
        {"parent shown", [&] { rig.SetActive(true); }, &late},
        {"moved under a hidden parent", [&] {
             auto& hidden = scene.CreateGameObject("Hidden");
             hidden.SetActive(false);
             // Late's own object stays active here; only its new parent is hidden, and that must
             // be enough to drop it.
             late.GetTransform().SetParent(&hidden.GetTransform());
         }, near},
        {"moved back", [&] { late.GetTransform().SetParent(&rig.GetTransform()); }, &late},
        {"near destroyed, late disabled", [&] {
             // This leaves near dangling, so nothing after this step may use it.
             scene.DestroyImmediate(near->GetGameObject());
             late.SetEnabled(false);
         }, far},
    };
    for (const Step& step : steps) {
        step.Change();
        scene.RunFrame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), step.Expected) << step.What;
        EXPECT_EQ(CameraPosition(), step.Expected->GetTransform().Position()) << step.What;
    }
    EXPECT_EQ(brain->FindLiveCamera(), far);
    scene.Destroy(far->GetGameObject()); // gone at the end of this frame
    // Far goes at the end of the first frame, so the second is the first one in which the brain
    // finds no camera at all.
    scene.RunFrames(2);
    EXPECT_EQ(brain->FindLiveCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(VirtualCameraTest, OnlyActiveEnabledBrainsDriveTheirCamera) {
    near->GetTransform().SetPosition({1, 0, 0});
    scene.RunFrame();
    ASSERT_EQ(CameraPosition(), glm::vec3(1, 0, 0));

    brain->SetEnabled(false);
    near->GetTransform().SetPosition({2, 0, 0});
    scene.RunFrame();
    EXPECT_EQ(CameraPosition(), glm::vec3(1, 0, 0)) << "a disabled brain leaves its camera alone";

    brain->SetEnabled(true);
    scene.RunFrame();
    EXPECT_EQ(CameraPosition(), glm::vec3(2, 0, 0));

    // A second camera with a brain added at runtime is driven from its first frame.
    auto& second = scene.CreateGameObject("Second Camera");
    second.AddComponent<engine::Camera>();
    // Both brains choose among the same virtual cameras, so this one shows near as well, at (2, 0,
    // 0).
    second.AddComponent<CameraBrain>();
    scene.RunFrame();
    EXPECT_EQ(second.GetTransform().Position(), glm::vec3(2, 0, 0));
    // Taking the second brain away must not stop the first: near's next move still has to reach
    // the main camera.
    scene.DestroyImmediate(second);
    near->GetTransform().SetPosition({3, 0, 0});
    scene.RunFrame();
    EXPECT_EQ(CameraPosition(), glm::vec3(3, 0, 0));
}

TEST_F(VirtualCameraTest, ASwitchBlendsOverTheBlendTime) {
    brain->DefaultBlendTime = 0.5f;
    near->GetTransform().SetPosition({0, 0, 0});
    // The two are ten units apart along x, so the camera's x tells how far the blend has got.
    far->GetTransform().SetPosition({10, 0, 0});
    scene.RunFrame();
    far->Priority = 20;
    scene.RunFrames(15); // a quarter second: part way
    EXPECT_TRUE(brain->IsBlending());
    // Wide bounds: the camera must have left one end and not reached the other, whatever curve the
    // blend follows.
    EXPECT_GT(CameraPosition().x, 0.5f);
    EXPECT_LT(CameraPosition().x, 9.5f);
    // That makes 35 frames since the switch, past the 30 that half a second takes.
    scene.RunFrames(20);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraPosition().x, 10.0f);
}

TEST_F(VirtualCameraTest, NoiseShakesTheViewOnlyWhileItHasGain) {
    near->GetTransform().SetPosition({0, 5, 0});
    scene.RunFrames(5);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, 0)) << "gain 0: perfectly still";

    near->AmplitudeGain = 5.0f;
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        scene.RunFrame();
        // The shake may be close to zero in any one frame, so the largest distance over half a
        // second is what counts.
        largest = std::max(largest, glm::distance(CameraPosition(), glm::vec3(0, 5, 0)));
    }
    EXPECT_GT(largest, 0.05f) << "it shakes";
    EXPECT_LT(largest, 5.0f * near->NoisePositionAmplitude * 2.0f) << "within the amplitude";
    // If the shake were written to near's own transform it would pile up from frame to frame, and
    // setting the gain back to 0 would not bring the view back to (0, 5, 0).
    EXPECT_EQ(near->GetTransform().Position(), glm::vec3(0, 5, 0)) << "the shake never moves the virtual camera";

    near->AmplitudeGain = 0.0f;
    scene.RunFrame();
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, 0));
}

} // namespace
