/*
 * Lets the player pick up and carry objects by touch. A touch start casts a ray from the camera
 * through the touched point: a draggable object begins a drag, another collider raises the free
 * input event, and a miss does nothing. Move and end handlers only update the shared touch state,
 * which the drag routine reads once a frame until the touch ends or the object disappears.
 */
#include "game/levelend/DragDropController.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/levelend/DragObject.h"
#include "game/runner/InputManager.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

// Subscriptions made here are cleared in OnDisable, so enabling again does not double them.
// Without a hub in the scene no touch is received.
void DragDropController::OnEnable() {
    GameManager = GetScene().FindObjectOfType<game::GameManager>();
    game::GameManager* hub = GameManager.Get();
    if (!hub) return;
    if (game::PlayerManager* players = hub->PlayerManager.Get()) mPlayer = players->CurrentPlayer;
    if (game::InputManager* input = hub->InputManager.Get()) {
        mSubscriptions += input->OnTouchStart.Subscribe([this](glm::vec3 p) { OnTouchStart(p); });
        mSubscriptions += input->OnTouchMove.Subscribe([this](glm::vec3 p) { OnTouchMove(p); });
        mSubscriptions += input->OnTouchEnd.Subscribe([this](glm::vec3 p) { OnTouchEnd(p); });
    }
}

void DragDropController::OnDisable() { mSubscriptions.Clear(); }

// The touch state must be set before DragMethod: the ray is built from the position, and the drag
// loop drops the object as soon as it sees isTouch false.
void DragDropController::OnTouchStart(const glm::vec3& position) {
    isTouch = true;
    mCurrentTouchPosition = position;
    DragMethod();
}

void DragDropController::OnTouchMove(const glm::vec3& position) { mCurrentTouchPosition = position; }

void DragDropController::OnTouchEnd(const glm::vec3& /*position*/) {
    canMove = false;
    isTouch = false;
}

engine::Camera* DragDropController::RayCamera() {
    // The player's main camera is the scene's main camera; the player may be gone
    // (between layouts) while the scene's camera is not.
    if (game::Player* player = mPlayer.Get())
        if (engine::Camera* camera = player->MainCamera()) return camera;
    return engine::Camera::Main(GetScene());
}

engine::Ray DragDropController::GetRay() {
    engine::Camera* camera = RayCamera();
    if (!camera) return {};
    return camera->ScreenPointToRay(glm::vec2(mCurrentTouchPosition));
}

void DragDropController::DragMethod() {
    // GetRay returns a default ray when there is no camera, so the cast is skipped altogether.
    if (!RayCamera()) return;
    const engine::Ray ray = GetRay();
    const auto hit = engine::Physics::Raycast(
        GetScene(), ray.Origin, ray.Direction, engine::Physics::Infinity, engine::Layers::AllLayers);
    engine::Collider* collider = hit ? hit->Collider.Get() : nullptr;
    if (!collider) return;
    DragObject* dragObject = collider->GetGameObject().GetComponent<DragObject>();
    if (!dragObject) {
        canMove = true;
        OnFreeInput.Raise(mCurrentTouchPosition);
        return;
    }
    // An object already being dragged is refused, so two routines never carry it at once.
    if (!dragObject->IsActiveAndEnabled() || dragObject->isDragging) return;
    // A click object gets DragStarted only; no routine follows it, so this class does not call
    // DragEnded on it.
    if (dragObject->isClick) return dragObject->DragStarted();
    StartRoutine(DragUpdate(dragObject));
}

// The reference is looked up again each frame, because the object may be destroyed while carried;
// the loop then ends without DragEnded or the closing haptic.
engine::Routine DragDropController::DragUpdate(engine::Ref<DragObject> dragObject) {
    if (!dragObject) co_return;
    dragObject->DragStarted();
    LightImpact();
    while (DragObject* carried = dragObject.Get()) {
        if (!isTouch) {
            carried->DragEnded();
            LightImpact();
            co_return;
        }
        if (engine::Camera* camera = RayCamera()) {
            const engine::Ray ray = GetRay();
            engine::Transform& t = carried->GetTransform();
            const glm::vec3 at = t.Position();
            // The point is taken along the touch ray at the object's present distance from the
            // camera, and only its x and z are used, so the height stays. An object at (0, 1, 5)
            // with a ray point of (2, 3, 6) moves to (2, 1, 6).
            const float d = glm::distance(camera->GetTransform().Position(), at);
            const glm::vec3 p = ray.GetPoint(d);
            t.SetPosition({p.x, at.y, p.z});
        }
        co_await engine::NextFrame{};
    }
}

void DragDropController::LightImpact() {
    if (const game::GameManager* hub = GameManager.Get())
        VibrationsManager::PlayThrough(hub->VibrationsManager.Get(), engine::HapticTypes::LightImpact);
}

} // namespace game
