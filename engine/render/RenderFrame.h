#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/DynamicGeometry.h"

namespace engine {

class Transform;

class Camera;
class Mesh;
class MeshRenderer;
class Texture;

// Everything one frame draws: the view, the light and the look gathered from the scene
// (FrameGatherer), the visible meshes sorted for drawing, and the geometry the feature
// builders make. The renderer keeps one between frames: Reset empties the lists and keeps
// their memory.
struct RenderFrame {
    // --- the view
    const Camera* View = nullptr;
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 CameraPosition{0.0f};
    glm::vec3 CameraRight{1, 0, 0}, CameraUp{0, 1, 0}, CameraForward{0, 0, 1};
    glm::quat CameraRotation{1, 0, 0, 0};
    std::array<glm::vec4, 6> Planes{}; // the view's side planes, pointing inwards

    // --- the light and the look (sRGB)
    glm::vec3 LightDirection{0, -1, 0};
    glm::vec3 LightColor{0.0f};
    glm::vec3 AmbientSky{0.0f}, AmbientGround{0.0f};
    glm::vec4 SkyTop{0.0f}, SkyHorizon{0.0f}; // the horizon is the fog's colour too
    glm::vec2 FogRange{0.0f};                 // start and end; both 0 without fog

    // An opaque mesh drawn instanced; neighbours of one material, mesh and handedness after
    // sorting are drawn together.
    struct Solid {
        MeshRenderer* Renderer = nullptr;
        std::uint32_t MaterialId = 0;
        const Mesh* Shape = nullptr;
        bool Mirrored = false;
        float Near = 0.0f;       // the depth of its bounds' nearest point
        float Group = 0.0f;      // the nearest of its draw's meshes: draws go near to far
        std::uint32_t Rank = 0;  // its place when sorted by how it is drawn
    };
    // What merged small meshes share to be drawn in one run.
    struct Look {
        const Texture* Map = nullptr;
        bool Lit = true;
        bool DoubleSided = false;
        bool operator==(const Look&) const = default;
    };
    // A small opaque mesh, merged with its look's (MeshBatch).
    struct Small {
        MeshRenderer* Renderer = nullptr;
        Look Of;
        float Near = 0.0f;       // the depth of its bounds' nearest point
        float Group = 0.0f;      // the nearest of its run's pieces: runs go near to far
        std::uint32_t Rank = 0;  // its place when sorted by look
        int StillIndex = -1;     // its place among the settled pieces (StillLayer); -1: not settled
    };
    // Something transparent: a mesh (one instance) or a range of the world geometry.
    struct Draw {
        MeshRenderer* Renderer = nullptr; // null for a range of World
        std::size_t Range = 0;            // the range, or the mesh's instance (MeshBuilder)
        float Depth = 0.0f;
        std::size_t Order = 0; // queued n-th: equal depths keep their order
        bool Mirrored = false; // a mesh's mirrored transform turns its winding round
    };
    std::vector<Solid> Opaque;
    std::vector<Small> Merged;
    std::vector<Small> Still; // the still layer's pieces when it is used (StillLayer), out of Merged
    std::vector<Draw> Transparent;

    DynamicGeometry World; // labels, images, particles, trails and shadows in world space
    DynamicRange Shadows;  // the blob shadows' part of World, drawn first

    void Reset();

    // Distance in front of the camera along its view.
    float DepthOf(const glm::vec3& p) const { return glm::dot(p - CameraPosition, CameraForward); }
    bool SphereVisible(const glm::vec3& centre, float radius) const;
    // Where a flat world piece (a label, an image) lies: its transform's, or facing the
    // camera at the transform's position and scale when it is a billboard.
    glm::mat4 PlacementOf(const Transform& t, bool billboard) const;
    // How far a flat piece of `size` reaches from its centre under the transform's scale.
    static float ReachOf(const Transform& t, const glm::vec2& size);
    // Closes a range of World started with World.Begin and queues it among the transparent
    // draws (an empty one is dropped).
    void EndTransparent(DynamicRange range, float depth);
};

} // namespace engine
