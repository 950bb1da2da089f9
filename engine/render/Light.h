#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The scene's sun: a directional light shining along its object's forward (+z). The
// renderer uses the first active, enabled one; without any it uses its own default
// (soft light from above-left). Intensity 1 is the game's standard daylight; the
// renderer's ambient light fills the shade.
class Light : public Component {
public:
    glm::vec3 Color{1.0f, 0.98f, 0.94f}; // sRGB
    float Intensity = 1.0f;

    // Which way the light travels, in world space (unit length).
    glm::vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
