#include "content/prefabs/Shapes.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

std::shared_ptr<engine::Material> PaletteMaterial(std::string_view hex) {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials;
    if (auto it = materials.find(hex); it != materials.end()) return it->second;
    auto material = engine::Material::Create(std::string(hex), engine::Color::Hex(hex));
    materials.emplace(std::string(hex), material);
    return material;
}

engine::GameObject& AddShape(engine::Scene& scene, engine::Transform& parent, std::string name,
    std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
    const glm::vec3& localPosition) {
    engine::GameObject& go = scene.CreateGameObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    go.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

} // namespace content
