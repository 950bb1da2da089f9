/*
 * Converts points between world, camera, viewport and screen space, and builds picking rays, from
 * the object's transform, the lens fields and the current screen size. Nothing is cached, so each
 * call sees the latest transform. The screen versions only scale to or from the viewport ones,
 * which hold the actual projection maths. Enabled cameras list themselves with the scene's
 * CameraSystem, and that list is what Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/CameraSystem.h"

namespace engine {

Camera* Camera::Main(Scene& scene) {
    const CameraSystem* cameras = scene.FindSystem<CameraSystem>();
    if (!cameras) return nullptr;
    for (Camera* camera : cameras->Cameras())
        if (camera->GetGameObject().CompareTag(MainCameraTag)) return camera;
    // No listed camera carries the tag, so the one at the front of the list serves.
    return cameras->Cameras().empty() ? nullptr : cameras->Cameras().front();
}

void Camera::OnEnable() { GetScene().GetSystem<CameraSystem>().Add(*this); }

void Camera::OnDisable() {
    // FindSystem may give null, in which case there is no list to leave.
    if (CameraSystem* cameras = GetScene().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

float Camera::Aspect() const { return Screen::Aspect(); }

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    // For a rotation the transpose is the inverse, so no general matrix inversion is needed.
    const glm::mat3 rt = glm::transpose(r);
    glm::mat4 view(rt);
    // Column 3 holds the translation: the camera position turned into camera axes and negated. An
    // unturned camera at (0, 0, -10) sends the world origin to (0, 0, 10), ten units in front.
    view[3] = glm::vec4(-(rt * t.Position()), 1.0f);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 clip = ProjectionMatrix() * glm::vec4(local, 1.0f);
    // Points on the camera plane have no projection; keep them finite.
    const float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to 0..1, so a point on the view axis lands at 0.5. The depth is taken from camera
    // space, not from clip space, so that ViewportToWorldPoint can undo this conversion.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // In camera space the point at depth z lies on the frustum slice of that depth.
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // With a 60 degree lens and aspect 2, viewport (1, 0.5, 10) gives x = 1 * 0.577 * 2 * 10,
    // about 11.5, and y = 0.
    const glm::vec3 local{ndc.x * tanHalf * Aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = Screen::Size();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = Screen::Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint(glm::vec3(viewport, NearClip));
    // A second point one unit deeper on the same line of sight gives the direction; FarClip plays
    // no part.
    const glm::vec3 farPoint = ViewportToWorldPoint(glm::vec3(viewport, NearClip + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

} // namespace engine
