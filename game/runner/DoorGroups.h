#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class DoorGroup;

// The layout's container of gate sets.
class DoorGroups : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::DoorGroup>> DoorGroupsList; // found at initialisation

    // Lists every active set on this object and its descendants (replacing the list)
    // and initialises each in list order.
    void Initialize(game::GameManager& gameManager) override;
};

} // namespace game
