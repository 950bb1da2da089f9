/*
 * Aims its object at a point derived from the main camera; without a camera the rotation stays as
 * it is.
 */
#include "game/core/Billboard.h"

#include "engine/render/Camera.h"

namespace game {

void Billboard::LateUpdate() {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    const glm::vec3 c = camera->GetTransform().Position();
    engine::Transform& self = Transform();
    // A camera at (10, 5, -4) and an object at height 2 give the point (-10, 2, 4).
    self.LookAt(glm::vec3(-c.x, self.Position().y, -c.z));
}

} // namespace game
