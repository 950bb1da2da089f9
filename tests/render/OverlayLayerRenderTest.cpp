#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

// Real GL through SDL's offscreen driver: a checkered floor under an overlay of layered,
// see-through pieces (a shadow, a panel over it, a row on the panel, a picture on the row),
// a label apart from them, and a button whose colour the test changes when it likes.
class OverlayLayerRenderTest : public rendertest::OffscreenSuite<OverlayLayerRenderTest> {
protected:
    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        Camera& camera = StartScene("Overlay");
        camera.GetTransform().SetPosition({0.0f, 9.0f, -9.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 3.0f});
        auto floor = Material::Create("Floor");
        floor->SetTexture(Material::BaseMap, Texture::Checker(64, 2, {0.95f, 0.95f, 0.96f, 1}, {0.6f, 0.62f, 0.7f, 1}));
        floor->SetTextureScale(Material::BaseMap, {5.0f, 5.0f});
        GameObject& go = scene->CreateGameObject("Floor");
        go.GetTransform().SetPosition({0.0f, -0.1f, 3.0f});
        go.AddComponent<MeshRenderer>(Mesh::Box({20.0f, 0.2f, 20.0f}), floor);
        picture = Texture::Checker(16, 4, {1.0f, 0.7f, 0.0f, 0.9f}, {0.2f, 0.5f, 1.0f, 0.5f});
        drawing = scene->GetSystem<Renderer>().OnDrawOverlay.Subscribe([this](Renderer& r) {
            const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
            r.DrawScreenRect({0.05f * w, 0.05f * h - 4.0f}, {0.95f * w, 0.4f * h - 4.0f}, {0, 0, 0, 0.3f});
            r.DrawScreenRect({0.05f * w, 0.05f * h}, {0.95f * w, 0.4f * h}, panel);
            r.DrawScreenRect({0.08f * w, 0.1f * h}, {0.92f * w, 0.2f * h}, {1, 1, 1, 0.08f});
            r.DrawScreenRect({0.1f * w, 0.12f * h}, {0.3f * w, 0.18f * h}, {1, 1, 1, 0.95f}, picture.get());
            r.DrawScreenRect({0.1f * w, 0.9f * h}, {0.5f * w, 0.95f * h}, {0.9f, 0.2f, 0.3f, 0.7f});
            r.DrawScreenRect({0.3f * w, 0.55f * h}, {0.7f * w, 0.65f * h}, button);
        });
    }

    // Frames with the button's colour changing in each (it pulses), then held.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            button.g = 0.5f + 0.4f * static_cast<float>(i % 7) / 7.0f;
            scene->RunFrame();
        }
    }
    // The picture as the overlay layer has it, and drawn whole, are the same to a colour
    // step where see-through layers blend (the kept picture holds them blended already).
    void ExpectSameAsDrawnWhole(const char* what) {
        SCOPED_TRACE(what);
        Renderer& renderer = scene->GetSystem<Renderer>();
        const Bitmap kept = renderer.CaptureFrame();
        EXPECT_TRUE(renderer.Stats().OverlayKept);
        renderer.KeepStillOverlay = false;
        const Bitmap whole = renderer.CaptureFrame();
        EXPECT_FALSE(renderer.Stats().OverlayKept);
        renderer.KeepStillOverlay = true;
        ASSERT_EQ(kept.Width, whole.Width);
        ASSERT_EQ(kept.Height, whole.Height);
        int worst = 0;
        for (std::size_t i = 0; i < kept.Pixels.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<int>(kept.Pixels[i]) - static_cast<int>(whole.Pixels[i])));
        EXPECT_LE(worst, 2);
    }

    Subscription drawing;
    std::shared_ptr<Texture> picture;
    glm::vec4 panel{0.08f, 0.12f, 0.2f, 0.85f};
    glm::vec4 button{1.0f, 0.7f, 0.0f, 1.0f};
};

TEST_F(OverlayLayerRenderTest, TheStillPartOfTheOverlayComesFromItsKeptPictureAndLooksTheSame) {
    Renderer& renderer = scene->GetSystem<Renderer>();
    RunFrames(static_cast<int>(OverlayLayer::SettleFrames) + 2);
    EXPECT_TRUE(renderer.Stats().OverlayKept);
    ExpectSameAsDrawnWhole("kept");
}

TEST_F(OverlayLayerRenderTest, AChangeToAKeptPieceShowsInTheNextFrame) {
    Renderer& renderer = scene->GetSystem<Renderer>();
    RunFrames(static_cast<int>(OverlayLayer::SettleFrames) + 2);
    ASSERT_TRUE(renderer.Stats().OverlayKept);
    panel = {0.6f, 0.1f, 0.1f, 0.9f};
    const Bitmap changed = renderer.CaptureFrame();
    const glm::vec4 at = changed.PixelAt(changed.Width / 2, changed.Height - 1 - changed.Height * 3 / 10);
    EXPECT_GT(at.r, 0.45f) << "the panel's new red, over the floor";
    EXPECT_LT(at.g, 0.25f);
    // And once it has stayed so, it is kept again, as drawn whole.
    RunFrames(static_cast<int>(OverlayLayer::SettleFrames + OverlayLayer::RebuildGap));
    ExpectSameAsDrawnWhole("kept again");
}

} // namespace
