/*
 * Binds a mechanic to its options and hub first, so InitializeCustomOptions overrides can already
 * use both.
 */
#include "game/core/GameMechanic.h"

#include "game/core/GameOptions.h"

namespace game {

void GameMechanic::Initialize(game::GameOptions& gameOptions) {
    GameOptions = &gameOptions;
    SetGameManager(gameOptions.GameManager());
    InitializeCustomOptions();
}

void GameMechanic::InitializeCustomOptions() { Deactivate(); }

} // namespace game
