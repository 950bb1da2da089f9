/*
 * Carries out the pick-up and release of one draggable object. Both outcomes of a release share
 * one flight: mStartPose is its target, and a slot found below merely overwrites that target
 * first. The collider goes off at pick-up and comes back when the flight completes, so DragStarted
 * has to come before DragEnded.
 */
#include "game/levelend/DragObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/levelend/DragSlotController.h"

namespace game {

void DragObject::OnEnable() {
    GameManager = GetScene().FindObjectOfType<game::GameManager>();
    mCollider = GetComponent<engine::Collider>();
}

void DragObject::DragStarted() {
    mStartPose = GetTransform().Position();
    if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(false);
}

void DragObject::DragEnded() { CheckForMovePose(); }

void DragObject::CheckForMovePose() {
    engine::Transform& self = GetTransform();
    // The ray follows the object's own down axis, so it is vertical only while the object stands
    // upright.
    const auto hit = engine::Physics::Raycast(GetScene(), self.Position() + glm::vec3(0.0f, 1.0f, 0.0f), -self.Up(),
        engine::Physics::Infinity, engine::Layers::AllLayers);
    engine::Collider* below = hit ? hit->Collider.Get() : nullptr;
    if (below) {
        if (DragSlotController* slot = below->GetGameObject().GetComponent<DragSlotController>()) {
            mStartPose = slot->GetTransform().Position();
            // SetSlot raises its event before the flight starts, so listeners run while the object
            // is still in the air.
            slot->SetSlot(*this);
        }
    }
    MovePose();
}

void DragObject::MovePose() {
    engine::Tweens::Move(GetTransform(), mStartPose, MoveTime).OnComplete([this] {
        if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(true);
        OnMoveComplete.Raise();
    });
}

} // namespace game
