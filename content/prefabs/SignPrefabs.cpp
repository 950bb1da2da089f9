#include "content/prefabs/SignPrefabs.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/runner/PassengerRewardSign.h"
#include "game/runner/RewardSign.h"

namespace content {

namespace {

// Each sign fades its own icon: a material of its own, drawn unlit and blended.
std::shared_ptr<engine::Material> IconMaterial(const char* name, const glm::vec4& color) {
    auto material = engine::Material::Create(name, color);
    material->Blend = engine::MaterialBlend::Transparent;
    material->Lit = false;
    material->DoubleSided = true;
    return material;
}

engine::TextLabel& AddText(engine::Scene& scene, engine::GameObject& root, const glm::vec4& color) {
    auto& go = scene.CreateGameObject("RewardText", &root.GetTransform());
    go.GetTransform().SetLocalPosition({0.2f, 0.0f, 0.0f});
    auto& label = go.AddComponent<engine::TextLabel>("", 0.45f);
    label.Color = color;
    label.OutlineWidth = 0.1f;
    label.Alignment = engine::TextAlignment::Left;
    return label;
}

} // namespace

engine::GameObject& BuildRewardSign(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject(RewardSignTemplateName);
    auto& sign = root.AddComponent<game::RewardSign>();
    sign.RewardText = &AddText(scene, root, {1.0f, 0.765f, 0.0f, 1.0f});
    auto& coin = scene.CreateGameObject("Coin", &root.GetTransform());
    coin.GetTransform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
    coin.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    sign.MoneyMeshRenderer = &coin.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(0.16f, 0.04f),
        IconMaterial("Coin", {1.0f, 0.765f, 0.0f, 1.0f}));
    return root;
}

engine::GameObject& BuildPassengerRewardSign(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject(PassengerRewardSignTemplateName);
    auto& sign = root.AddComponent<game::PassengerRewardSign>();
    sign.RewardText = &AddText(scene, root, glm::vec4(1.0f));
    auto& icon = scene.CreateGameObject("PassengerIcon", &root.GetTransform());
    icon.GetTransform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
    sign.PassengerIcon = &icon.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(0.08f, 0.32f),
        IconMaterial("PassengerIcon", glm::vec4(1.0f)));
    return root;
}

} // namespace content
