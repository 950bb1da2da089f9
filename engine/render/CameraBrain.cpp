/*
 * Drives a real camera from the virtual camera that ranks highest, blending when that choice
 * changes. Each ManualUpdate first refreshes the virtual cameras' states, then picks one, then
 * mixes its state with the saved view and writes the result to the transform and lens. The last
 * written state is kept as the start of the next blend.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"

namespace engine {

namespace {

// Eases t in 0..1 with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

void CameraBrain::OnEnable() {
    mCameras = &GetScene().GetSystem<CameraSystem>();
    mCameras->Add(*this);
    mLive.Reset();
    mBlendElapsed = mBlendDuration = 0.0f;
}

void CameraBrain::OnDisable() {
    if (mCameras) mCameras->Remove(*this);
}

const CameraSystem* CameraBrain::Cameras() const {
    // Before OnEnable has stored the system, the scene is asked instead; the result may still be
    // null.
    return mCameras ? mCameras : GetScene().FindSystem<CameraSystem>();
}

VirtualCamera* CameraBrain::FindLiveCamera() const {
    const CameraSystem* cameras = Cameras();
    if (!cameras) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras->VirtualCameras()) {
        if (!v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->ActivationIndex() > best->ActivationIndex()))
            best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    if (const CameraSystem* cameras = Cameras())
        for (VirtualCamera* v : cameras->VirtualCameras())
            if (v->IsActiveAndEnabled()) v->UpdateCameraState(deltaTime);

    VirtualCamera* live = FindLiveCamera();
    if (!live) {
        mLive.Reset();
        return;
    }
    if (live != mLive.Get()) {
        // A cut on the first camera ever shown; a blend from the last view otherwise.
        mBlendDuration = mHasOutput ? std::max(0.0f, DefaultBlendTime) : 0.0f;
        mBlendElapsed = 0.0f;
        // The last output may itself be a mix, so a change in mid-blend goes on from the view on
        // screen without a jump.
        mBlendFrom = mLastOutput;
        mLive = live;
    } else if (mBlendElapsed < mBlendDuration) {
        // Time counts from the frame after the change, so the first blended frame still shows the
        // old view.
        mBlendElapsed += std::max(0.0f, deltaTime);
    }

    CameraState out = live->State();
    // Also guards the division: with a duration of 0 this is false and the new state is used
    // whole.
    if (mBlendElapsed < mBlendDuration) {
        const float t = SmoothStep(std::clamp(mBlendElapsed / mBlendDuration, 0.0f, 1.0f));
        out.Position = glm::mix(mBlendFrom.Position, out.Position, t);
        out.Rotation = glm::slerp(mBlendFrom.Rotation, out.Rotation, t);
        out.FieldOfView = mBlendFrom.FieldOfView + (out.FieldOfView - mBlendFrom.FieldOfView) * t;
    }
    GetTransform().SetPositionAndRotation(out.Position, out.Rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->FieldOfView = out.FieldOfView;
    mLastOutput = out;
    mHasOutput = true;
}

} // namespace engine
