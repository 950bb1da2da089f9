#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LuggageStand;

// The layout's container of luggage stands.
class LuggageStands : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::LuggageStand>> LuggageStandList; // found at initialisation

    // Lists every active stand on this object and its descendants (replacing the list)
    // and initialises each in list order.
    void Initialize(game::GameManager& gameManager) override;
};

} // namespace game
