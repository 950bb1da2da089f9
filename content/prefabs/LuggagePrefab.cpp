/*
 * Assembles one runner luggage object: physics on the root, two alternative suitcase models and a
 * text label as children. Each part is created, sized and then handed to the RunnerLuggage
 * component as a pointer, which is how the component reaches objects it did not create. The small
 * case starts active, while the big case, the label and the capsule start switched off.
 */
#include "content/prefabs/LuggagePrefab.h"

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/TAGS.h"
#include "game/runner/RunnerLuggage.h"

namespace content {

engine::GameObject& BuildRunnerLuggage(engine::Scene& scene, const RunnerLuggageData& data) {
    engine::GameObject& root = scene.CreateGameObject(RunnerLuggageTemplateName);
    root.Tag = game::TAGS::RUNNER_LUGGAGE;
    root.Layer = engine::Layers::RunnerLuggage;
    auto& luggage = root.AddComponent<game::RunnerLuggage>();
    luggage.Colors = data.Colors;
    luggage.TextColors = data.TextColors;
    // The landing test sees the platform, its spots and borders and the luggage on it.
    luggage.LayerMask = engine::Layers::MaskOf(engine::Layers::Default) | engine::Layers::MaskOf(engine::Layers::Ground) |
                        engine::Layers::MaskOf(engine::Layers::RunnerLuggage) |
                        engine::Layers::MaskOf(engine::Layers::WrongLuggage);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({0.5f, 0.2f, 0.35f});
    // Centred at half its height, so the box stands on the root's origin: 0.1 - 0.2 / 2 = 0.
    box.SetCenter({0.0f, 0.1f, 0.0f});
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.15f);
    capsule.SetHeight(0.5f);
    capsule.SetCenter({0.0f, 0.15f, 0.0f});
    // The box and the capsule share one body; with the capsule off, the piece starts with the box
    // as its only working collider.
    capsule.SetEnabled(false);

    auto white = PaletteMaterial(scene, "#FFFFFF");
    engine::Transform& t = root.GetTransform();
    auto& small = scene.CreateGameObject("SmallLuggage", &t);
    auto& smallCase = AddShape(scene, small.GetTransform(), "Case", engine::Mesh::RoundedBox({0.5f, 0.19f, 0.35f}, 0.05f),
        white, {0.0f, 0.095f, 0.0f});
    AddShape(scene, small.GetTransform(), "Handle", engine::Mesh::Box({0.16f, 0.04f, 0.04f}), PaletteMaterial(scene, "#1D3557"),
        {0.0f, 0.2f, 0.0f});
    luggage.SmallLuggage = &small;
    luggage.LuggageMesh = smallCase.GetComponent<engine::MeshRenderer>();

    auto& big = scene.CreateGameObject("BigLuggage", &t);
    // Only x is stretched, so the 0.5 wide case comes out 0.5 * 1.61 = 0.805 wide while its height
    // and depth stay as modelled.
    big.GetTransform().SetLocalScale({1.61f, 1.0f, 1.0f});
    auto& bigCase = AddShape(scene, big.GetTransform(), "Case", engine::Mesh::RoundedBox({0.5f, 0.45f, 0.3f}, 0.06f), white,
        {0.0f, 0.225f, 0.0f});
    luggage.BigLuggage = &big;
    luggage.BigLuggageMesh = bigCase.GetComponent<engine::MeshRenderer>();
    big.SetActive(false);

    auto& ui = scene.CreateGameObject("PassengerUIGroup", &t);
    ui.GetTransform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    auto& label = ui.AddComponent<engine::TextLabel>("+1", 0.35f);
    label.OutlineWidth = 0.1f;
    label.Billboard = true;
    luggage.PassengerUIGroup = &ui;
    luggage.PassengerCount = &label;
    ui.SetActive(false);
    // Must stay after the assignments above: the colour lists, both mesh pointers and the label
    // are in place by now.
    luggage.UpdateColorByLevel();
    return root;
}

} // namespace content
