/*
 * Moves a camera's transform towards its targets and adds the shake only to the state it hands
 * out. An update follows first and aims second, because the aim is measured from the position just
 * set, and then advances the noise clock. Since State shakes a copy, the shake never feeds back
 * into the damping. While mStateValid is false, the next update snaps.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraSystem.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// ln(100): the damping time is the time to close 99 % of a gap.
constexpr float NinetyNinePercent = 4.60517019f;

// Shared by all virtual cameras and raised before use, so the first one enabled gets 1.
std::uint64_t gNextActivation = 0;

// Yaw (about world up, 0 looking along +z, positive to the right) and pitch (positive
// looking down), degrees, of a direction.
glm::vec2 YawPitchOf(const glm::vec3& d) {
    // The level length keeps pitch within -90 to 90: the direction (1, -1, 0) gives yaw 90 and
    // pitch 45.
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(-d.y, flat))};
}

glm::quat FromYawPitch(float yaw, float pitch) {
    // Pitch is applied first and yaw about world up after it, which leaves no roll.
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

// The signed difference b - a wrapped into (-180, 180].
float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20: the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// A smooth wobble in -1..1 made of two incommensurate waves.
float Wobble(float t, float phase) {
    // The weights add up to 1, which keeps the sum in range.
    return 0.6f * std::sin(2.0f * Pi * t + phase) + 0.4f * std::sin(2.0f * Pi * 2.37f * t + 1.7f * phase);
}

} // namespace

float VirtualCamera::Damp(float gap, float damping, float deltaTime) {
    // Zero damping closes the gap even when no time has passed; otherwise no time means no
    // movement.
    if (damping <= 0.0f || deltaTime <= 0.0f) return damping <= 0.0f ? gap : 0.0f;
    // Exponential decay makes the result independent of how time is cut into frames. With damping
    // 0.5, a step of 0.25 s leaves a tenth of the gap, and two such steps leave a hundredth.
    return gap * (1.0f - std::exp(-NinetyNinePercent / damping * deltaTime));
}

void VirtualCamera::OnEnable() {
    mStateValid = false;
    mActivationIndex = ++gNextActivation;
    GetScene().GetSystem<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* cameras = GetScene().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    const bool snap = !mStateValid;
    UpdateFollow(deltaTime, snap);
    UpdateAim(deltaTime, snap);
    // Time is added up already scaled, so changing a frequency alters the pace from here on
    // without making the shake jump.
    mNoiseTime += std::max(0.0f, deltaTime) * FrequencyGain * NoiseFrequency;
    mStateValid = true;
}

void VirtualCamera::UpdateFollow(float deltaTime, bool snap) {
    Transform* target = Follow.Get();
    if (!target) return;
    Transform& self = GetTransform();
    const glm::vec3 desired = target->Position() + FollowOffset;
    if (snap) return self.SetPosition(desired);
    const glm::vec3 gap = desired - self.Position();
    const glm::vec3 step{Damp(gap.x, FollowDamping.x, deltaTime), Damp(gap.y, FollowDamping.y, deltaTime),
        Damp(gap.z, FollowDamping.z, deltaTime)};
    self.SetPosition(self.Position() + step);
}

void VirtualCamera::UpdateAim(float deltaTime, bool snap) {
    Transform* target = LookAt.Get();
    if (!target) return;
    Transform& self = GetTransform();
    const glm::vec3 toAim = target->Position() + TrackedObjectOffset - self.Position();
    if (glm::dot(toAim, toAim) < 1e-10f) return; // standing on the aim point: keep the rotation
    const glm::vec2 desired = YawPitchOf(toAim);
    if (snap) return self.SetRotation(FromYawPitch(desired.x, desired.y));
    const glm::vec2 current = YawPitchOf(self.Forward());
    // Yaw goes through DeltaAngle to turn the short way; pitch cannot wrap, so a plain difference
    // will do.
    const float yaw = current.x + Damp(DeltaAngle(current.x, desired.x), HorizontalDamping, deltaTime);
    const float pitch = current.y + Damp(desired.y - current.y, VerticalDamping, deltaTime);
    self.SetRotation(FromYawPitch(yaw, pitch));
}

CameraState VirtualCamera::State() const {
    const Transform& self = GetTransform();
    CameraState state{self.Position(), self.Rotation(), FieldOfView};
    if (AmplitudeGain == 0.0f) return state;
    const float t = mNoiseTime;
    const glm::vec3 shift = NoisePositionAmplitude * AmplitudeGain *
                            glm::vec3(Wobble(t, 0.3f), Wobble(t * 1.13f, 2.1f), Wobble(t * 0.87f, 4.4f));
    // The shift is along the camera's own axes, so it is turned into world space before it is
    // added.
    state.Position += state.Rotation * shift;
    const float angle = NoiseRotationAmplitude * AmplitudeGain;
    // Each axis has its own rate and phase so that they do not move in step; roll gets half the
    // angle.
    const glm::quat wobble = glm::angleAxis(glm::radians(angle * Wobble(t * 1.07f, 5.2f)), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(angle * Wobble(t * 0.93f, 0.9f)), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(0.5f * angle * Wobble(t * 1.21f, 3.3f)), glm::vec3(0, 0, 1));
    // Multiplied on the right, the wobble turns about the camera's own axes.
    state.Rotation = state.Rotation * wobble;
    return state;
}

} // namespace engine
