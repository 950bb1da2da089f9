/*
 * Prepares the countdown when it is used, then deactivates the mechanics and initialises the one
 * chosen by GameMechanic. A missing countdown or mechanic is logged and start-up goes on.
 */
#include "game/core/GameOptions.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/CountdownController.h"
#include "game/core/GameManager.h"
#include "game/core/GameMechanic.h"

namespace game {

void GameOptions::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (UseCountdown) {
        if (game::CountdownController* countdown = CountdownController.Get())
            countdown->Initialize(gameManager);
        else
            engine::Log::Error("GameOptions: UseCountdown is on but no CountdownController is set");
    }
    for (const engine::Ref<game::GameMechanic>& mechanic : Mechanics)
        if (game::GameMechanic* m = mechanic.Get()) m->Deactivate();
    if (GameMechanic == GameMechanics::Other) return;

    // The enum value is the index: TapOnTime is 2, so Mechanics needs three entries; a shorter
    // list gives null instead of an out-of-range read.
    const auto index = static_cast<std::size_t>(GameMechanic);
    game::GameMechanic* selected = index < Mechanics.size() ? Mechanics[index].Get() : nullptr;
    if (!selected) {
        engine::Log::Error("GameOptions: no mechanic component for " + std::string(ToString(GameMechanic)));
        return;
    }
    selected->Initialize(*this);
}

} // namespace game
