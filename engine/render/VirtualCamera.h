#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// What a virtual camera would show: where the lens is, where it points and how wide it is.
struct CameraState {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f; // vertical, degrees
};

// A camera placement that a CameraBrain may show through the real Camera. Each virtual
// camera has three optional parts:
//
//   follow  With a Follow target, the camera's own transform moves towards
//           target position + FollowOffset (world axes). Each axis closes its gap
//           independently: FollowDamping is about the seconds the axis takes to close
//           99 % of a gap (0 = rigid, the camera sits on the spot every frame).
//   aim     With a LookAt target, the camera turns to face target position +
//           TrackedObjectOffset (world axes). HorizontalDamping damps the turn about the
//           world up axis, VerticalDamping the tilt, in the same seconds as above. The
//           camera never rolls while it aims.
//   noise   A hand-held shake added on top of the result (never written back to the
//           transform): AmplitudeGain scales how far it shakes, FrequencyGain how fast.
//           A gain of 0 is perfectly still.
//
// Without a Follow target the transform stays where it is put (tweens may move it);
// without a LookAt target it keeps its own rotation. The brain shows the virtual camera
// of the highest Priority among the active, enabled ones.
class VirtualCamera : public Component {
public:
    int Priority = 10;
    float FieldOfView = 60.0f; // vertical, degrees

    Ref<Transform> Follow;
    Ref<Transform> LookAt;

    glm::vec3 FollowOffset{0.0f};
    glm::vec3 FollowDamping{1.0f}; // seconds per axis (x, y, z)

    glm::vec3 TrackedObjectOffset{0.0f};
    float HorizontalDamping = 0.5f; // seconds
    float VerticalDamping = 0.5f;   // seconds

    float AmplitudeGain = 0.0f;
    float FrequencyGain = 1.0f;
    // The shake at gain 1: metres of positional wobble, degrees of angular wobble, and
    // wobbles per second.
    float NoisePositionAmplitude = 0.05f;
    float NoiseRotationAmplitude = 0.4f;
    float NoiseFrequency = 2.0f;

    // Advances follow, aim and noise by `deltaTime` seconds. The brain calls it once a
    // frame for every active virtual camera; the first update after the camera is enabled
    // (or after InvalidateState) places it on its targets without damping.
    void UpdateCameraState(float deltaTime);
    // The next update snaps to the targets instead of damping towards them.
    void InvalidateState() { mStateValid = false; }

    // The transform's pose and FieldOfView with the current noise added.
    CameraState State() const;
    // Order in which virtual cameras became enabled; the latest one wins a tie of priority.
    std::uint64_t ActivationIndex() const { return mActivationIndex; }

    // The part of `gap` that damping closes in `deltaTime` seconds: all of it for a
    // damping of 0, 99 % of it after `damping` seconds.
    static float Damp(float gap, float damping, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateFollow(float deltaTime, bool snap);
    void UpdateAim(float deltaTime, bool snap);

    bool mStateValid = false;
    std::uint64_t mActivationIndex = 0;
    float mNoiseTime = 0.0f;
};

} // namespace engine
