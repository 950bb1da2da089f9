#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"

namespace {

// Without a window the renderer is a null renderer: the scene runs and nothing is drawn.
TEST(RendererHeadless, DrawsNothingAndCapturesNothing) {
    engine::Scene scene;
    auto& cam = scene.CreateGameObject("Camera");
    cam.AddComponent<engine::Camera>();
    scene.CreateGameObject("Box").AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("M"));
    scene.CreateGameObject("Label").AddComponent<engine::TextLabel>("+1");
    engine::Renderer& renderer = scene.GetSystem<engine::Renderer>();
    EXPECT_FALSE(renderer.HasGraphics());
    scene.RunFrames(3);
    EXPECT_EQ(renderer.Stats().DrawCalls, 0);
    EXPECT_TRUE(renderer.CaptureFrame().Empty());

    engine::LogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("never.png"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(RendererHeadless, ObjectsThatAreDestroyedOrSwitchedOffLeaveTheRenderer) {
    // The renderer must never touch a renderer that is gone; a scene that destroys one
    // mid-run and keeps drawing (a null draw still walks nothing) must stay sound.
    engine::Scene scene;
    auto& go = scene.CreateGameObject("Box");
    go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("M"));
    scene.RunFrames(1);
    go.SetActive(false);
    go.SetActive(true);
    scene.Destroy(go);
    scene.RunFrames(2);
    EXPECT_EQ(scene.FindObjectOfType<engine::MeshRenderer>(true), nullptr);
}

} // namespace
