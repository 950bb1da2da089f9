/*
 * Checks that a portrait picture centred in a window of another shape is drawn, kept and captured
 * as if the bars were not there. SetUp gives each test a green clear colour and a red box at the
 * origin; the tests resize the shared window, run frames and read captures. The first compares
 * sizes and marker pixels, the other two compare a capture made with a kept layer to one drawn
 * whole after switching that layer off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayer.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

// A portrait game in windows of other shapes (real GL through SDL's offscreen driver): the
// scene and the overlay draw into the centred picture, whose pixels are what a capture
// reads back.
class LetterboxRenderTest : public rendertest::OffscreenSuite<LetterboxRenderTest> {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        // The limits are width over height: 9/21 is about 0.43 and 9/16 about 0.56. A window
        // outside this range gets bars.
        options.NarrowestAspect = 9.0f / 21.0f;
        options.WidestAspect = 9.0f / 16.0f;
        OpenWindow(options);
    }
    static void TearDownTestSuite() {
        sWindow.reset();
        Screen::Reset();
    }

    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        Camera& camera = StartScene("Letterbox");
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = {0.2f, 0.6f, 0.3f, 1.0f};
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        GameObject& box = scene->CreateGameObject("Box");
        box.AddComponent<MeshRenderer>(Mesh::RoundedBox(glm::vec3(2.0f), 0.2f), Material::Create("Box", {1, 0, 0, 1}));
    }
    void TearDown() override {
        // Runs after a skipped SetUp too, hence the check on the window. The scene goes first,
        // while the GL context still exists.
        scene.reset();
        if (sWindow) sWindow->Resize(540, 960);
    }

};

TEST_F(LetterboxRenderTest, TheSceneAndTheOverlayFillThePictureBetweenTheBars) {
    struct Case {
        int Width, Height;     // the window
        // 540 by 400 is 1.35, too wide, so the height stays and the width becomes 400 * 9/16 =
        // 225. 300 by 960 is 0.31, too narrow, so the width stays and the height becomes 300 *
        // 21/9 = 700. 400 by 900 is 0.44, within the limits, and keeps its size.
        int PictureWidth, PictureHeight;
    };
    // Within the window's first size: the offscreen driver's surface does not grow.
    const Case cases[] = {
        {540, 400, 225, 400}, // wider: bars left and right
        {300, 960, 300, 700}, // narrower than the tallest phone: bars above and below
        {400, 900, 400, 900}, // a tall phone's shape: filled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        sWindow->Resize(c.Width, c.Height);
        ASSERT_EQ(sWindow->Width(), c.Width) << "the window took its size";
        EXPECT_EQ(Screen::Width(), c.PictureWidth);
        EXPECT_EQ(Screen::Height(), c.PictureHeight);

        // A marker in the overlay's bottom-left corner, in picture pixels.
        Subscription marker = scene->GetSystem<Renderer>().OnDrawOverlay.Subscribe(
            [](Renderer& r) { r.DrawScreenRect({0, 0}, {20, 20}, {1, 1, 0, 1}); });
        scene->RunFrames(1);
        const Bitmap frame = scene->GetSystem<Renderer>().CaptureFrame();
        ASSERT_EQ(frame.Width, c.PictureWidth);
        ASSERT_EQ(frame.Height, c.PictureHeight);
        const glm::vec4 centre = frame.PixelAt(frame.Width / 2, frame.Height / 2);
        EXPECT_GT(centre.r, 0.5f) << "the box sits in the picture's middle";
        EXPECT_LT(centre.g, 0.3f);
        // Bitmap rows count from the top while the overlay counts from the bottom, so row Height -
        // 1 - 10 (389 of 400) falls in the middle of the 20-pixel marker.
        const glm::vec4 corner = frame.PixelAt(10, frame.Height - 1 - 10);
        EXPECT_GT(corner.r, 0.9f) << "the overlay's origin is the picture's corner";
        EXPECT_GT(corner.g, 0.9f);
        EXPECT_LT(corner.b, 0.1f);
        const glm::vec4 topRight = frame.PixelAt(frame.Width - 1, 0);
        EXPECT_NEAR(topRight.g, 0.6f, 0.02f) << "the camera's clear colour up to the picture's edge, no bar";
        EXPECT_NEAR(topRight.b, 0.3f, 0.02f);
    }
}

TEST_F(LetterboxRenderTest, TheKeptStillPictureIsThePicturesOwnBetweenTheBars) {
    // A piece small enough to be merged, so that it settles into the still picture.
    GameObject& piece = scene->CreateGameObject("Piece");
    // Off the middle, so a kept picture put back shifted or scaled would differ from the whole
    // one.
    piece.GetTransform().SetPosition({1.5f, 1.0f, 0.0f});
    piece.AddComponent<MeshRenderer>(Mesh::Box({1.0f, 1.0f, 1.0f}), Material::Create("Piece", {0.2f, 0.3f, 0.9f, 1}));
    Renderer& renderer = scene->GetSystem<Renderer>();
    for (const auto& [width, height] : {std::pair{540, 400}, std::pair{300, 960}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        sWindow->Resize(width, height);
        // Waits out the longer of the two delays after the resize, with two frames to spare, so
        // that a picture kept at the new size exists.
        scene->RunFrames(static_cast<int>(std::max(StillLayer::SettleFrames, StillLayer::RebuildGap)) + 2);
        const Bitmap kept = renderer.CaptureFrame();
        EXPECT_GT(renderer.Stats().StillPieces, 0);
        // No frame runs between the captures, so both show the same moment and differ only in the
        // layer. The switch goes back on for the next size.
        renderer.KeepStillPicture = false;
        const Bitmap whole = renderer.CaptureFrame();
        renderer.KeepStillPicture = true;
        ASSERT_EQ(kept.Pixels.size(), whole.Pixels.size());
        EXPECT_TRUE(kept.Pixels == whole.Pixels);
    }
}

TEST_F(LetterboxRenderTest, TheKeptOverlayPictureLiesOnThePictureBetweenTheBars) {
    // A see-through panel with a row on it, kept, and a bar that changes every frame.
    float pulse = 0.0f;
    Subscription drawing = scene->GetSystem<Renderer>().OnDrawOverlay.Subscribe([&](Renderer& r) {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        r.DrawScreenRect({0.1f * w, 0.1f * h}, {0.9f * w, 0.4f * h}, {0.1f, 0.1f, 0.3f, 0.8f});
        r.DrawScreenRect({0.15f * w, 0.15f * h}, {0.85f * w, 0.25f * h}, {1, 1, 1, 0.3f});
        // Apart from the panel in height (0.7 to 0.8 against 0.1 to 0.4), so its changes leave the
        // still part untouched.
        r.DrawScreenRect({0.2f * w, 0.7f * h}, {0.8f * w, 0.8f * h}, {1.0f, pulse, 0.0f, 1.0f});
    });
    Renderer& renderer = scene->GetSystem<Renderer>();
    for (const auto& [width, height] : {std::pair{540, 400}, std::pair{300, 960}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        sWindow->Resize(width, height);
        for (int i = 0; i < static_cast<int>(OverlayLayer::SettleFrames) + 2; ++i) {
            // Cycles through 0, 0.2, 0.4, 0.6 and 0.8, so the bar differs from one frame to the
            // next and cannot settle while the panel does.
            pulse = static_cast<float>(i % 5) / 5.0f;
            scene->RunFrame();
        }
        const Bitmap kept = renderer.CaptureFrame();
        EXPECT_TRUE(renderer.Stats().OverlayKept);
        renderer.KeepStillOverlay = false;
        const Bitmap whole = renderer.CaptureFrame();
        renderer.KeepStillOverlay = true;
        // The loop below indexes both buffers by the first one's size, so a mismatch has to end
        // the test here.
        ASSERT_EQ(kept.Pixels.size(), whole.Pixels.size());
        int worst = 0;
        for (std::size_t i = 0; i < kept.Pixels.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<int>(kept.Pixels[i]) - static_cast<int>(whole.Pixels[i])));
        EXPECT_LE(worst, 2) << "the same to a colour step where the layers blend";
    }
}

} // namespace
