/*
 * Assembles the running surface and the finish line from simple shapes whose sizes and positions
 * derive from the track's width and length. Shapes are placed by their centres, so offsets of half
 * a size make them rest on the floor plane y = 0 or meet edge to edge.
 */
#include "content/prefabs/TrackPrefab.h"

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLabel.h"
#include "game/runner/FinishLine.h"

namespace content {

engine::GameObject& BuildTrack(engine::Scene& scene, const LevelTrackData& track, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("Track", parent);
    engine::Transform& t = root.GetTransform();
    const float half = track.Length * 0.5f;
    // The 0.2 thick floor is centred at -0.1 to put its top at y = 0, and at half the length to
    // start at z = 0.
    AddShape(scene, t, "Floor", engine::Mesh::Box({track.Width, 0.2f, track.Length}), PaletteMaterial(scene, "#E3EAF2"),
        {0.0f, -0.1f, half});
    // Three lanes.
    for (int side : {-1, 1}) {
        // Stripes at a sixth of the width either side of the middle make three equal lanes: a
        // width of 6 puts them at -1 and 1.
        AddShape(scene, t, side < 0 ? "LaneStripeLeft" : "LaneStripeRight",
            engine::Mesh::Box({0.08f, 0.01f, track.Length}), PaletteMaterial(scene, "#CBD6E2"),
            {side * track.Width / 6.0f, 0.005f, half});
        AddShape(scene, t, side < 0 ? "EdgeLeft" : "EdgeRight", engine::Mesh::Box({0.2f, 0.3f, track.Length}),
            PaletteMaterial(scene, "#7A8BA3"), {side * (track.Width * 0.5f + 0.1f), 0.0f, half});
    }
    return root;
}

engine::GameObject& BuildFinishLine(engine::Scene& scene, const LevelFinishLineData& line, const LevelTrackData& track,
    engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("FinishLine", parent);
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, line.Z});
    root.AddComponent<game::FinishLine>();
    auto& wall = root.AddComponent<engine::BoxCollider>();
    wall.SetIsTrigger(true);
    // Sized to the floor between the edges and centred at half its height, so it stands on the
    // floor and reaches y = 3.
    wall.SetSize({track.Width, 3.0f, 0.4f});
    wall.SetCenter({0.0f, 1.5f, 0.0f});

    // Two rows of black and white tiles.
    constexpr int Tiles = 8;
    // Square tiles fill the width exactly: a width of 8 gives tiles of 1 centred from -3.5 to 3.5.
    // Their tops at 0.012 lie above the lane stripes' 0.01, so the stripes don't show through.
    const float tile = track.Width / Tiles;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < Tiles; ++i)
            AddShape(scene, t, "Tile", engine::Mesh::Box({tile, 0.012f, tile}),
                PaletteMaterial(scene, (i + row) % 2 == 0 ? "#FFFFFF" : "#1F2D3D"),
                {-track.Width * 0.5f + tile * (i + 0.5f), 0.006f, (row - 0.5f) * tile});

    const float postX = track.Width * 0.5f + 0.25f;
    for (int side : {-1, 1})
        AddShape(scene, t, "Post", engine::Mesh::Cylinder(0.08f, 3.0f), PaletteMaterial(scene, "#95A5A6"),
            {side * postX, 1.5f, 0.0f});
    engine::GameObject& banner = AddShape(scene, t, "Banner", engine::Mesh::RoundedBox({postX * 2.0f, 0.5f, 0.1f}, 0.05f),
        PaletteMaterial(scene, "#FFB703"), {0.0f, 2.8f, 0.0f});
    engine::GameObject& caption = scene.CreateGameObject("Caption", &banner.GetTransform());
    // The banner's front face is at -0.05, so the caption floats 0.01 before it.
    caption.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.06f});
    auto& label = caption.AddComponent<engine::TextLabel>("FINISH", 0.4f);
    label.Color = {0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557 on the yellow banner
    return root;
}

} // namespace content
