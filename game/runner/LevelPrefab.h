#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class Player;
class LevelEnd;
class DoorGroups;
class LuggageStands;
class ConveyorBelt;
class Milestones;

// The root of a level layout: the track with its character, gates, stands, belt,
// milestones and level end. Initialising the layout initialises its parts in a fixed
// order and hands its character to the player manager. Every part may be missing.
class LevelPrefab : public CustomBehaviour {
public:
    engine::Ref<game::Player> Player;
    engine::Ref<game::LevelEnd> LevelEnd;
    engine::Ref<game::DoorGroups> DoorGroups;
    engine::Ref<game::LuggageStands> LuggageStands;
    engine::Ref<game::ConveyorBelt> ConveyorBelt;
    engine::Ref<game::Milestones> Milestones;

    // Base initialisation, then InitializeCustomOptions.
    void Initialize(game::GameManager& gameManager) override;
    // The character first (it becomes the player manager's current player), then the
    // level end, gates, stands, belt and milestones, each when present.
    void InitializeCustomOptions();
};

} // namespace game
