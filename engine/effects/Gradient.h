#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GradientKey {
    float Time = 0.0f; // 0..1 along the gradient
    glm::vec4 Color{1.0f};
};

// A colour ramp: linear blend between keys, the first colour before the first key
// and the last after the last one. Without keys it is plain white.
class Gradient {
public:
    std::vector<GradientKey> Keys; // in time order (AddKey keeps them so)

    Gradient() = default;
    // Two-key ramp from `start` to `end`.
    Gradient(const glm::vec4& start, const glm::vec4& end);
    // Makes it that two-key ramp, in the keys' memory.
    void SetRamp(const glm::vec4& start, const glm::vec4& end);

    Gradient& AddKey(float time, const glm::vec4& color);
    glm::vec4 Evaluate(float time) const;
};

} // namespace engine
