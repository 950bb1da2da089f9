#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ChangeStamp.h"

namespace engine {

namespace gl {
struct MeshBuffers;
}

// Triangles with a normal and a texture coordinate at every vertex. The shape makers
// below build the engine's primitives procedurally, centred on the origin, with
// outward unit normals; each shape of given measures is built once and shared.
//
// Winding: seen from the side the normals point to (in the left-handed world, with x to
// the right and y up), a triangle's corners run counter-clockwise, OpenGL's front face;
// the renderer culls the other side. In plain vector arithmetic: cross(b - a, c - a)
// points against the normal.
class Mesh {
public:
    std::string Name;
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;
    std::vector<std::uint32_t> Indices; // three per triangle

    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // After editing the arrays: recomputes the bounds; the GPU copy is refreshed at the next draw.
    void MarkChanged();
    // Sets the order of each triangle's corners to match the vertex normals (see Winding).
    void OrientTrianglesToNormals();

    std::size_t TriangleCount() const { return Indices.size() / 3; }
    const glm::vec3& BoundsMin() const { return mBoundsMin; }
    const glm::vec3& BoundsMax() const { return mBoundsMax; }
    glm::vec3 BoundsCenter() const { return (mBoundsMin + mBoundsMax) * 0.5f; }
    glm::vec3 BoundsSize() const { return mBoundsMax - mBoundsMin; }
    // Increases with every MarkChanged; no other mesh has had it (NextChangeStamp).
    std::uint64_t Version() const { return mVersion; }

    // --- primitives (sizes in world units; "segments" around, "rings" from pole to pole)
    // Box of `size`, one flat face of uvs 0..1 per side.
    static std::shared_ptr<const Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // Box of 8 shared corners whose normals point out through the corners (12 triangles,
    // a third of Box's vertices): for pieces too small on screen for their flat faces'
    // light to show, such as the legs and bags of a crowd.
    static std::shared_ptr<const Mesh> SmoothBox(const glm::vec3& size = glm::vec3(1.0f));
    // Box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // `segments` steps around each rounded edge: 2 (108 triangles) reads as round at the size
    // of luggage on the phone's screen; 4 or more for big, close things.
    static std::shared_ptr<const Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f,
        int segments = 2);
    // Upright cylinder (along y) with flat caps.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Upright cone: base disc at -height/2, apex at +height/2.
    static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright capsule: `height` from end to end (at least 2 * radius).
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
        int rings = 12);
    // Flat ground piece in the xz plane facing +y; u along +x, v along +z.
    static std::shared_ptr<const Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);
    // Flat card in the xy plane facing -z (towards a camera looking along +z); u along +x, v along +y.
    static std::shared_ptr<const Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));

    // For the renderer: the GPU copy, made and refreshed when drawn.
    std::unique_ptr<gl::MeshBuffers>& GpuSlot() const { return mGpu; }

private:
    glm::vec3 mBoundsMin{0.0f};
    glm::vec3 mBoundsMax{0.0f};
    std::uint64_t mVersion = NextChangeStamp();
    mutable std::unique_ptr<gl::MeshBuffers> mGpu;
};

} // namespace engine
