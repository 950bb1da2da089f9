#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayer.h"
#include "engine/render/Texture.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

// Real GL through SDL's offscreen driver: a tiled floor and boxes floating over it (no two
// surfaces touch, so the order they are drawn in cannot change a pixel), one of them moved
// every frame, under a still camera.
class StillLayerRenderTest : public rendertest::OffscreenSuite<StillLayerRenderTest> {
protected:
    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        camera = &StartScene("Still");
        camera->GetTransform().SetPosition({0.0f, 9.0f, -9.0f});
        camera->GetTransform().LookAt({0.0f, 0.0f, 3.0f});
        auto floor = Material::Create("Floor");
        floor->SetTexture(Material::BaseMap, Texture::Checker(64, 2, {0.95f, 0.95f, 0.96f, 1}, {0.8f, 0.82f, 0.86f, 1}));
        floor->SetTextureScale(Material::BaseMap, {5.0f, 5.0f});
        Add(Mesh::Box({20.0f, 0.2f, 20.0f}), {0.0f, -0.1f, 3.0f}, floor);
        for (int i = 0; i < 3; ++i)
            boxes.push_back(&Add(Mesh::Box(), {-3.0f + 3.0f * static_cast<float>(i), 1.5f, 2.0f},
                Material::Create("Box", {0.9f, 0.3f + 0.2f * static_cast<float>(i), 0.2f, 1.0f})));
        mover = &Add(Mesh::Box({0.8f, 0.8f, 0.8f}), {0.0f, 1.5f, 6.0f}, Material::Create("Mover", {0.2f, 0.4f, 0.9f, 1.0f}));
    }

    MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, const glm::vec3& at, std::shared_ptr<Material> material) {
        GameObject& go = scene->CreateGameObject("Piece");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // Frames with the mover sliding along x.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++step;
            mover->GetTransform().SetPosition({-2.0f + 0.05f * static_cast<float>(step % 80), 1.5f, 6.0f});
            scene->RunFrame();
        }
    }
    // The picture with the still layer as it is, and the same frame drawn whole.
    void ExpectSameAsDrawnWhole(const char* what) {
        SCOPED_TRACE(what);
        Renderer& renderer = scene->GetSystem<Renderer>();
        const Bitmap kept = renderer.CaptureFrame();
        const int still = renderer.Stats().StillPieces;
        renderer.KeepStillPicture = false;
        const Bitmap whole = renderer.CaptureFrame();
        EXPECT_EQ(renderer.Stats().StillPieces, 0);
        renderer.KeepStillPicture = true;
        ASSERT_EQ(kept.Width, whole.Width);
        ASSERT_EQ(kept.Height, whole.Height);
        int differing = 0;
        for (std::size_t i = 0; i < kept.Pixels.size(); i += 4)
            differing += kept.Pixels[i] != whole.Pixels[i] || kept.Pixels[i + 1] != whole.Pixels[i + 1] ||
                         kept.Pixels[i + 2] != whole.Pixels[i + 2];
        EXPECT_EQ(differing, 0) << "with " << still << " pieces from the kept picture";
    }
    glm::vec4 ColourAt(const Bitmap& frame, const glm::vec3& world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return frame.PixelAt(static_cast<int>(s.x), frame.Height - 1 - static_cast<int>(s.y));
    }

    Camera* camera = nullptr;
    std::vector<MeshRenderer*> boxes;
    MeshRenderer* mover = nullptr;
    int step = 0;
};

TEST_F(StillLayerRenderTest, AStillViewIsDrawnFromItsKeptPictureAndLooksTheSame) {
    Renderer& renderer = scene->GetSystem<Renderer>();
    RunFrames(static_cast<int>(StillLayer::SettleFrames) + 2);
    EXPECT_EQ(renderer.Stats().StillPieces, 4) << "the floor and the three boxes";
    EXPECT_FALSE(renderer.Stats().StillRebuilt);
    ExpectSameAsDrawnWhole("still");
    // The moving box is drawn over the kept picture where it is now.
    const Bitmap frame = renderer.CaptureFrame();
    const glm::vec4 mid = ColourAt(frame, mover->GetTransform().Position());
    EXPECT_GT(mid.b, mid.r + 0.3f);

    // At half the resolution, the kept picture is of the smaller target.
    renderer.RenderScale = 0.5f;
    RunFrames(static_cast<int>(StillLayer::RebuildGap) + 2);
    EXPECT_EQ(renderer.Stats().StillPieces, 4);
    ExpectSameAsDrawnWhole("half resolution");
    renderer.RenderScale = 1.0f;
}

TEST_F(StillLayerRenderTest, WhatChangesInTheStillPartShowsInTheNextFrame) {
    Renderer& renderer = scene->GetSystem<Renderer>();
    RunFrames(static_cast<int>(StillLayer::SettleFrames) + 2);
    ASSERT_EQ(renderer.Stats().StillPieces, 4);

    // A box turns green: it leaves the kept picture at once (the scene is drawn whole),
    // and once a picture may be made again it is made without it.
    const glm::vec3 first = boxes[0]->GetTransform().Position();
    MaterialPropertyBlock green;
    green.SetColor(Material::BaseColor, {0.1f, 0.8f, 0.2f, 1.0f});
    boxes[0]->SetPropertyBlock(green);
    RunFrames(1);
    EXPECT_EQ(renderer.Stats().StillPieces, 0);
    const glm::vec4 c = ColourAt(renderer.CaptureFrame(), first);
    EXPECT_GT(c.g, c.r + 0.3f);
    ExpectSameAsDrawnWhole("a colour changed");
    RunFrames(static_cast<int>(StillLayer::RebuildGap));
    EXPECT_EQ(renderer.Stats().StillPieces, 3);
    ExpectSameAsDrawnWhole("made again without it");

    // Another box is lifted away, and one hidden: the floor shows where they were.
    const glm::vec3 second = boxes[1]->GetTransform().Position();
    boxes[1]->GetTransform().SetPosition(second + glm::vec3(0.0f, 0.0f, 40.0f));
    boxes[2]->GetGameObject().SetActive(false);
    RunFrames(1);
    const Bitmap moved = renderer.CaptureFrame();
    for (const glm::vec3& p : {second, glm::vec3(3.0f, 1.5f, 2.0f)}) {
        const glm::vec4 floor = ColourAt(moved, p);
        EXPECT_GT(floor.r, 0.7f);
        EXPECT_GT(floor.b, 0.7f) << "the floor, not a box";
    }
    ExpectSameAsDrawnWhole("moved and hidden");
    RunFrames(static_cast<int>(StillLayer::RebuildGap));
    EXPECT_EQ(renderer.Stats().StillPieces, 1) << "the floor";

    // The camera moves: nothing is kept while it does, and a picture is made once it holds.
    RunFrames(static_cast<int>(StillLayer::RebuildGap));
    for (int i = 1; i <= 3; ++i) {
        camera->GetTransform().SetPosition({0.1f * static_cast<float>(i), 9.0f, -9.0f});
        RunFrames(1);
        EXPECT_EQ(renderer.Stats().StillPieces, 0);
    }
    RunFrames(1);
    EXPECT_TRUE(renderer.Stats().StillRebuilt);
    EXPECT_EQ(renderer.Stats().StillPieces, 1);
    ExpectSameAsDrawnWhole("the camera held again");
}

} // namespace
