#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameGatherer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayer.h"

namespace {

using engine::StillLayer;
using Use = engine::StillLayer::Use;

// Two small boxes in front of a camera at the origin, gathered frame after frame.
class StillLayerTest : public ::testing::Test {
protected:
    StillLayerTest() : camera(scene.CreateGameObject("Camera").AddComponent<engine::Camera>()) {
        for (const float x : {-2.0f, 2.0f}) {
            auto& go = scene.CreateGameObject("Box");
            go.GetTransform().SetPosition({x, 0.0f, 10.0f});
            boxes.push_back(&go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Box")));
        }
    }

    // Gathers a frame and says what the still layer makes of it.
    Use Frame() {
        engine::RenderStats stats;
        gatherer.Gather(frame, camera, scene.GetSystem<engine::Renderer>(), {}, boxes, stats, &still);
        return still.Decide(frame, 540, 960, glm::vec4(1.0f));
    }
    int SettledCount() const {
        int n = 0;
        for (const engine::RenderFrame::Small& s : frame.Merged) n += s.StillIndex >= 0;
        return n;
    }

    engine::Scene scene;
    engine::Camera& camera;
    std::vector<engine::MeshRenderer*> boxes;
    engine::FrameGatherer gatherer;
    engine::RenderFrame frame;
    StillLayer still;
};

TEST_F(StillLayerTest, PiecesSettleAfterLookingTheSameAndAChangeStartsTheirCountAgain) {
    for (std::uint32_t i = 1; i < StillLayer::SettleFrames; ++i) {
        EXPECT_EQ(Frame(), Use::None);
        EXPECT_EQ(SettledCount(), 0);
    }
    // Settled, under a view that has held since the last frame: the picture is made once,
    // then used as long as nothing changes.
    EXPECT_EQ(Frame(), Use::Rebuild);
    EXPECT_EQ(SettledCount(), 2);
    EXPECT_EQ(Frame(), Use::Reuse);
    EXPECT_EQ(Frame(), Use::Reuse);

    // A box that moves leaves the layer at once: the scene is drawn whole until a picture
    // may be made again (RebuildGap after the last), then it is made without the box.
    boxes[0]->GetTransform().SetPosition({-2.0f, 0.5f, 10.0f});
    std::uint32_t whole = 0;
    Use use = Use::None;
    while ((use = Frame()) == Use::None && whole < StillLayer::RebuildGap) ++whole;
    EXPECT_EQ(use, Use::Rebuild);
    EXPECT_EQ(whole, StillLayer::RebuildGap - 3) << "three frames since the last picture";
    EXPECT_EQ(SettledCount(), 1);
    EXPECT_EQ(Frame(), Use::Reuse);

    // Having moved, it takes longer to settle again: counted from its move, the frames
    // drawn whole, the picture's, the one above, these and the one it settles in.
    std::uint32_t waited = 0;
    while (Frame() == Use::Reuse) ++waited;
    EXPECT_EQ(SettledCount(), 2);
    EXPECT_EQ(whole + 2 + waited + 1, StillLayer::MovedSettleFrames);

    // A change of colour is a change too.
    boxes[1]->GetSharedMaterial()->SetBaseColor({1, 0, 0, 1});
    EXPECT_EQ(Frame(), Use::None);
    EXPECT_EQ(SettledCount(), 1);

    // The layer off: nothing settles, nothing is kept.
    still.Enabled = false;
    EXPECT_EQ(Frame(), Use::None);
    EXPECT_EQ(SettledCount(), 0);
}

TEST_F(StillLayerTest, AMovingViewKeepsNoPictureUntilItHoldsAgain) {
    for (std::uint32_t i = 0; i <= StillLayer::SettleFrames; ++i) Frame();
    EXPECT_EQ(Frame(), Use::Reuse);
    for (std::uint32_t i = 0; i < StillLayer::RebuildGap; ++i) Frame();
    // The camera turns for a few frames: each differs from the one before.
    for (int i = 1; i <= 3; ++i) {
        camera.GetTransform().SetPosition({0.01f * static_cast<float>(i), 0.0f, 0.0f});
        EXPECT_EQ(Frame(), Use::None);
    }
    EXPECT_EQ(Frame(), Use::Rebuild) << "held for one frame";
    EXPECT_EQ(Frame(), Use::Reuse);

    // A picture of another size is another picture.
    engine::RenderStats stats;
    gatherer.Gather(frame, camera, scene.GetSystem<engine::Renderer>(), {}, boxes, stats, &still);
    EXPECT_EQ(still.Decide(frame, 270, 480, glm::vec4(1.0f)), Use::None);
    EXPECT_EQ(Frame(), Use::Reuse) << "back to the kept picture's view";
    // Forgotten (the graphics context went): made again at once.
    still.Forget();
    EXPECT_EQ(Frame(), Use::Rebuild);
}

TEST_F(StillLayerTest, APieceThatSettlesLaterWaitsForTheNextPictureAndSplitKeepsBothOrders) {
    for (std::uint32_t i = 0; i <= StillLayer::SettleFrames + StillLayer::RebuildGap; ++i) Frame();
    ASSERT_EQ(Frame(), Use::Reuse);
    // A third box, between the two in gathering order.
    auto& go = scene.CreateGameObject("Box");
    go.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    boxes.insert(boxes.begin() + 1, &go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Box")));
    // Once it has settled, the kept picture still holds the other two, and it is drawn
    // with the moving pieces until a picture may be made again.
    for (std::uint32_t i = 1; i < StillLayer::SettleFrames; ++i) EXPECT_EQ(Frame(), Use::Reuse);
    EXPECT_EQ(Frame(), Use::Rebuild) << "long after the last picture";

    // Right after that picture, the middle box leaves it and comes back: until the gap has
    // passed, the scene is drawn whole; then the two outer boxes are kept, not the middle.
    boxes[1]->GetTransform().SetPosition({0.0f, 0.5f, 10.0f});
    EXPECT_EQ(Frame(), Use::None);
    Use use = Use::None;
    for (std::uint32_t i = 0; i < StillLayer::RebuildGap && use == Use::None; ++i) use = Frame();
    ASSERT_EQ(use, Use::Rebuild);
    EXPECT_EQ(SettledCount(), 2);
    still.Split(frame);
    ASSERT_EQ(frame.Still.size(), 2u);
    ASSERT_EQ(frame.Merged.size(), 1u);
    EXPECT_EQ(frame.Merged[0].Renderer, boxes[1]);
    for (const engine::RenderFrame::Small& s : frame.Still) EXPECT_NE(s.Renderer, boxes[1]);
}

} // namespace
