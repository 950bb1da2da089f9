#include "engine/render/SceneWarmUp.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {

// A transform's local pose, to be put back exactly.
struct Pose {
    glm::vec3 Position;
    glm::quat Rotation;
    explicit Pose(const Transform& t) : Position(t.LocalPosition()), Rotation(t.LocalRotation()) {}
    void Restore(Transform& t) const {
        t.SetLocalPosition(Position);
        t.SetLocalRotation(Rotation);
    }
};

// Where `camera` will look when it first goes live: its first update places it on its
// targets without damping, so that update is run now and undone (the transform put back,
// the next update told to place it again).
CameraState FirstState(VirtualCamera& camera) {
    Transform& transform = camera.GetTransform();
    const Pose before(transform);
    camera.InvalidateState();
    camera.UpdateCameraState(0.0f);
    const CameraState state = camera.State();
    before.Restore(transform);
    camera.InvalidateState();
    return state;
}

} // namespace

std::size_t SceneWarmUp::Views(Scene& scene) {
    const std::size_t cameras = scene.FindObjectsOfType<VirtualCamera>(true).size();
    return cameras > 0 ? cameras : 1;
}

void SceneWarmUp::Draw(Scene& scene, std::size_t index) {
    Renderer& renderer = scene.GetSystem<Renderer>();
    if (!renderer.HasGraphics() || index >= Views(scene)) return;
    const std::vector<VirtualCamera*> views = scene.FindObjectsOfType<VirtualCamera>(true);
    Camera* main = Camera::Main(scene);
    if (views.empty() || !main) {
        renderer.RenderWarmUp();
        return;
    }
    const CameraState view = FirstState(*views[index]);
    Transform& transform = main->GetTransform();
    const Pose before(transform);
    const float fieldOfView = main->FieldOfView;
    transform.SetPositionAndRotation(view.Position, view.Rotation);
    main->FieldOfView = view.FieldOfView;
    renderer.RenderWarmUp();
    before.Restore(transform);
    main->FieldOfView = fieldOfView;
}

} // namespace engine
