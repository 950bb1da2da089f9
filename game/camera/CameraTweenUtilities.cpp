/*
 * Builds the tweens that carry a camera's lens, follow offset, aim offset and position to the
 * values of a CameraOption. The lens and offset tweens read and write the camera's fields through
 * a getter and setter pair, while the position tween works on the transform. The returned handle
 * lets the caller control the running tween.
 */
#include "game/camera/CameraTweenUtilities.h"

#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::TweenHandle CameraTweenUtilities::DoFOV(engine::VirtualCamera& camera, const CameraOption& option) {
    // Only FOV and Time are passed on, so the option's Ease has no effect on the lens.
    return DoFOV(camera, option.FOV, option.Time);
}

engine::TweenHandle CameraTweenUtilities::DoFOV(engine::VirtualCamera& camera, float value, float time) {
    // The lambdas outlive this call, so they capture a pointer by value; it stays valid because
    // the tween dies with its target, the camera.
    engine::VirtualCamera* lens = &camera;
    return engine::Tweens::To(
        camera, [lens] { return lens->FieldOfView; }, [lens](float fov) { lens->FieldOfView = fov; }, value, time);
}

engine::TweenHandle CameraTweenUtilities::DoOffset(engine::VirtualCamera& camera, const CameraOption& option) {
    engine::VirtualCamera* body = &camera;
    return engine::Tweens::To(
        camera, [body] { return body->FollowOffset; }, [body](glm::vec3 v) { body->FollowOffset = v; },
        option.Offset, option.Time)
        .SetEase(option.Ease);
}

engine::TweenHandle CameraTweenUtilities::DoAngle(engine::VirtualCamera& camera, const CameraOption& option) {
    engine::VirtualCamera* aim = &camera;
    return engine::Tweens::To(
        camera, [aim] { return aim->TrackedObjectOffset; }, [aim](glm::vec3 v) { aim->TrackedObjectOffset = v; },
        option.Angle, option.Time)
        .SetEase(option.Ease);
}

engine::TweenHandle CameraTweenUtilities::DoPos(engine::VirtualCamera& camera, const CameraOption& option) {
    return engine::Tweens::Move(camera.GetTransform(), option.Offset, option.Time).SetEase(option.Ease);
}

} // namespace game
