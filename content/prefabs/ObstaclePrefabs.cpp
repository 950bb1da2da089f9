/*
 * Builds the things a runner meets on the track: number towers, saws and coins. Each builder
 * places a root tagged INTERACTABLE with a trigger box, adds the visible shapes and gives the game
 * component its values and the parts it works with. The coin helper serves both the loose money
 * and the prize on top of a tower.
 */
#include "content/prefabs/ObstaclePrefabs.h"

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLabel.h"
#include "game/core/TAGS.h"
#include "game/runner/CollectableMoney.h"
#include "game/runner/SawStatic.h"
#include "game/runner/Tower.h"

namespace content {

namespace {

// Leaves the tag and the collider to the caller. A loose coin gets both, while the coin on a tower
// has neither and is reached through the tower's pointer.
engine::GameObject& AddCoin(engine::Scene& scene, engine::Transform& parent, const glm::vec3& at, float value) {
    engine::GameObject& coin = scene.CreateGameObject("Money", &parent);
    coin.GetTransform().SetLocalPosition(at);
    coin.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    AddShape(scene, coin.GetTransform(), "Coin", engine::Mesh::Cylinder(0.3f, 0.08f), PaletteMaterial(scene, "#FFC300"));
    coin.AddComponent<game::CollectableMoney>().Value = value;
    return coin;
}

} // namespace

engine::GameObject& BuildTower(engine::Scene& scene, const LevelTowerData& data, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("Tower", parent);
    root.Tag = game::TAGS::INTERACTABLE;
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition({data.X, 0.0f, data.Z});
    auto& tower = root.AddComponent<game::Tower>();
    tower.Value = data.Value;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({3.6f, 1.4f, 1.0f});
    box.SetCenter({0.0f, 0.7f, 0.0f});
    // Each block is narrower and shallower than the one below. The step of 0.46 exceeds the height
    // of 0.45, which leaves a thin seam. The third block is 3.0 wide, centred at 1.145 and ends at
    // 1.37, just inside the trigger's height of 1.4.
    for (int i = 0; i < 3; ++i)
        AddShape(scene, t, "Block", engine::Mesh::RoundedBox({3.6f - 0.3f * i, 0.45f, 1.0f - 0.1f * i}, 0.06f),
            PaletteMaterial(scene, i % 2 == 0 ? "#2F80ED" : "#A9CBF7"), {0.0f, 0.225f + 0.46f * i, 0.0f});
    auto& text = scene.CreateGameObject("ValueText", &t);
    // Stands 0.06 in front of the lowest block, whose front face is at z = -0.5, so no block hides
    // the number.
    text.GetTransform().SetLocalPosition({0.0f, 0.7f, -0.56f});
    auto& label = text.AddComponent<engine::TextLabel>(std::to_string(data.Value), 0.8f);
    label.OutlineWidth = 0.1f;
    tower.ValueText = &label;
    // The coin's centre at 1.75 less its radius of 0.3 puts its lower edge at 1.45, clear of the
    // top block.
    tower.CollectableMoney = AddCoin(scene, t, {0.0f, 1.75f, 0.0f}, 10.0f).GetComponent<game::CollectableMoney>();
    return root;
}

engine::GameObject& BuildSaw(engine::Scene& scene, const LevelSawData& data, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("Saw", parent);
    root.Tag = game::TAGS::INTERACTABLE;
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition({data.X, 0.0f, data.Z});
    t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // the blade stands along the track
    auto& saw = root.AddComponent<game::SawStatic>();
    saw.RotateSpeed = data.RotateSpeed;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The box turns with the root: its 1.2 width runs along the track, and only the 0.1 thickness
    // lies across it.
    box.SetSize({1.2f, 1.2f, 0.1f});
    box.SetCenter({0.0f, 0.6f, 0.0f});
    AddShape(scene, t, "Base", engine::Mesh::RoundedBox({1.4f, 0.12f, 0.3f}, 0.04f), PaletteMaterial(scene, "#7A8BA3"),
        {0.0f, 0.06f, 0.0f});
    // An unrotated pivot for the disc and the teeth. They carry their own tilt inside it, so
    // turning this one object spins them together.
    auto& blade = scene.CreateGameObject("Blade", &t);
    blade.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& disc = AddShape(scene, blade.GetTransform(), "Disc", engine::Mesh::Cylinder(0.55f, 0.04f, 12),
        PaletteMaterial(scene, "#BDC3C7"));
    disc.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Two bars at 0 and 90 degrees form a cross with four teeth. Half a bar is 0.625 long against
    // the disc's radius of 0.55, so each tooth sticks out by 0.075.
    for (int i = 0; i < 2; ++i) {
        auto& bar = AddShape(scene, blade.GetTransform(), "Tooth", engine::Mesh::Box({1.25f, 0.12f, 0.05f}),
            PaletteMaterial(scene, "#E63946"));
        bar.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f * i});
    }
    saw.Blade = &blade.GetTransform();
    return root;
}

// The parent is dereferenced here, so unlike in the tower and saw builders it must not be null.
engine::GameObject& BuildMoney(engine::Scene& scene, const LevelMoneyData& data, engine::Transform* parent) {
    engine::GameObject& coin = AddCoin(scene, *parent, {data.X, 0.4f, data.Z}, data.Value);
    coin.Tag = game::TAGS::INTERACTABLE;
    auto& box = coin.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({0.6f, 0.6f, 0.1f});
    return coin;
}

} // namespace content
