/*
 * Takes a snapshot of what decides a piece's look, which StillLayer compares with the previous one
 * to notice a change.
 */
#include "engine/render/StillPiece.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

StillPiece StillPiece::Of(const MeshRenderer& renderer, const Texture& map) {
    // The renderer must have both a material and a mesh, as neither is checked.
    const Material& material = *renderer.GetSharedMaterial();
    StillPiece p;
    p.Shape = renderer.GetMesh().get();
    // A mesh changed in place keeps its address, so the version is compared too.
    p.ShapeVersion = p.Shape->Version();
    p.Map = &map;
    p.MapVersion = map.Version();
    p.Lit = material.Lit;
    p.DoubleSided = material.DoubleSided;
    p.World = renderer.GetTransform().LocalToWorldMatrix();
    renderer.DrawnColors(p.Color, p.Emission);
    p.ScaleOffset = material.BaseMapScaleOffset();
    return p;
}

} // namespace engine
