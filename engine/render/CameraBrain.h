#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;
class CameraSystem;

// Sits on the object of a real Camera and shows one virtual camera through it. Brains and
// virtual cameras list themselves with the scene's CameraSystem while they are active and
// enabled, so finding them costs nothing per frame. Once a frame, after the late tweens
// (so that everything that moves targets or virtual cameras in Update, LateUpdate or a
// tween has moved), the brain updates every active virtual camera of its scene, picks
// the live one — the highest Priority among the active, enabled virtual cameras; of equal
// ones, the one enabled last — and writes its state into the camera's transform and
// field of view.
//
// When the live camera changes, the view blends from where the old camera stood to the
// new one over DefaultBlendTime seconds (ease in and out); 0 cuts at once. Without any
// active virtual camera the real camera is left alone.
class CameraBrain : public Component {
public:
    float DefaultBlendTime = 0.0f; // seconds
    // Damping, noise and blends advance in unscaled time, so a paused game still frames.
    bool IgnoreTimeScale = false;

    // The virtual camera shown now (nullptr when none is active).
    VirtualCamera* ActiveVirtualCamera() const { return mLive.Get(); }
    // The highest-ranking active, enabled virtual camera of the scene right now.
    VirtualCamera* FindLiveCamera() const;
    bool IsBlending() const { return mBlendElapsed < mBlendDuration; }

    // The brain's frame: update the virtual cameras, pick the live one, drive the camera.
    // Run by the scene after the late tweens; tests may call it directly.
    void ManualUpdate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The scene's list of virtual cameras (none before the first camera was enabled).
    const CameraSystem* Cameras() const;

    // The scene's camera system; it lives as long as the scene.
    CameraSystem* mCameras = nullptr;
    Ref<VirtualCamera> mLive;
    CameraState mBlendFrom;
    float mBlendElapsed = 0.0f;
    float mBlendDuration = 0.0f;
    CameraState mLastOutput;
    bool mHasOutput = false;
};

} // namespace engine
