/*
 * Copies placed meshes into one vertex list and one index list, transforming them on the CPU. Add
 * writes a mesh's vertices first and its triangles second, shifting the indices by the number of
 * vertices already held. Pieces pile up until Clear empties both lists. Fits is a test for the
 * caller, which Add does not repeat.
 */
#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

bool MeshBatch::Fits(const Mesh& mesh) { return mesh.Positions.size() <= MaxMeshVertices; }

void MeshBatch::Add(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color, const glm::vec3& emission,
    const glm::vec4& scaleOffset, const glm::vec3* viewer) {
    const std::size_t count = mesh.Positions.size();
    if (count == 0 || mesh.Indices.empty()) return;
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. A placement
    // flattened to nothing along one axis has determinant 0 and no inverse, so the plain matrix
    // stands in.
    const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const std::array<std::uint8_t, 4> rgba{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    const std::array<std::uint8_t, 4> glow{Byte(emission.r), Byte(emission.g), Byte(emission.b), 0};
    const glm::vec3 translation(model[3]);

    const auto base = static_cast<std::uint32_t>(mVertices.size());
    mVertices.resize(mVertices.size() + count); // grows geometrically, and keeps its memory over Clear
    // Taken after the resize, which may move the vertices.
    Vertex* out = mVertices.data() + base;
    const glm::vec2 uvScale(scaleOffset.x, scaleOffset.y), uvOffset(scaleOffset.z, scaleOffset.w);
    const bool normals = mesh.Normals.size() >= count, uvs = mesh.Uvs.size() >= count;
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = out[i];
        v.Position = linear * mesh.Positions[i] + translation;
        v.Normal = normalMatrix * (normals ? mesh.Normals[i] : glm::vec3(0, 1, 0));
        v.Uv = (uvs ? mesh.Uvs[i] : glm::vec2(0.0f)) * uvScale + uvOffset;
        v.Color = rgba;
        v.Emission = glow;
    }

    const std::size_t triangles = mesh.Indices.size() / 3;
    const bool mirrored = det < 0.0f;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &mesh.Indices[t * 3];
        if (tri[0] >= count || tri[1] >= count || tri[2] >= count) continue; // a broken mesh draws what it can
        const std::uint32_t a = base + tri[0];
        const std::uint32_t b = base + (mirrored ? tri[2] : tri[1]);
        const std::uint32_t c = base + (mirrored ? tri[1] : tri[2]);
        if (viewer) {
            // Front faces wind so that cross(b - a, c - a) points away from their viewer.
            const glm::vec3& pa = mVertices[a].Position;
            const glm::vec3 cross = glm::cross(mVertices[b].Position - pa, mVertices[c].Position - pa);
            // With a (0,0,0), b (1,0,0) and c (0,1,0) the cross is (0,0,1): a viewer at (0,0,-5)
            // gives -5 and keeps the triangle, one at (0,0,5) gives 5 and drops it. Edge-on
            // triangles give 0 and go too.
            if (glm::dot(cross, *viewer - pa) >= 0.0f) continue;
        }
        mIndices.insert(mIndices.end(), {a, b, c});
    }
}

void MeshBatch::Clear() {
    mVertices.clear();
    mIndices.clear();
}

} // namespace engine
