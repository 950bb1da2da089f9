#pragma once
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// The scene's live cameras, camera brains and virtual cameras, and the brains' frame.
// They enter the lists when they become active and enabled (OnEnable) and
// leave them when they stop being so (OnDisable, also on destruction), so a frame never
// has to search the scene for them. Once a frame, after the late tweens and before the
// renderer, every listed brain updates.
class CameraSystem : public SceneSystem {
public:
    explicit CameraSystem(Scene& /*scene*/) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // In the order they became active and enabled.
    const std::vector<Camera*>& Cameras() const { return mCameras; }
    const std::vector<CameraBrain*>& Brains() const { return mBrains; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return mVirtualCameras; }

    void RunStage(FrameStage stage) override;
    int Order() const override { return 100; } // after the tween manager of the stage

private:
    std::vector<Camera*> mCameras;
    std::vector<CameraBrain*> mBrains;
    std::vector<VirtualCamera*> mVirtualCameras;
};

} // namespace engine
