#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "game/core/Enums.h"

namespace game {

// The framing of the runner camera for one camera type. A record left at its defaults
// (every number 0, every switch off, ease Linear) is what a lookup of a type without a
// record answers.
struct CameraOption {
    CameraTypes CameraType = CameraTypes::Runner; // the key of the lookup
    glm::vec3 Offset{0.0f};   // follow offset, and the camera's world position, are tweened to it
    glm::vec3 Angle{0.0f};    // tracked-object offset of the aim (when isLookAt)
    glm::vec3 Rotation{0.0f}; // world orientation in Euler degrees (when not isLookAt)
    float FOV = 0.0f;         // degrees
    bool isDampingX = false;  // the follow axes a damping change writes
    bool isDampingY = false;
    bool isDampingZ = false;
    float DampingValue = 0.0f; // follow damping restored after a target change
    bool isFollow = false;
    bool isLookAt = false;
    float Time = 0.0f;         // seconds of every translation tween
    float MaxZ = 0.0f;         // kept with the record; nothing reads it
    engine::Ease Ease = engine::Ease::Linear;
};

} // namespace game
