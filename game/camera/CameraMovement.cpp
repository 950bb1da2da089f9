/*
 * Slides MoveTargetObject with the finger and eases its height in a separate pass. Enabling looks
 * up the collaborators and subscribes; disabling drops the subscriptions. Presses only store a
 * start position in mLastPose, and each accepted move applies the difference from it and then
 * advances it. Moves change x and z alone, while LateUpdate derives y from the resulting z, so the
 * two never compete for the same axis.
 */
#include "game/camera/CameraMovement.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/levelend/DragDropController.h"
#include "game/runner/InputManager.h"
#include "game/save/PlayerManager.h"

namespace game {

void CameraMovement::OnEnable() {
    GameManager = GetScene().FindObjectOfType<game::GameManager>();
    mDController = GetComponent<DragDropController>();
    if (DragDropController* drag = mDController.Get())
        mSubscriptions += drag->OnFreeInput.Subscribe([this](glm::vec3 p) { OnTouchStart(p); });
    if (game::GameManager* hub = GameManager.Get())
        if (game::InputManager* input = hub->InputManager.Get()) {
            mSubscriptions += input->OnTouchMove.Subscribe([this](glm::vec3 p) { OnTouchMove(p); });
            // Every pan measures from its own press, also where no touch start is raised
            // (the swipe mechanic), never from where the last pan ended.
            mSubscriptions += input->OnPressStarted.Subscribe([this](glm::vec3 p) { OnTouchStart(p); });
        }
}

// Without this, the next OnEnable would add a second set of handlers beside the first.
void CameraMovement::OnDisable() { mSubscriptions.Clear(); }

void CameraMovement::OnTouchStart(const glm::vec3& position) { mLastPose = position; }

void CameraMovement::OnTouchMove(const glm::vec3& position) {
    game::GameManager* hub = GameManager.Get();
    if (!hub || !hub->InputManager) return;
    game::PlayerManager* players = hub->PlayerManager.Get();
    if (players && players->CurrentGameMode == GameMode::Runner) return;
    engine::Transform* target = MoveTargetObject.Get();
    if (!target) return;
    const glm::vec3 d = position - mLastPose;
    // With SwipeSpeed 1 and a 0.02 s frame, k is 0.02, so a drag of 30 pixels to the right lowers
    // x by 0.6.
    const float k = SwipeSpeed * engine::Time::DeltaTime();
    const glm::vec3 p = target->Position();
    const float x = std::clamp(p.x - d.x * k, MinX, MaxX);
    // Clamps written the wrong way round still bound the same stretch.
    const float z = std::clamp(p.z - d.y * k, std::min(Clamps.x, Clamps.y), std::max(Clamps.x, Clamps.y));
    target->SetPosition({x, p.y, z});
    // Advancing the mark makes the next move add only its own step instead of the whole distance
    // since the press.
    mLastPose = position;
}

float CameraMovement::TargetHeight(float z) const {
    const float span = Clamps.y - Clamps.x;
    // With the default fields, z = 0 gives t = 0.5 and a height of 22.5. The span keeps its sign,
    // so with Clamps reversed minYPos still belongs to Clamps.x. Equal clamps would divide by zero
    // and yield minYPos instead.
    const float t = span != 0.0f ? std::clamp((z - Clamps.x) / span, 0.0f, 1.0f) : 0.0f;
    return minYPos + (maxYPos - minYPos) * t;
}

void CameraMovement::LateUpdate() {
    engine::Transform* target = MoveTargetObject.Get();
    if (!target) return;
    glm::vec3 p = target->Position();
    // A 0.02 s frame closes a fifth of the remaining gap; from 0.1 s upwards the cap of 1 lands
    // exactly on the target height instead of overshooting it.
    const float step = std::clamp(10.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
    p.y += (TargetHeight(p.z) - p.y) * step;
    target->SetPosition(p);
}

} // namespace game
