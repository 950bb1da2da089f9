#pragma once

namespace engine {

class Scene;

// The points of a frame where engine systems (input, physics, tweens, navigation,
// rendering) do their work. A frame runs, in order:
//   clocks advance; Input; Physics (fixed steps, trigger callbacks); Update;
//   routines waiting for the next frame or a time; Tweens (normal and unscaled);
//   LateUpdate; LateTweens; end-of-frame routines; deferred destruction; Render.
enum class FrameStage { Input, Physics, PreUpdate, Tweens, LateTweens, Render };

// A service that lives as long as its scene and takes part in the frame.
// Get one with Scene::GetSystem<T>(); it is created on first use.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void RunStage(FrameStage /*stage*/) {}
    // Lower runs first within a stage; systems of equal order run in creation order.
    virtual int Order() const { return 0; }
};

} // namespace engine
