#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The renderer's colour and emission: its property block's, else its material's.
void ColorsOf(const MeshRenderer& r, const Material& material, glm::vec4& color, glm::vec3& emission) {
    const MaterialPropertyBlock& block = r.GetPropertyBlock();
    color = block.ColorOr(Material::BaseColor, material.GetBaseColor());
    emission = glm::vec3(block.ColorOr(Material::EmissionColor,
        material.HasColor(Material::EmissionColor) ? material.GetColor(Material::EmissionColor) : glm::vec4(0.0f)));
}

gl::InstanceData InstanceOf(const MeshRenderer& r, const Material& material) {
    gl::InstanceData d;
    d.Model = r.GetTransform().LocalToWorldMatrix();
    const glm::mat3 linear(d.Model);
    d.NormalMatrix = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    ColorsOf(r, material, d.Color, d.Emission);
    return d;
}

} // namespace

void MeshBuilder::Build(RenderFrame& frame, RenderStats& stats) {
    mInstances.clear();
    mRuns.clear();
    mInstances.reserve(frame.Opaque.size() + frame.Transparent.size());
    for (const RenderFrame::Solid& s : frame.Opaque)
        mInstances.push_back(InstanceOf(*s.Renderer, *s.Renderer->GetSharedMaterial()));
    for (RenderFrame::Draw& d : frame.Transparent) {
        if (!d.Renderer) continue;
        d.Range = mInstances.size();
        mInstances.push_back(InstanceOf(*d.Renderer, *d.Renderer->GetSharedMaterial()));
    }
    BuildMerged(frame, stats);
}

void MeshBuilder::BuildMerged(const RenderFrame& frame, RenderStats& stats) {
    mBatch.Clear();
    if (frame.Merged.empty()) return;
    for (const RenderFrame::Small& s : frame.Merged) {
        if (mRuns.empty() || !(mRuns.back().Of == s.Of)) mRuns.push_back({s.Of, mBatch.Indices().size(), 0});
        const Material& material = *s.Renderer->GetSharedMaterial();
        glm::vec4 color;
        glm::vec3 emission;
        ColorsOf(*s.Renderer, material, color, emission);
        mBatch.Add(*s.Renderer->GetMesh(), s.Renderer->GetTransform().LocalToWorldMatrix(), color, emission,
            material.BaseMapScaleOffset(), s.Of.DoubleSided ? nullptr : &frame.CameraPosition);
        mRuns.back().IndexCount = mBatch.Indices().size() - mRuns.back().FirstIndex;
    }
    stats.MeshesDrawn += static_cast<int>(frame.Merged.size());
}

} // namespace engine
