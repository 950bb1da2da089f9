/*
 * Ties a mesh and a material to an object and works out its world bounds and drawn colours. The
 * component joins the scene's Renderer when enabled and leaves it when disabled. Colours in the
 * property block win over the material's, and the material is copied on the first GetMaterial
 * call.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mMesh(std::move(mesh)), mMaterial(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    mMaterial = std::move(material);
    // Makes the next GetMaterial copy again; otherwise edits would reach the other users of the
    // new material.
    mOwnsMaterial = false;
}

Material* MeshRenderer::GetMaterial() {
    if (!mMaterial) return nullptr;
    if (!mOwnsMaterial) {
        mMaterial = mMaterial->Clone();
        mOwnsMaterial = true;
    }
    return mMaterial.get();
}

void MeshRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    if (!mMesh) {
        min = max = glm::vec3(m[3]);
        return;
    }
    const glm::vec3 centre = glm::vec3(m * glm::vec4(mMesh->BoundsCenter(), 1.0f));
    const glm::vec3 half = mMesh->BoundsSize() * 0.5f;
    glm::vec3 extent(0.0f);
    // Absolute matrix columns give the furthest reach on each world axis: half sizes (1, 0.5, 0.5)
    // turned 45 degrees about y reach 0.707 + 0.354 = 1.06 along x.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
    min = centre - extent;
    max = centre + extent;
}

void MeshRenderer::DrawnColors(glm::vec4& color, glm::vec3& emission) const {
    const Material& material = *mMaterial;
    color = mBlock.ColorOr(Material::BaseColor, material.GetBaseColor());
    emission = glm::vec3(mBlock.ColorOr(Material::EmissionColor,
        material.HasColor(Material::EmissionColor) ? material.GetColor(Material::EmissionColor) : glm::vec4(0.0f)));
}

void MeshRenderer::OnEnable() { GetScene().GetSystem<Renderer>().Add(*this); }

void MeshRenderer::OnDisable() {
    if (Renderer* r = GetScene().FindSystem<Renderer>()) r->Remove(*this);
}

} // namespace engine
