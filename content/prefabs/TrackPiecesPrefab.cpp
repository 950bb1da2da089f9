/*
 * Turns level data into objects under one parent and registers the builders of the pooled track
 * objects. Gate sets and stands go under containers whose components are handed to the layout,
 * while towers and saws hang directly from the parent and receive the game manager here. That
 * manager must therefore be in the scene before the pieces are built.
 */
#include "content/prefabs/TrackPiecesPrefab.h"

#include "content/prefabs/GatePrefab.h"
#include "content/prefabs/LuggagePrefab.h"
#include "content/prefabs/ObstaclePrefabs.h"
#include "content/prefabs/SignPrefabs.h"
#include "content/prefabs/StandPrefab.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/runner/DoorGroups.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/LuggageStands.h"
#include "game/runner/SawStatic.h"
#include "game/runner/Tower.h"

namespace content {

void BuildTrackPieces(engine::Scene& scene, const LevelData& level, engine::Transform& parent, game::LevelPrefab& layout) {
    // With no gate sets there is no container and layout.DoorGroups keeps its earlier value;
    // stands follow the same rule.
    if (!level.GateSets.empty()) {
        auto& gates = scene.CreateGameObject("DoorGroups", &parent);
        layout.DoorGroups = &gates.AddComponent<game::DoorGroups>();
        for (const LevelGateSetData& set : level.GateSets) BuildGateSet(scene, set, &gates.GetTransform());
    }
    if (!level.Stands.empty()) {
        auto& stands = scene.CreateGameObject("LuggageStands", &parent);
        layout.LuggageStands = &stands.AddComponent<game::LuggageStands>();
        for (const LevelStandData& stand : level.Stands) BuildLuggageStand(scene, stand, &stands.GetTransform());
    }

    game::GameManager* hub = scene.FindObjectOfType<game::GameManager>(true);
    for (const LevelTowerData& data : level.Towers) {
        engine::GameObject& tower = BuildTower(scene, data, &parent);
        // Without a manager the tower is built but not initialised. The component is used
        // unchecked, so BuildTower must return the very object that carries the Tower.
        if (hub) tower.GetComponent<game::Tower>()->Initialize(*hub);
    }
    for (const LevelSawData& data : level.Saws) {
        engine::GameObject& saw = BuildSaw(scene, data, &parent);
        if (hub) saw.GetComponent<game::SawStatic>()->Initialize(*hub);
    }
    for (const LevelMoneyData& data : level.Money) BuildMoney(scene, data, &parent);
}

void RegisterTrackTemplates(engine::Scene& scene, const RunnerData& runner) {
    auto add = [&scene](const char* name, engine::Scene::TemplateBuilder builder) {
        if (!scene.HasTemplate(name)) scene.RegisterTemplate(name, std::move(builder));
    };
    // The luggage data is copied into the builder, which can outlive `runner`. As add skips known
    // names, a second call with other data keeps the first copy.
    add(RunnerLuggageTemplateName,
        [luggage = runner.RunnerLuggage](engine::Scene& s) -> engine::GameObject& { return BuildRunnerLuggage(s, luggage); });
    add(RewardSignTemplateName, [](engine::Scene& s) -> engine::GameObject& { return BuildRewardSign(s); });
    add(PassengerRewardSignTemplateName, [](engine::Scene& s) -> engine::GameObject& { return BuildPassengerRewardSign(s); });
    add(LuggageGroupTemplateName, [](engine::Scene& s) -> engine::GameObject& { return BuildLuggageGroup(s); });
}

} // namespace content
