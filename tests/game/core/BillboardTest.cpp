/*
 * Checks that a billboard turns, on a scene frame, toward the main camera's position mirrored
 * through the origin on the ground plane, stays upright, and keeps its rotation while there is no
 * camera.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/core/Billboard.h"

namespace game {
namespace {

TEST(Billboard, FacesTheCameraPositionMirroredOnTheGround) {
    engine::Scene scene;
    auto& sign = scene.CreateGameObject("Sign");
    sign.GetTransform().SetPosition({2.0f, 1.0f, 4.0f});
    sign.AddComponent<Billboard>();

    scene.RunFrames(1); // no camera yet: left as it is
    EXPECT_FLOAT_EQ(glm::dot(sign.GetTransform().Forward(), engine::Vec3Forward), 1.0f);

    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.Tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    const struct {
        glm::vec3 Camera;
    } cases[] = {{{3.0f, 5.0f, -10.0f}}, {{-6.0f, 12.0f, 2.0f}}, {{0.0f, 8.0f, -20.0f}}};
    for (const auto& c : cases) {
        cameraObject.GetTransform().SetPosition(c.Camera);
        scene.RunFrames(1);
        // X and Z are negated and the height is the sign's own. For the camera at (3, 5, -10) the
        // target is (-3, 1, 10), and from the sign at (2, 1, 4) the direction is (-5, 0, 6) before
        // normalising.
        const glm::vec3 target(-c.Camera.x, 1.0f, -c.Camera.z);
        const glm::vec3 expected = glm::normalize(target - sign.GetTransform().Position());
        const glm::vec3 forward = sign.GetTransform().Forward();
        EXPECT_NEAR(forward.x, expected.x, 1e-5f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "stays upright: the target is at its own height";
        EXPECT_NEAR(forward.z, expected.z, 1e-5f);
    }
}

} // namespace
} // namespace game
