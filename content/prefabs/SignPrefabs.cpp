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

engine::TextLabel& AddText(engine::Scene& scene, engine::Transform& parent, const glm::vec4& color) {
    auto& go = scene.CreateGameObject("RewardText", &parent);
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
    sign.RewardText = &AddText(scene, root.GetTransform(), {1.0f, 0.765f, 0.0f, 1.0f});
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
    // The sign is turned to face back along the track, (-60, 180, 0) in the world, while
    // it rises: its face is built turned round so the icon and the number read towards
    // the runner's camera, which looks forward along the track.
    auto& face = scene.CreateGameObject("Face", &root.GetTransform());
    face.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    sign.RewardText = &AddText(scene, face.GetTransform(), glm::vec4(1.0f));
    auto& icon = scene.CreateGameObject("PassengerIcon", &face.GetTransform());
    icon.GetTransform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
    sign.PassengerIcon = &icon.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(0.08f, 0.32f),
        IconMaterial("PassengerIcon", glm::vec4(1.0f)));
    return root;
}

} // namespace content
