#pragma once

namespace engine {
class ParticleSystem;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The sparkle burst of a unit unlocked during play: gold, yellow and white sparks that
// jump up from the middle of the unit's pad and fall back within a second. Hung under the
// unit itself (not under a state object, so it shows whatever state the unit leaves) and
// still until the unit plays it.
engine::ParticleSystem& BuildUnlockParticle(engine::Scene& scene, engine::Transform& unit);

} // namespace content
