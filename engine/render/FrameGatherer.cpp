/*
 * Turns a camera, the lights and the mesh renderers into the lists a frame is drawn from. Gather
 * sets up the view first, since culling and depths need it, then puts each visible mesh into the
 * transparent, merged or opaque list. The two solid lists are sorted twice: once to bring equal
 * draws together, once to order those runs by nearest depth. The transparent list stays in
 * gathering order until SortTransparent puts it far to near.
 */
#include "engine/render/FrameGatherer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A mirrored transform turns the winding round.
bool IsMirrored(const MeshRenderer& r) { return glm::determinant(glm::mat3(r.GetTransform().LocalToWorldMatrix())) < 0.0f; }

void GatherView(RenderFrame& frame, const Camera& camera) {
    frame.View = &camera;
    frame.ViewProjection = camera.ViewProjectionMatrix();
    const Transform& ct = camera.GetTransform();
    frame.CameraPosition = ct.Position();
    frame.CameraRotation = ct.Rotation();
    frame.CameraRight = frame.CameraRotation * glm::vec3(1, 0, 0);
    frame.CameraUp = frame.CameraRotation * glm::vec3(0, 1, 0);
    frame.CameraForward = frame.CameraRotation * glm::vec3(0, 0, 1);
    // The view's side planes from the rows of the matrix (pointing inwards).
    const glm::mat4& m = frame.ViewProjection;
    // glm indexes a matrix column first, so a row takes component i of each of the four columns.
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when its clip x lies between -w and w: w + x >= 0 gives r3 + r0, and w -
    // x >= 0 gives r3 - r0. The y and z pairs follow the same way.
    frame.Planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With unit normals, a plane's value at a point is a distance in world units, comparable with
    // a sphere's radius.
    for (glm::vec4& p : frame.Planes) p /= glm::length(glm::vec3(p));
}

void GatherLook(RenderFrame& frame, const Renderer& look, const std::vector<Light*>& lights) {
    Light* sun = nullptr;
    // The first active light in the list becomes the sun and later ones are ignored; with none,
    // the look's defaults stand in.
    for (Light* l : lights)
        if (l->IsActiveAndEnabled()) {
            sun = l;
            break;
        }
    frame.LightDirection = glm::normalize(sun ? sun->Direction() : look.DefaultLightDirection);
    frame.LightColor = (sun ? sun->Color * sun->Intensity : look.DefaultLightColor) * look.SunStrength;
    frame.AmbientSky = look.AmbientSkyColor;
    frame.AmbientGround = look.AmbientGroundColor;
    frame.SkyTop = look.SkyTopColor;
    frame.SkyHorizon = look.SkyHorizonColor;
    frame.FogRange = look.Fog ? glm::vec2(look.FogStart, look.FogEnd) : glm::vec2(0.0f);
}

// Gives every member of a run of neighbours that `same` puts together the nearest depth of
// the run, and every item its place in the list.
template <class Item, class Same> void GroupNearest(std::vector<Item>& items, Same same) {
    // Only neighbours are joined, so the list must already be sorted by what `same` compares. Near
    // values 5, 2, 9 with the first two alike give Group 2, 2, 9 and Rank 0, 1, 2.
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        float nearest = items[first].Near;
        while (end < items.size() && same(items[first], items[end])) nearest = std::min(nearest, items[end++].Near);
        for (std::size_t i = first; i < end; ++i) {
            items[i].Group = nearest;
            items[i].Rank = static_cast<std::uint32_t>(i);
        }
        first = end;
    }
}

// Runs by their nearest depth; each run whole and in its order, runs at one depth in theirs.
template <class Item> bool NearFirst(const Item& a, const Item& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    // std::sort may reorder equal items, so without Rank two runs of equal Group could interleave.
    return a.Rank < b.Rank;
}

} // namespace

void FrameGatherer::Gather(RenderFrame& frame, const Camera& camera, const Renderer& look, const std::vector<Light*>& lights,
    const std::vector<MeshRenderer*>& meshes, RenderStats& stats, StillLayer* still) const {
    frame.Reset();
    GatherView(frame, camera);
    GatherLook(frame, look, lights);
    if (still) still->Begin();

    for (MeshRenderer* r : meshes) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* material = r->GetSharedMaterial().get();
        if (!mesh || !material || mesh->Indices.empty()) continue;
        glm::vec3 min, max;
        r->WorldBounds(min, max);
        const glm::vec3 centre = (min + max) * 0.5f;
        // Half the box's diagonal, so the sphere holds the whole box: a 2 x 2 x 2 box gives about
        // 1.73.
        const float radius = glm::length(max - centre);
        if (!frame.SphereVisible(centre, radius)) {
            ++stats.MeshesCulled;
            continue;
        }
        const float depth = frame.DepthOf(centre);
        if (material->Blend == MaterialBlend::Transparent) {
            frame.Transparent.push_back({r, 0, depth, frame.Transparent.size(), IsMirrored(*r)});
        } else if (MeshBatch::Fits(*mesh)) {
            const std::shared_ptr<Texture> map = material->GetTexture(Material::BaseMap);
            // Meshes without a map share the white texture, so they can fall into one run.
            const RenderFrame::Look pieceLook{map ? map.get() : Texture::White().get(), material->Lit, material->DoubleSided};
            // The depth at which the sphere begins, not its centre: centre 10 with radius 4 sorts
            // as 6.
            frame.Merged.push_back({r, pieceLook, depth - radius});
            if (still) frame.Merged.back().StillIndex = still->Settled(*r, pieceLook);
        } else {
            frame.Opaque.push_back({r, material->Id(), mesh, IsMirrored(*r), depth - radius});
        }
    }
    // Opaque draws go near to far (each draw, and each run of merged pieces, placed by its
    // nearest mesh), so that the depth test turns away the hidden parts of what comes later
    // before they are shaded. The depth test decides what shows whatever the order.
    using Solid = RenderFrame::Solid;
    using Small = RenderFrame::Small;
    const auto sameSolidDraw = [](const Solid& a, const Solid& b) {
        return a.MaterialId == b.MaterialId && a.Shape == b.Shape && a.Mirrored == b.Mirrored;
    };
    // Sorts by the same three fields that sameSolidDraw compares, or equal draws would end up in
    // separate runs. A at 8, B at 3 and A at 1 become A, A, B here, and A's run then goes first
    // with Group 1.
    std::sort(frame.Opaque.begin(), frame.Opaque.end(), [](const Solid& a, const Solid& b) {
        if (a.MaterialId != b.MaterialId) return a.MaterialId < b.MaterialId;
        if (a.Shape != b.Shape) return a.Shape < b.Shape;
        return a.Mirrored < b.Mirrored;
    });
    GroupNearest(frame.Opaque, sameSolidDraw);
    std::sort(frame.Opaque.begin(), frame.Opaque.end(), NearFirst<Solid>);
    std::sort(frame.Merged.begin(), frame.Merged.end(), [](const Small& a, const Small& b) {
        if (a.Of.Map != b.Of.Map) return a.Of.Map < b.Of.Map;
        if (a.Of.Lit != b.Of.Lit) return a.Of.Lit < b.Of.Lit;
        return a.Of.DoubleSided < b.Of.DoubleSided;
    });
    GroupNearest(frame.Merged, [](const Small& a, const Small& b) { return a.Of == b.Of; });
    std::sort(frame.Merged.begin(), frame.Merged.end(), NearFirst<Small>);
}

void FrameGatherer::SortTransparent(RenderFrame& frame) const {
    using Draw = RenderFrame::Draw;
    // Blending needs what lies behind to be drawn first. Order, the list's length when the draw
    // was added, keeps draws at equal depth in a fixed sequence.
    std::sort(frame.Transparent.begin(), frame.Transparent.end(), [](const Draw& a, const Draw& b) {
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        return a.Order < b.Order;
    });
}

} // namespace engine
