/*
 * Makes the coloured primitive parts other prefabs are put together from, with one material per
 * colour and scene.
 */
#include "content/prefabs/Shapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResourceCache.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// The colour text is the cache key, and the lambda makes the material when the cache needs it.
// Since the result is shared, recolouring it changes every shape using it; a part that changes
// colour needs its own material.
std::shared_ptr<engine::Material> PaletteMaterial(engine::Scene& scene, std::string_view hex) {
    return scene.GetSystem<engine::ResourceCache>().Get<engine::Material>(
        hex, [hex] { return engine::Material::Create(std::string(hex), engine::Color::Hex(hex)); });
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
