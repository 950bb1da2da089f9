/*
 * Box arithmetic on a centre and half sizes, where growing a box goes through its corners and
 * back.
 */
#include "engine/physics/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Boxes meet unless a gap separates them on some axis: half sizes 1 and 2 still touch with
    // centres 3 apart.
    const glm::vec3 d = glm::abs(Center - o.Center);
    const glm::vec3 r = Extents + o.Extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

void Bounds::Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }

} // namespace engine
