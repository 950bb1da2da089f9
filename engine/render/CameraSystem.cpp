/*
 * Keeps the scene's lists of cameras, brains and virtual cameras, and runs the brains once the
 * late tweens stage comes. The lists hold plain pointers and own nothing, so a component has to
 * leave its list before it is destroyed.
 */
#include "engine/render/CameraSystem.h"

#include "engine/core/PointerList.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraSystem::Add(Camera& camera) { AddUnique(mCameras, camera); }
void CameraSystem::Remove(Camera& camera) { RemoveItem(mCameras, camera); }
void CameraSystem::Add(CameraBrain& brain) { AddUnique(mBrains, brain); }
void CameraSystem::Remove(CameraBrain& brain) { RemoveItem(mBrains, brain); }
void CameraSystem::Add(VirtualCamera& camera) { AddUnique(mVirtualCameras, camera); }
void CameraSystem::Remove(VirtualCamera& camera) { RemoveItem(mVirtualCameras, camera); }

void CameraSystem::RunStage(FrameStage stage) {
    if (stage != FrameStage::LateTweens) return;
    // A brain's update runs no game code, but stay safe should the list change meanwhile.
    for (std::size_t i = 0; i < mBrains.size(); ++i) {
        CameraBrain* brain = mBrains[i];
        if (!brain->IsActiveAndEnabled()) continue;
        // Each brain chooses its own clock, so one can keep moving at time scale 0 while another
        // stands still.
        brain->ManualUpdate(brain->IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

} // namespace engine
