/*
 * Completes the level through the game manager when an object with the player tag enters the
 * trigger.
 */
#include "game/runner/FinishLine.h"

#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/TAGS.h"

namespace game {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(TAGS::PLAYER)) return;
    if (game::GameManager* hub = GameManager()) hub->LevelCompleted();
}

} // namespace game
