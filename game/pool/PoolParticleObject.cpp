/*
 * Parks a finished effect by waiting CloseTime seconds after each spawn and then calling
 * DeSpawnItem.
 */
#include "game/pool/PoolParticleObject.h"

#include "engine/effects/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"

namespace game {

void PoolParticleObject::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
    // Registration runs this before OnSpawn, so the first wait already has its pool manager and
    // duration.
    mPoolManager = gameManager.PoolManager;
    if (auto* effect = GetComponent<engine::ParticleSystem>()) CloseTime = effect->Duration;
}

void PoolParticleObject::OnSpawn() { StartRoutine(CloseAfterEffect()); }

engine::Routine PoolParticleObject::CloseAfterEffect() {
    co_await engine::WaitSeconds{CloseTime};
    // Looked up after the wait, as the manager may be gone by then.
    if (game::PoolManager* pool = mPoolManager.Get()) pool->DeSpawnItem(this);
}

} // namespace game
