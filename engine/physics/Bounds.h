#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space: its centre and its half size on each axis.
struct Bounds {
    glm::vec3 Center{0.0f};
    glm::vec3 Extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 Min() const { return Center - Extents; }
    glm::vec3 Max() const { return Center + Extents; }
    glm::vec3 Size() const { return Extents * 2.0f; }

    // Points on the faces count as inside.
    bool Contains(const glm::vec3& point) const;
    // Boxes that share only a face or an edge count as intersecting.
    bool Intersects(const Bounds& other) const;
    // Grows the box so that it also holds `point` (or `other`).
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
};

} // namespace engine
