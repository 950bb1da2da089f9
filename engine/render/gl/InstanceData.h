#pragma once
// What the standard program takes per drawn instance. Internal to engine/render; plain
// data, no GL header, so the builders that fill it stay off the graphics API.
#include <glm/glm.hpp>

namespace engine::gl {

// What the standard program takes per drawn instance (attributes 3 to 11), packed one
// after another in an instance buffer.
struct InstanceData {
    glm::mat4 Model{1.0f};
    glm::mat3 NormalMatrix{1.0f};
    glm::vec4 Color{1.0f};
    glm::vec3 Emission{0.0f};
};
static_assert(sizeof(InstanceData) == 32 * sizeof(float));

} // namespace engine::gl
