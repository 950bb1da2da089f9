#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The shared flat-colour material of a palette colour ("#2F80ED"), made once per colour and
// scene (kept by the scene's engine::ResourceCache).
std::shared_ptr<engine::Material> PaletteMaterial(engine::Scene& scene, std::string_view hex);

// A child object drawing `mesh` with `material` at a local position: the building block
// of the primitive-made looks.
engine::GameObject& AddShape(engine::Scene& scene, engine::Transform& parent, std::string name,
    std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
    const glm::vec3& localPosition = glm::vec3(0.0f));

} // namespace content
