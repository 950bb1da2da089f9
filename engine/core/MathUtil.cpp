/*
 * Converts between Euler degrees, quaternions and look directions, building on glm.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector: z, then x, then y.
    return glm::normalize(qy * qx * qz);
}

float WrapAngle360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Catches tiny negative inputs too: adding 360 to -1e-6 rounds to 360 itself, outside the
    // promised range.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

float WrapAngle180(float d) {
    float r = WrapAngle360(d);
    // 270 becomes -90, while 180 stays 180.
    return r > 180.0f ? r - 360.0f : r;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element equals -sin(x). The clamp keeps rounding errors from making asin return NaN. As
    // asin gives -90 to 90, Euler (100, 0, 0) comes back as (80, 180, 180), the same rotation.
    const float r12 = m[2][1];
    const float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: the y and z turns share an axis; put it all in y.
        z = 0.0f;
        // With x at 90, y 30 and z 10 come back as y 20 and z 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapAngle360(glm::degrees(x)), WrapAngle360(glm::degrees(y)), WrapAngle360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, f.y > 0.0f ? -1.0f : 1.0f), f); // looking straight up or down
    r = glm::normalize(r);
    // Already unit length, since f and r are perpendicular unit vectors.
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

} // namespace engine
