#include "app/GameWarmUp.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

namespace app {

namespace {

// A transform's local pose, to be put back exactly.
struct Pose {
    glm::vec3 Position;
    glm::quat Rotation;
    explicit Pose(const engine::Transform& t) : Position(t.LocalPosition()), Rotation(t.LocalRotation()) {}
    void Restore(engine::Transform& t) const {
        t.SetLocalPosition(Position);
        t.SetLocalRotation(Rotation);
    }
};

// Where `camera` will look when it first goes live: its first update places it on its
// targets without damping, so that update is run now and undone (the transform put back,
// the next update told to place it again).
engine::CameraState FirstState(engine::VirtualCamera& camera) {
    engine::Transform& transform = camera.GetTransform();
    const Pose before(transform);
    camera.InvalidateState();
    camera.UpdateCameraState(0.0f);
    const engine::CameraState state = camera.State();
    before.Restore(transform);
    camera.InvalidateState();
    return state;
}

} // namespace

std::size_t GameWarmUp::Views(engine::Scene& scene) {
    const std::size_t cameras = scene.FindObjectsOfType<engine::VirtualCamera>(true).size();
    return cameras > 0 ? cameras : 1;
}

void GameWarmUp::Draw(engine::Scene& scene, std::size_t index) {
    engine::Renderer& renderer = scene.GetSystem<engine::Renderer>();
    if (!renderer.HasGraphics() || index >= Views(scene)) return;
    const std::vector<engine::VirtualCamera*> views = scene.FindObjectsOfType<engine::VirtualCamera>(true);
    engine::Camera* main = engine::Camera::Main(scene);
    if (views.empty() || !main) {
        renderer.Render();
        return;
    }
    const engine::CameraState view = FirstState(*views[index]);
    engine::Transform& transform = main->GetTransform();
    const Pose before(transform);
    const float fieldOfView = main->FieldOfView;
    transform.SetPositionAndRotation(view.Position, view.Rotation);
    main->FieldOfView = view.FieldOfView;
    renderer.Render();
    before.Restore(transform);
    main->FieldOfView = fieldOfView;
}

} // namespace app
