/*
 * Builds a pair of striped conveyor belts, one on each side of x = 0, each resting on a grey
 * frame. Both belts share one material, which also goes to the ConveyorBelt component on the root
 * along with the speed.
 */
#include "content/prefabs/ConveyorBeltPrefab.h"

#include <algorithm>

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/runner/ConveyorBelt.h"

namespace content {

namespace {
constexpr float BeltX = 4.2f;
constexpr float BeltWidth = 0.8f;
constexpr float StripeLength = 1.0f; // one texture repeat per unit of belt
} // namespace

engine::GameObject& BuildConveyorBelt(engine::Scene& scene, float fromZ, float toZ, float beltSpeed,
    engine::Transform* parent) {
    auto& root = scene.CreateGameObject("ConveyorBelt", parent);
    auto& belt = root.AddComponent<game::ConveyorBelt>();
    belt.BeltSpeed = beltSpeed;
    // At least one unit long, even if toZ is not beyond fromZ: 10 to 10.4 gives a belt from 10 to
    // 11.
    const float length = std::max(toZ - fromZ, 1.0f);

    auto material = engine::Material::Create("Belt");
    glm::vec4 dark(1.0f), light(1.0f);
    engine::Color::TryParse("#2D3436", dark);
    engine::Color::TryParse("#4B5559", light);
    material->SetTexture(engine::Material::BaseMap, engine::Texture::Stripes(64, 4, light, dark, 0.3f));
    // Repeats grow with length so the stripes keep their size: a belt of 20 units shows 20
    // repeats.
    material->SetTextureScale(engine::Material::BaseMap, {1.0f, length / StripeLength});
    belt.BeltMat = material;

    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 centre{side * BeltX, 0.5f, fromZ + length * 0.5f};
        AddShape(scene, root.GetTransform(), side < 0 ? "BeltLeft" : "BeltRight",
            engine::Mesh::Box({BeltWidth, 0.1f, length}), material, centre);
        // The frame spans heights 0.005 to 0.455 and the belt 0.45 to 0.55, so they overlap
        // slightly and leave no gap.
        AddShape(scene, root.GetTransform(), side < 0 ? "FrameLeft" : "FrameRight",
            engine::Mesh::Box({BeltWidth + 0.2f, 0.45f, length}), PaletteMaterial(scene, "#95A5A6"), centre - glm::vec3(0, 0.27f, 0));
    }
    return root;
}

} // namespace content
