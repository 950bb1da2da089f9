#pragma once
#include "engine/tween/TweenHandle.h"
#include "game/camera/CameraOption.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// The tweens that move a virtual camera to a framing. Each tween has the virtual camera
// (or, for the position, its transform) as its target, so Kill on either stops it and it
// dies with the camera.
class CameraTweenUtilities {
public:
    // Field of view to the option's FOV in its Time, with the tweens' default ease.
    static engine::TweenHandle DoFOV(engine::VirtualCamera& camera, const CameraOption& option);
    static engine::TweenHandle DoFOV(engine::VirtualCamera& camera, float value, float time);
    // Follow offset to Offset in Time, ease Ease.
    static engine::TweenHandle DoOffset(engine::VirtualCamera& camera, const CameraOption& option);
    // Tracked-object offset of the aim to Angle in Time, ease Ease.
    static engine::TweenHandle DoAngle(engine::VirtualCamera& camera, const CameraOption& option);
    // The camera transform's world position to Offset in Time, ease Ease.
    static engine::TweenHandle DoPos(engine::VirtualCamera& camera, const CameraOption& option);
};

} // namespace game
