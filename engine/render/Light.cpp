/*
 * Lists the sun with the scene's Renderer while enabled, and derives its unit direction from the
 * object's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

void Light::OnEnable() { GetScene().GetSystem<Renderer>().Add(*this); }

void Light::OnDisable() {
    if (Renderer* r = GetScene().FindSystem<Renderer>()) r->Remove(*this);
}

} // namespace engine
