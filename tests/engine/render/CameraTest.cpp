/*
 * Checks a perspective camera's conversions between world, viewport and screen coordinates, then
 * how its aspect follows the screen and which camera counts as the main one. The parameterised
 * tests run once for each entry of Poses: SetUp fixes the screen size, then places and aims a
 * camera in a new scene. Screen holds static state that the conversions read, so it has to be set
 * before any expected pixel value means something. The CameraConventions tests build their own
 * scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Screen;

// Name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. FieldOfView is the full vertical angle in degrees.
struct Pose {
    const char* Name;
    glm::vec3 Position;
    glm::vec3 LookAt;
    float FieldOfView;
};

// The game's cameras: runner, mini game, level end, and the idle camera tilted down.
const Pose Poses[] = {
    {"runner", {0, 7.5f, -8}, {0, 0, 6}, 60},
    {"minigame", {0, 9, -5}, {0, 0, 4}, 55},
    {"levelend", {0, 6, -9}, {0, 1, 8}, 62},
    {"idle", {-662.5f, 17.4f, -11}, {-662.5f, 0, 6.4f}, 50},
    {"turned", {3, 2, 1}, {-4, 0.5f, 9}, 75},
};

// GoogleTest builds a new fixture for each test, so no scene is carried over. The two pointers
// refer to objects that the scene owns.
class CameraTest : public ::testing::TestWithParam<Pose> {
protected:
    void SetUp() override {
        // The tests' numbers rest on this size: the centre is (270, 480), the far corner (540,
        // 960), and the aspect 540 / 960 = 0.5625.
        Screen::SetSize(540, 960);
        object = &scene.CreateGameObject("Camera");
        camera = &object->AddComponent<Camera>();
        const Pose& pose = GetParam();
        object->GetTransform().SetPosition(pose.Position);
        object->GetTransform().LookAt(pose.LookAt);
        camera->FieldOfView = pose.FieldOfView;
    }
    // The size is static and would otherwise stay set for whichever test runs next.
    void TearDown() override { Screen::Reset(); }

    engine::Scene scene;
    engine::GameObject* object = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_P(CameraTest, AScreenPointsRayLandsBackOnThatPoint) {
    for (glm::vec2 p : {glm::vec2(270, 480), glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(17, 901), glm::vec2(500, 33)}) {
        const engine::Ray ray = camera->ScreenPointToRay(p);
        // With a direction of length one, the distances below are in world units.
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // Distance 0 is the ray's own start, which must already project onto p. A ray starting at
        // the camera's position could not pass, since the depth there is zero.
        for (float distance : {0.0f, 1.0f, 25.0f, 400.0f}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(ray.GetPoint(distance));
            // A tenth of a pixel: floats far from the origin (the airport) cost a little.
            EXPECT_NEAR(screen.x, p.x, 0.1f) << "distance " << distance;
            EXPECT_NEAR(screen.y, p.y, 0.1f) << "distance " << distance;
        }
    }
}

TEST_P(CameraTest, ViewportToWorldAndBackKeepsViewportAndDepth) {
    // x and y run from 0 to 1 across the view, while z is a depth in world units and so may be
    // well above 1.
    for (glm::vec3 v : {glm::vec3(0.5f, 0.5f, 10), glm::vec3(0, 1, 2), glm::vec3(0.9f, 0.2f, 100), glm::vec3(0.3f, 0.7f, 0.3f)}) {
        const glm::vec3 world = camera->ViewportToWorldPoint(v);
        // The tolerance grows with depth but never drops below its base: 2e-4 at depth 0.3, 0.02
        // at depth 100.
        ExpectNear(camera->WorldToViewportPoint(world), v, 2e-4f * std::max(1.0f, v.z), "viewport round trip");
        ExpectNear(camera->ScreenToWorldPoint(camera->ViewportToScreenPoint(v)), world, 1e-3f * std::max(1.0f, v.z),
            "screen and viewport agree");
    }
}

TEST_P(CameraTest, TheLookedAtPointIsAtTheCentreAndBehindIsNegative) {
    const Pose& pose = GetParam();
    const glm::vec3 v = camera->WorldToViewportPoint(pose.LookAt);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, glm::distance(pose.Position, pose.LookAt), 1e-3f);
    // The looked-at point mirrored through the camera. For the runner, (0, 7.5, -8) - (0, -7.5,
    // 14) = (0, 15, -22). It lies on the view axis too, so it is the sign of z that tells it from
    // a point in front.
    const glm::vec3 behind = pose.Position - (pose.LookAt - pose.Position);
    EXPECT_LT(camera->WorldToScreenPoint(behind).z, 0.0f);
}

TEST_P(CameraTest, TheCamerasRightShowsOnTheRightAndUpShowsUp) {
    const Pose& pose = GetParam();
    const glm::vec3 right = object->GetTransform().Right();
    const glm::vec3 up = object->GetTransform().Up();
    const glm::vec3 centre = camera->WorldToScreenPoint(pose.LookAt);
    // Asking for more than a whole pixel keeps rounding from passing as movement. Screen y grows
    // upwards, so up means a larger y.
    EXPECT_GT(camera->WorldToScreenPoint(pose.LookAt + right).x, centre.x + 1.0f);
    EXPECT_GT(camera->WorldToScreenPoint(pose.LookAt + up).y, centre.y + 1.0f);
}

TEST_P(CameraTest, TheFrustumEdgesMeetTheViewportEdges) {
    // A point fov/2 above the view axis is on the top edge; aspect sets the side edges.
    const float half = glm::radians(camera->FieldOfView) * 0.5f;
    // For the runner, half of 60 degrees puts the top edge 30 degrees from the forward direction.
    const glm::vec3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    const glm::vec3 position = GetParam().Position;
    const glm::vec3 forward = object->GetTransform().Forward();
    EXPECT_NEAR(std::acos(glm::dot(glm::normalize(top - position), forward)), half, 1e-4f);
    const glm::vec3 side = camera->ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    // The aspect scales the tangent of the half angle, not the angle itself. For the runner,
    // tan(30°) * 0.5625 is about 0.325, so the side edge is about 18 degrees off the axis, not 30
    // * 0.5625.
    EXPECT_NEAR(std::tan(std::acos(glm::dot(glm::normalize(side - position), forward))),
        std::tan(half) * 540.0f / 960.0f, 1e-4f);
}

TEST_P(CameraTest, TheProjectionMatrixAgreesWithTheConversions) {
    // Moved off the looked-at point, because at the exact centre a flipped or swapped axis would
    // go unnoticed.
    const glm::vec3 world = GetParam().LookAt + glm::vec3(1.5f, 0.7f, 2.0f);
    const glm::vec4 clip = camera->ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-5f);
    const float ndcZ = clip.z / clip.w;
    EXPECT_GT(ndcZ, -1.0f);
    EXPECT_LT(ndcZ, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(GameCameras, CameraTest, ::testing::ValuesIn(Poses),
    [](const ::testing::TestParamInfo<Pose>& info) { return std::string(info.param.Name); });

TEST(CameraConventions, TheRunnerCameraShowsPlusXOnTheRightOfTheScreen) {
    Screen::SetSize(540, 960);
    engine::Scene scene;
    auto& go = scene.CreateGameObject("Camera");
    auto& camera = go.AddComponent<Camera>();
    go.GetTransform().SetPosition({0, 7.5f, -8});
    go.GetTransform().LookAt({0, 0, 6});
    // The camera stands at x = 0 and looks straight along the track, so x = 0 falls on 270, half
    // of the width.
    EXPECT_GT(camera.WorldToScreenPoint({2, 0, 6}).x, 270.0f);
    EXPECT_LT(camera.WorldToScreenPoint({-2, 0, 6}).x, 270.0f);
    // Further along the track is higher on the screen.
    EXPECT_GT(camera.WorldToScreenPoint({0, 0, 20}).y, camera.WorldToScreenPoint({0, 0, 6}).y);
    // A tap on the lower half of the screen points down at the track ahead.
    const engine::Ray ray = camera.ScreenPointToRay({270, 200});
    // Screen y counts from the bottom, so 200 is below the middle at 480.
    EXPECT_LT(ray.Direction.y, 0.0f);
    EXPECT_GT(ray.Direction.z, 0.0f);
}

TEST(CameraConventions, TheAspectFollowsTheScreen) {
    engine::Scene scene;
    auto& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    // The size changes after the camera was made, so an aspect stored once at creation would fail
    // here.
    Screen::SetSize(960, 540);
    EXPECT_NEAR(camera.Aspect(), 960.0f / 540.0f, 1e-6f);
    // An untouched transform looks along +z, so a point straight ahead lands on half the width,
    // 960 / 2 = 480.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).x, 480.0f, 1e-3f);
    Screen::Reset();
    EXPECT_NEAR(camera.Aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST(CameraConventions, TheMainCameraIsTheTaggedOne) {
    engine::Scene scene;
    auto& first = scene.CreateGameObject("A").AddComponent<Camera>();
    // With no tagged camera, an untagged one serves as the main camera.
    EXPECT_EQ(Camera::Main(scene), &first);
    auto& tagged = scene.CreateGameObject("B");
    tagged.Tag = Camera::MainCameraTag;
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);
    // Being tagged is not enough: a disabled camera, or one whose object is inactive, is passed
    // over for the untagged one and comes back once it is on again.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    main.SetEnabled(true);
    tagged.SetActive(false); // hidden with its object
    EXPECT_EQ(Camera::Main(scene), &first);
    tagged.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &main);
    // From here on the references tagged and main refer to destroyed objects and must not be used.
    scene.DestroyImmediate(tagged); // gone for good, never a dangling camera
    EXPECT_EQ(Camera::Main(scene), &first);
    scene.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

} // namespace
