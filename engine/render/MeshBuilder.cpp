/*
 * Turns a frame's gathered lists into instance data and merged triangles. Build refills the
 * instances and one batch, BuildStill a second batch with runs of its own, so neither disturbs the
 * other's merged output. Both go through Merge, which starts a new run whenever the look changes.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

gl::InstanceData InstanceOf(const MeshRenderer& r) {
    gl::InstanceData d;
    d.Model = r.GetTransform().LocalToWorldMatrix();
    const glm::mat3 linear(d.Model);
    d.NormalMatrix = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    r.DrawnColors(d.Color, d.Emission);
    return d;
}

} // namespace

void MeshBuilder::Build(RenderFrame& frame, RenderStats& stats) {
    mInstances.clear();
    mRuns.clear();
    for (const RenderFrame::Solid& s : frame.Opaque)
        mInstances.push_back(InstanceOf(*s.Renderer));
    for (RenderFrame::Draw& d : frame.Transparent) {
        if (!d.Renderer) continue;
        // The index its instance is about to get: after three opaque meshes the first transparent
        // one gets 3. Draws without a renderer take no index.
        d.Range = mInstances.size();
        mInstances.push_back(InstanceOf(*d.Renderer));
    }
    Merge(frame.Merged, frame, mBatch, mRuns, stats);
}

void MeshBuilder::BuildStill(const RenderFrame& frame, RenderStats& stats) {
    // Merge clears the batch but not the runs, whose first indices would otherwise refer to the
    // old triangles.
    mStillRuns.clear();
    Merge(frame.Still, frame, mStillBatch, mStillRuns, stats);
}

void MeshBuilder::Merge(const std::vector<RenderFrame::Small>& pieces, const RenderFrame& frame, MeshBatch& batch,
    std::vector<Run>& runs, RenderStats& stats) {
    batch.Clear();
    for (const RenderFrame::Small& s : pieces) {
        // Compared with the last run alone, so looks A, A, B, A make three runs and the pieces
        // keep their order.
        if (runs.empty() || !(runs.back().Of == s.Of)) runs.push_back({s.Of, batch.Indices().size(), 0});
        const Material& material = *s.Renderer->GetSharedMaterial();
        glm::vec4 color;
        glm::vec3 emission;
        s.Renderer->DrawnColors(color, emission);
        batch.Add(*s.Renderer->GetMesh(), s.Renderer->GetTransform().LocalToWorldMatrix(), color, emission,
            material.BaseMapScaleOffset(), s.Of.DoubleSided ? nullptr : &frame.CameraPosition);
        runs.back().IndexCount = batch.Indices().size() - runs.back().FirstIndex;
    }
    stats.MeshesDrawn += static_cast<int>(pieces.size());
}

} // namespace engine
