#pragma once
#include "game/core/CustomBehaviour.h"

namespace engine {
class Collider;
}

namespace game {

// A trigger across the track that completes the level when the character runs into it.
// No container of the layout initialises it: whoever places one calls its Initialize.
class FinishLine : public CustomBehaviour {
protected:
    // Raises OnLevelCompleted on contact with an object tagged "Player"; ignores the rest.
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
