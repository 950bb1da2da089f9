#include "game/runner/LevelPrefab.h"

#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/runner/ConveyorBelt.h"
#include "game/runner/DoorGroups.h"
#include "game/runner/Milestones.h"
#include "game/runner/LuggageStands.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"

namespace game {

void LevelPrefab::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    InitializeCustomOptions();
}

void LevelPrefab::InitializeCustomOptions() {
    game::GameManager* hub = GameManager();
    if (!hub) return;
    if (game::Player* player = Player.Get()) {
        player->Initialize(*hub);
        if (game::PlayerManager* players = hub->PlayerManager.Get()) players->CurrentPlayer = player;
        // The camera follows the new character once the camera manager is initialised; at
        // scene start it comes after the level manager, so the first layout skips this.
        game::CameraManager* camera = hub->CameraManager.Get();
        if (camera && camera->GameManager()) camera->SwitchTarget(player->CameraTransform.Get());
    }
    // Then the level end, the gates, the stands, the belt and the milestones, in that
    // order; the level end, stands, belt and milestones join here as they join the layouts.
    if (game::LevelEnd* end = LevelEnd.Get()) end->Initialize(*hub);
    if (game::DoorGroups* gates = DoorGroups.Get()) gates->Initialize(*hub);
    if (game::LuggageStands* stands = LuggageStands.Get()) stands->Initialize(*hub);
    if (game::ConveyorBelt* belt = ConveyorBelt.Get()) belt->Initialize(*hub);
    if (game::Milestones* milestones = Milestones.Get()) milestones->Initialize(*hub);
}

} // namespace game
