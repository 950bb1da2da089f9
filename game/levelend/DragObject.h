#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class GameManager;

// Something the finger can pick up and carry (see DragDropController). While it is
// carried its own collider is off, so the drag rays and the drop ray see what lies
// under it. Released, it settles into the slot below it, or else flies back to its
// start pose: where it was picked up, or the slot it last settled in.
//
// An isClick object only reacts to a touch: its start pose is taken and its collider
// switched off, and it is never carried.
class DragObject : public engine::Component {
public:
    static constexpr float MoveTime = 0.5f; // seconds of the settle or return flight

    engine::Event<> OnMoveComplete; // came to rest after a drop
    engine::Ref<game::GameManager> GameManager;
    bool isDragging = false; // a carry is under way; the drag layer leaves such objects alone
    bool isClick = false;

    void DragStarted();
    void DragEnded();
    // Looks straight down from one unit above the object for a slot, then MovePose.
    void CheckForMovePose();
    // Flies to the start pose; on arrival the collider is switched back on.
    void MovePose();
    const glm::vec3& StartPose() const { return mStartPose; }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Collider> mCollider;
    glm::vec3 mStartPose{0.0f};
};

} // namespace game
