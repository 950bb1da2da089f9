#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LevelPrefab;
class PoolManager;

// One level slot: it owns the template of one level layout and, while active, the live
// instance made from it.
//   Inactive (no instance, object inactive) -> Activate -> Active (instance built and
//   initialised, object active) -> Deactivate -> Inactive.
class Level : public CustomBehaviour {
public:
    std::string LevelPrefab;                          // the layout template (scene data)
    engine::Ref<game::LevelPrefab> TempLevelPrefab;   // the live instance while active

    // Builds the layout under this slot, initialises it with the hub and shows the slot.
    // The instance is stored before it is initialised, so its parts already reach it
    // through the level manager.
    void Activate();
    // Returns the runner luggage in play to the pool, destroys the instance at once and
    // hides the slot. Safe on an inactive slot.
    void Deactivate();

    // Stores the hub and keeps the pool the runner luggage goes back to.
    void Initialize(game::GameManager& gameManager) override;

private:
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
