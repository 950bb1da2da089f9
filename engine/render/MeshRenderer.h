#pragma once
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/StillPiece.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's transform, while active and enabled.
// The material is usually shared (Material::Create once, give it to many renderers);
// a property block changes colours for this renderer alone.
//
//     auto& r = go.AddComponent<engine::MeshRenderer>(engine::Mesh::RoundedBox({1, 1, 1}, 0.15f), beltMaterial);
//     r.CastShadow = true;
class MeshRenderer : public Component {
public:
    // A soft dark disc on the ground under the object.
    bool CastShadow = false;
    float ShadowRadius = 0.0f;   // world units; 0: from the mesh's footprint and the object's scale
    float ShadowOpacity = 0.45f; // at the ground; it fades as the object rises
    // Height of the ground under the object; unset: the renderer's GroundHeight.
    std::optional<float> ShadowGroundHeight;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    void SetMesh(std::shared_ptr<const Mesh> mesh) { mMesh = std::move(mesh); }
    const std::shared_ptr<const Mesh>& GetMesh() const { return mMesh; }

    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& GetSharedMaterial() const { return mMaterial; }
    // This renderer's own material: the first call swaps the shared one for a copy, so
    // changes made through it touch this renderer only. Null without a material.
    Material* GetMaterial();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { mBlock = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return mBlock; }
    bool HasPropertyBlock() const { return !mBlock.IsEmpty(); }
    void ClearPropertyBlock() { mBlock.Clear(); }

    // The mesh's bounds moved by the transform (an axis-aligned box around the turned box).
    void WorldBounds(glm::vec3& min, glm::vec3& max) const;
    // The colour and emission it is drawn with: its property block's, else its material's
    // (needs a material).
    void DrawnColors(glm::vec4& color, glm::vec3& emission) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mMesh;
    std::shared_ptr<Material> mMaterial;
    bool mOwnsMaterial = false;
    MaterialPropertyBlock mBlock;
    // How it looked in the frames it was drawn merged (the renderer's still layer).
    StillTrack mStillTrack;
    friend class StillLayer;
};

} // namespace engine
