#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World conventions: y up, +z forward, +x right (left-handed). Euler angles are in
// degrees and applied in the order z, then x, then y: rotation = Ry * Rx * Rz.
// A positive y turn takes +z towards +x; a positive x turn tips +z down.
glm::quat QuatFromEuler(const glm::vec3& eulerDegrees);
// The inverse of QuatFromEuler, each angle in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& q);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Angle in degrees wrapped to [0, 360).
float WrapAngle360(float degrees);
// Angle in degrees wrapped to (-180, 180].
float WrapAngle180(float degrees);

inline constexpr glm::vec3 Vec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 Vec3Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Vec3Right{1.0f, 0.0f, 0.0f};

} // namespace engine
