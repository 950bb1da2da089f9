#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// Which local value of a transform a track drives.
enum class TrackProperty { LocalPosition, LocalRotation, LocalScale };

// How values between two keys are blended. Smooth eases in and out of every key
// (a Hermite curve with zero tangents: the value rests for an instant on each key).
enum class Interpolation { Linear, Smooth };

struct VectorKey {
    float Time = 0.0f; // seconds from the start of the clip
    glm::vec3 Value{0.0f};
};

struct RotationKey {
    float Time = 0.0f; // seconds from the start of the clip
    glm::quat Value{1.0f, 0.0f, 0.0f, 0.0f};
};

// Keyframes of one local value of one transform, found by `Path` relative to the
// animated object ("" is the object itself, "Arm/Hand" a descendant).
// Position and scale tracks use VectorKeys, rotation tracks RotationKeys; keys are
// kept in time order whatever order they are added in. Before the first key the
// track holds the first value, after the last key the last value. Rotations take
// the shorter way between two keys, so keys of one track should be less than half
// a turn apart.
class AnimationTrack {
public:
    std::string Path;
    TrackProperty Property = TrackProperty::LocalPosition;
    Interpolation Interp = Interpolation::Linear;
    std::vector<VectorKey> VectorKeys;
    std::vector<RotationKey> RotationKeys;

    // Position or scale key.
    AnimationTrack& AddKey(float time, const glm::vec3& value);
    // Rotation key.
    AnimationTrack& AddKey(float time, const glm::quat& value);
    // Rotation key from Euler degrees (the world's z, x, y order).
    AnimationTrack& AddEulerKey(float time, const glm::vec3& degrees);

    bool Empty() const;
    glm::vec3 EvaluateVector(float time) const;
    glm::quat EvaluateRotation(float time) const;

    // Writes the value at `time` into `target`. With weight < 1 the value is blended
    // from what the target holds now (a cross-fade).
    void Apply(Transform& target, float time, float weight = 1.0f) const;
};

} // namespace engine
