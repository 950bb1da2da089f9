#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Scene;

// What the camera shows behind everything drawn.
//   Sky:        the renderer's sky gradient (top colour above, horizon colour at and below the horizon).
//   SolidColor: BackgroundColor.
enum class CameraClearFlags { Sky, SolidColor };

// A camera: where the scene is seen from (its object's transform) and its lens.
// The main camera is the one whose object is tagged "MainCamera"; without such a
// camera, the first camera in the scene serves.
//
// The camera looks along its transform's forward (+z), with its right (+x) to the right
// of the screen and its up (+y) up; the world is left-handed, so a camera with no turn
// shows +x on the right. The conversions below measure the screen in pixels of
// engine::Screen (origin bottom-left), the viewport from (0, 0) bottom-left to (1, 1)
// top-right; they need no graphics and work headless.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float FieldOfView = 60.0f; // vertical, degrees
    float NearClip = 0.3f;     // world units
    float FarClip = 1000.0f;   // world units
    CameraClearFlags ClearFlags = CameraClearFlags::Sky;
    glm::vec4 BackgroundColor{0.839f, 0.945f, 1.0f, 1.0f}; // sRGB, for SolidColor

    // The scene's main camera: the first active, enabled camera tagged MainCameraTag, else
    // the first active, enabled one (in the order they were enabled); nullptr when there is none.
    static Camera* Main(Scene& scene);

    // Width over height of the screen.
    float Aspect() const;
    // World to camera space (camera at the origin looking along +z, scale ignored).
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space (OpenGL depth range -1..1).
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // x, y in screen pixels; z is the distance in front of the camera in world units
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // x, y in viewport space; z as for WorldToScreenPoint.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y), z world units in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // The world point at screen pixel (x, y), z world units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // The ray from the near plane through screen pixel (x, y), into the scene.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
