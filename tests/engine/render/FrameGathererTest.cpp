/*
 * Checks how mesh renderers become a frame's draw lists: those out of view are culled, and the
 * rest are split into Opaque, Merged and Transparent and sorted. Place puts a renderer in the
 * scene and in the meshes list, and Gather hands that list to the gatherer, which fills the frame.
 * Opaque meshes small enough to batch go to Merged and larger ones to Opaque, while a blended mesh
 * goes to Transparent even when it is small. Gatherer and frame last for a whole test, so a second
 * Gather meets what the first one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameGatherer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::MeshRenderer;
using engine::RenderFrame;

// A camera at the origin looking along +z, and mesh renderers placed in front of it (or not).
class FrameGathererTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so scene has to stay declared above
    // camera, which is bound to a component created in it.
    FrameGathererTest() : camera(scene.CreateGameObject("Camera").AddComponent<engine::Camera>()) {}

    // The scene owns the new object, and the returned reference lets a test move it or look for it
    // in the lists. Call it before Gather, which sees only what is in meshes by then.
    MeshRenderer& Place(const char* name, std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
        const glm::vec3& at) {
        auto& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(at);
        auto& r = go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        meshes.push_back(&r);
        return r;
    }

    void Gather() {
        // Starting from zero makes the counts those of this one call.
        stats = engine::RenderStats{};
        gatherer.Gather(frame, camera, scene.GetSystem<engine::Renderer>(), {}, meshes, stats);
    }

    engine::Scene scene;
    engine::Camera& camera;
    // Plain pointers to components the scene owns, in the order they were placed.
    std::vector<MeshRenderer*> meshes;
    engine::FrameGatherer gatherer;
    RenderFrame frame;
    engine::RenderStats stats;
};

TEST_F(FrameGathererTest, MeshesOutsideTheViewAreCulledAndTheOthersSortedByHowTheyAreDrawn) {
    const auto sphere = engine::Mesh::Sphere(0.5f, 24, 16); // too big to merge
    // Guards the test's own premise: if this sphere could be merged, the balls would leave Opaque
    // and the checks on that list would mean nothing.
    ASSERT_FALSE(engine::MeshBatch::Fits(*sphere));
    const auto red = engine::Material::Create("Red");
    const auto blue = engine::Material::Create("Blue");
    auto glass = engine::Material::Create("Glass");
    glass->Blend = engine::MaterialBlend::Transparent;
    auto textured = engine::Material::Create("Textured");
    textured->SetTexture(engine::Material::BaseMap, engine::Texture::SoftCircle(8, 0.3f));

    Place("Behind", sphere, red, {0, 0, -20});
    // 500 across at depth 10 is almost 89 degrees off the view axis, far outside the view.
    Place("Aside", engine::Mesh::Box(), red, {500, 0, 10});
    // Interleaved, so that only sorting puts one material's (and one look's) meshes together.
    MeshRenderer& blue1 = Place("Blue 1", sphere, blue, {1, 0, 10});
    MeshRenderer& red1 = Place("Red 1", sphere, red, {2, 0, 10});
    MeshRenderer& blue2 = Place("Blue 2", sphere, blue, {3, 0, 10});
    Place("Small textured", engine::Mesh::Box(), textured, {0, 1, 10});
    Place("Small red", engine::Mesh::Box(), red, {0, 2, 10});
    Place("Small textured 2", engine::Mesh::Box(), textured, {0, 3, 10});
    MeshRenderer& pane = Place("Pane", engine::Mesh::Box(), glass, {0, 0, 15});
    // A negative scale on one axis reverses the winding of the triangles, which the draw has to
    // carry as Mirrored so that front and back faces are not confused.
    pane.GetTransform().SetLocalScale({-1, 1, 1});

    Gather();

    EXPECT_EQ(stats.MeshesCulled, 2);
    // Sorted by material: one material's meshes next to each other, to be drawn instanced.
    ASSERT_EQ(frame.Opaque.size(), 3u);
    // The three balls share z = 10, so none is nearer along the view and the material ids decide,
    // in rising order. With different depths a material's nearest mesh counts first, as the next
    // test shows.
    EXPECT_LE(frame.Opaque[0].MaterialId, frame.Opaque[1].MaterialId);
    EXPECT_LE(frame.Opaque[1].MaterialId, frame.Opaque[2].MaterialId);
    std::vector<MeshRenderer*> opaque;
    for (const RenderFrame::Solid& o : frame.Opaque) opaque.push_back(o.Renderer);
    // The order within one material is left open, so the balls are counted and not compared as a
    // sequence.
    EXPECT_EQ(std::count(opaque.begin(), opaque.end(), &blue1) + std::count(opaque.begin(), opaque.end(), &blue2) +
                  std::count(opaque.begin(), opaque.end(), &red1),
        3);

    // The small ones by look: the two textured boxes together.
    ASSERT_EQ(frame.Merged.size(), 3u);
    int lookChanges = 0;
    // Counts the neighbours that differ in look. Textured, textured, red gives 1; left as placed,
    // textured, red, textured would give 2.
    for (std::size_t i = 1; i < frame.Merged.size(); ++i) lookChanges += frame.Merged[i].Of == frame.Merged[i - 1].Of ? 0 : 1;
    EXPECT_EQ(lookChanges, 1);

    ASSERT_EQ(frame.Transparent.size(), 1u);
    EXPECT_EQ(frame.Transparent[0].Renderer, &pane);
    // The camera is at the origin facing +z, so the pane's depth is simply its z.
    EXPECT_FLOAT_EQ(frame.Transparent[0].Depth, 15.0f);
    EXPECT_TRUE(frame.Transparent[0].Mirrored);
}

TEST_F(FrameGathererTest, OpaqueDrawsGoNearToFarEachWhole) {
    // The far material is made first: sorted by material alone, it would be drawn first.
    const auto sphere = engine::Mesh::Sphere(0.5f, 24, 16);
    const auto far = engine::Material::Create("Far");
    const auto near = engine::Material::Create("Near");
    MeshRenderer& farBall = Place("Far ball", sphere, far, {0, 0, 30});
    MeshRenderer& nearBall = Place("Near ball", sphere, near, {0, 0, 10});
    // Farther than the far ball, yet it shares its material with the ball at 10. The expected
    // order of depths is therefore 10 and 50 in either order, then 30.
    MeshRenderer& alsoNear = Place("Near ball 2", sphere, near, {0, 0, 50});
    // Two looks of small boxes: the lit one has the nearest box, so its whole run goes
    // first, its far box too, before the unlit one in between.
    const auto lit = engine::Material::Create("Lit");
    auto unlit = engine::Material::Create("Unlit");
    // Lit is part of the look, so these boxes cannot share a run with the lit ones although the
    // mesh is the same.
    unlit->Lit = false;
    MeshRenderer& middle = Place("Unlit box", engine::Mesh::Box(), unlit, {0, 0, 20});
    Place("Lit box far", engine::Mesh::Box(), lit, {0, 0, 40});
    Place("Lit box near", engine::Mesh::Box(), lit, {0, 0, 5});

    Gather();

    ASSERT_EQ(frame.Opaque.size(), 3u);
    EXPECT_TRUE((frame.Opaque[0].Renderer == &nearBall && frame.Opaque[1].Renderer == &alsoNear) ||
                (frame.Opaque[0].Renderer == &alsoNear && frame.Opaque[1].Renderer == &nearBall));
    EXPECT_EQ(frame.Opaque[2].Renderer, &farBall);
    ASSERT_EQ(frame.Merged.size(), 3u);
    EXPECT_TRUE(frame.Merged[0].Of.Lit);
    EXPECT_TRUE(frame.Merged[1].Of.Lit);
    // The lit run holds depths 5 and 40 and starts nearest, so the box at 20 comes last.
    EXPECT_EQ(frame.Merged[2].Renderer, &middle);
}

TEST_F(FrameGathererTest, TransparentDrawsGoFarToNearAndEqualDepthsKeepTheirOrder) {
    // Filled in by hand, without renderers, because only the order matters here. Each entry
    // carries its own index, which shows afterwards where it went.
    frame.Transparent = {{nullptr, 0, 5.0f, 0}, {nullptr, 1, 20.0f, 1}, {nullptr, 2, 5.0f, 2}, {nullptr, 3, 20.0f, 3},
        {nullptr, 4, 12.0f, 4}};
    gatherer.SortTransparent(frame);
    std::vector<std::size_t> ranges;
    for (const RenderFrame::Draw& d : frame.Transparent) ranges.push_back(d.Range);
    // Depth 20 gives 1 and 3, then 12 gives 4, then 5 gives 0 and 2. Blending needs what lies
    // behind to be drawn first, and a stable order at equal depth keeps overlapping surfaces from
    // swapping between frames.
    EXPECT_EQ(ranges, (std::vector<std::size_t>{1, 3, 4, 0, 2}));
}

TEST_F(FrameGathererTest, ANewFrameForgetsTheLastOnesLists) {
    Place("Red", engine::Mesh::Box(), engine::Material::Create("Red"), {0, 0, 10});
    Gather();
    // Geometry written straight into the frame: Begin opens a range, Quad adds to it, and
    // EndTransparent closes it as one transparent draw at depth 1. No renderer stands behind it,
    // so the next Gather must not bring it back.
    engine::DynamicRange range = frame.World.Begin(engine::Texture::White().get(), engine::DynamicMode::Picture);
    frame.World.Quad({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0}, {1, 1}, {255, 255, 255, 255});
    frame.EndTransparent(range, 1.0f);
    ASSERT_EQ(frame.Transparent.size(), 1u);
    ASSERT_EQ(frame.Merged.size(), 1u);
    Gather();
    // Still one, not two: the list is rebuilt and not added to.
    EXPECT_EQ(frame.Merged.size(), 1u);
    EXPECT_TRUE(frame.Transparent.empty());
    EXPECT_TRUE(frame.World.Vertices().empty());
}

} // namespace
