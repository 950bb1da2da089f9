#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class Door;

// A set of gates across the track of which only one can be taken: taking one spends
// the others.
class DoorGroup : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::Door>> doors;

    // Every gate, in list order: it learns its set, then is initialised.
    void Initialize(game::GameManager& gameManager) override;
    // Every gate of the set but `door` goes grey and loses its collider.
    void DeActiveGroup(game::Door& door);
};

} // namespace game
