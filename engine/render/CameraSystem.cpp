#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

} // namespace

void CameraSystem::Add(CameraBrain& brain) { AddOnce(mBrains, brain); }
void CameraSystem::Remove(CameraBrain& brain) { RemoveFrom(mBrains, brain); }
void CameraSystem::Add(VirtualCamera& camera) { AddOnce(mVirtualCameras, camera); }
void CameraSystem::Remove(VirtualCamera& camera) { RemoveFrom(mVirtualCameras, camera); }

void CameraSystem::RunStage(FrameStage stage) {
    if (stage != FrameStage::LateTweens) return;
    // A brain's update runs no game code, but stay safe should the list change meanwhile.
    for (std::size_t i = 0; i < mBrains.size(); ++i) {
        CameraBrain* brain = mBrains[i];
        if (!brain->IsActiveAndEnabled()) continue;
        brain->ManualUpdate(brain->IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

} // namespace engine
