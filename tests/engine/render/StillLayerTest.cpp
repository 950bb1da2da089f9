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
        for (const engine::RenderFrame::Small& s : frame.Merged) n += s.Settled;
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

    // A box that moves leaves the layer at once, and the picture is made again without it.
    boxes[0]->GetTransform().SetPosition({-2.0f, 0.5f, 10.0f});
    EXPECT_EQ(Frame(), Use::Rebuild);
    EXPECT_EQ(SettledCount(), 1);
    EXPECT_EQ(Frame(), Use::Reuse);

    // So does one whose colour changes.
    boxes[1]->GetSharedMaterial()->SetBaseColor({1, 0, 0, 1});
    EXPECT_EQ(Frame(), Use::None) << "nothing settled is left";
    EXPECT_EQ(SettledCount(), 0);

    // The layer off: nothing settles, nothing is kept.
    for (std::uint32_t i = 0; i <= StillLayer::SettleFrames; ++i) Frame();
    EXPECT_EQ(Frame(), Use::Reuse);
    still.Enabled = false;
    EXPECT_EQ(Frame(), Use::None);
    EXPECT_EQ(SettledCount(), 0);
}

TEST_F(StillLayerTest, AMovingViewKeepsNoPictureUntilItHoldsAgain) {
    for (std::uint32_t i = 0; i <= StillLayer::SettleFrames; ++i) Frame();
    EXPECT_EQ(Frame(), Use::Reuse);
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
    // Forgotten (the graphics context went): made again.
    still.Forget();
    EXPECT_EQ(Frame(), Use::Rebuild);
}

TEST_F(StillLayerTest, SplitTakesTheSettledPiecesOutKeepingBothOrders) {
    engine::RenderFrame f;
    for (int i = 0; i < 6; ++i) {
        f.Merged.push_back({});
        f.Merged.back().Rank = static_cast<std::uint32_t>(i);
        f.Merged.back().Settled = i % 3 != 0;
    }
    StillLayer::Split(f);
    std::vector<std::uint32_t> moving, still;
    for (const auto& s : f.Merged) moving.push_back(s.Rank);
    for (const auto& s : f.Still) still.push_back(s.Rank);
    EXPECT_EQ(moving, (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(still, (std::vector<std::uint32_t>{1, 2, 4, 5}));
}

} // namespace
