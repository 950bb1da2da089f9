/*
 * Keeps runner luggage as children stacked upwards, carries the whole stack over to the conveyor
 * belt, and gives the pieces back to the pool when it is destroyed. Luggages is the shared state:
 * its size sets the height of the next piece, and the belt move and the clean-up both walk it.
 * Initialize has to run first, since the belt and the pool are reached through the managers it
 * stores.
 */
#include "game/runner/LuggageHolder.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/ConveyorBelt.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/RunnerLuggage.h"

namespace game {

void LuggageHolder::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    mPoolManager = gameManager.PoolManager;
}

void LuggageHolder::AddLuggage(game::RunnerLuggage& luggage) {
    Luggages.emplace_back(&luggage);
    engine::Transform& t = luggage.GetTransform();
    t.SetParent(&Transform(), true);
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    // The piece is already in the list, so the first sits at 0.0 and the third at 2 * 0.2 = 0.4.
    t.SetLocalPosition({0.0f, static_cast<float>(Luggages.size() - 1) * PieceHeight, 0.0f});
    t.SetLocalScale(glm::vec3(1.0f));
    // A scale tween still running on the piece would fight the pop from 0 to 1.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
}

void LuggageHolder::MoveToBelt(const glm::vec3& pos) {
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    if (game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr)
        Transform().SetParent(&layout->GetTransform(), true);
    // The stand is tilted when it calls this, so the holder is set upright before it travels.
    Transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine::Tweens::MoveX(Transform(), pos.x, BeltMoveDuration);
    // X and Y run side by side for 0.3 s, so the end of one marks the arrival of both; z is not
    // tweened.
    engine::Tweens::MoveY(Transform(), pos.y, BeltMoveDuration).OnComplete([this] {
        // The layout's conveyor belt carries the holder on from here.
        if (game::ConveyorBelt* belt = LayoutBelt()) belt->AddObject(Transform());
        mOnBelt = true;
        for (const auto& ref : Luggages)
            if (game::RunnerLuggage* luggage = ref.Get()) luggage->isSliding = true;
    });
}

game::ConveyorBelt* LuggageHolder::LayoutBelt() const {
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr;
    return layout ? layout->ConveyorBelt.Get() : nullptr;
}

void LuggageHolder::OnDestroy() {
    game::PoolManager* pool = mPoolManager.Get();
    if (pool) {
        for (const auto& ref : Luggages) {
            game::RunnerLuggage* luggage = ref.Get();
            if (!luggage || luggage->GetGameObject().IsBeingDestroyed()) continue;
            // Moved out from under the holder first, or the piece would be destroyed along with
            // it.
            luggage->GetTransform().SetParent(&pool->GetTransform(), true);
            pool->DeSpawnItem(luggage);
        }
    }
    Luggages.clear();
}

} // namespace game
