#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Reset() {
    View = nullptr;
    Opaque.clear();
    Merged.clear();
    Transparent.clear();
    World.Clear();
    Shadows = DynamicRange{};
}

bool RenderFrame::SphereVisible(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : Planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void RenderFrame::EndTransparent(DynamicRange range, float depth) {
    World.End(range);
    if (range.Count <= 0) return;
    const std::size_t index = World.AddRange(range);
    Transparent.push_back({nullptr, index, depth, Transparent.size(), false});
}

} // namespace engine
