#include "game/runner/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/LevelPrefab.h"

namespace game {

namespace {

// Every active runner luggage of the scene goes back to its pool, moved under the pool
// manager first so that tearing down the layout it sat in cannot take it along. Runner
// luggage is whatever the pool's list makes from its RunnerLuggage template.
void ReturnRunnerLuggage(engine::Scene& scene, game::PoolManager* pool) {
    if (!pool) return;
    const auto index = static_cast<std::size_t>(ObjectTypes::RunnerLuggage);
    if (index >= pool->PoolPrefabs.size() || pool->PoolPrefabs[index].ObjectType != ObjectTypes::RunnerLuggage) return;
    const std::string& luggageTemplate = pool->PoolPrefabs[index].Prefab;
    if (luggageTemplate.empty()) return;
    for (PoolObject* item : scene.FindObjectsOfType<PoolObject>()) {
        if (item->PrefabName != luggageTemplate) continue;
        item->GetTransform().SetParent(&pool->GetTransform(), true);
        pool->DeSpawnItem(item);
    }
}

} // namespace

void Level::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
}

void Level::Activate() {
    game::GameManager* hub = GameManager();
    engine::GameObject* instance = GetScene().Instantiate(LevelPrefab, &Transform());
    if (!instance) {
        engine::Log::Error("Level: no layout template \"" + LevelPrefab + "\"");
        return;
    }
    auto* layout = instance->GetComponent<game::LevelPrefab>();
    if (!layout) {
        engine::Log::Error("Level: the layout template \"" + LevelPrefab + "\" has no LevelPrefab at its root");
        GetScene().DestroyImmediate(*instance);
        return;
    }
    TempLevelPrefab = layout;
    if (hub) layout->Initialize(*hub);
    GetGameObject().SetActive(true);
}

void Level::Deactivate() {
    ReturnRunnerLuggage(GetScene(), mPoolManager.Get());
    if (game::LevelPrefab* layout = TempLevelPrefab.Get()) GetScene().DestroyImmediate(layout->GetGameObject());
    TempLevelPrefab.Reset();
    GetGameObject().SetActive(false);
}

} // namespace game
