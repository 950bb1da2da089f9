#pragma once
#include <glm/glm.hpp>

namespace engine {
class ParticleSystem;
} // namespace engine

// What the airport's particle effects have in common: which way their emitters point and
// how a one-shot burst is set up.
namespace content {

// The emitters shoot along their local +z: tilted by these Euler angles, that is straight up.
inline constexpr glm::vec3 EmitUpwards{-90.0f, 0.0f, 0.0f};

// A burst of `count` particles the moment the effect plays, then nothing more for the rest
// of its `duration`-second cycle, which does not repeat.
void SetOneShotBurst(engine::ParticleSystem& particles, float duration, int count);

} // namespace content
