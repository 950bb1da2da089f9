#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Runs the scene's brains once a frame after the late tweens and before the renderer.
class CameraBrainStage : public SceneSystem {
public:
    explicit CameraBrainStage(Scene& scene) : mScene(scene) {}
    void RunStage(FrameStage stage) override {
        if (stage != FrameStage::LateTweens) return;
        for (CameraBrain* brain : mScene.FindObjectsOfType<CameraBrain>()) {
            if (!brain->IsActiveAndEnabled()) continue;
            brain->ManualUpdate(brain->IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        }
    }
    int Order() const override { return 100; } // after the tween manager of the stage

private:
    Scene& mScene;
};

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

void CameraBrain::OnEnable() {
    GetScene().GetSystem<CameraBrainStage>();
    mLive.Reset();
    mBlendElapsed = mBlendDuration = 0.0f;
}

VirtualCamera* CameraBrain::FindLiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : GetScene().FindObjectsOfType<VirtualCamera>()) {
        if (!v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->ActivationIndex() > best->ActivationIndex()))
            best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    for (VirtualCamera* v : GetScene().FindObjectsOfType<VirtualCamera>())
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
        mBlendFrom = mLastOutput;
        mLive = live;
    } else if (mBlendElapsed < mBlendDuration) {
        mBlendElapsed += std::max(0.0f, deltaTime);
    }

    CameraState out = live->State();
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
