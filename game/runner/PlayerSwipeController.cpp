/*
 * Shifts the current character sideways by the pointer's travel between two input events.
 * Initialize and OnEnable both end in Connect, so it works in either order: without an input
 * manager Connect subscribes to nothing, and the later call makes up for it. Disabling drops the
 * subscriptions, and the last pointer position is trusted only within one touch.
 */
#include "game/runner/PlayerSwipeController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"

namespace game {

game::Player* PlayerSwipeController::CurrentPlayer() const {
    game::PlayerManager* players = mPlayerManager.Get();
    return players ? players->CurrentPlayer.Get() : nullptr;
}

void PlayerSwipeController::Initialize(game::GameManager& gameManager) {
    mPlayerManager = gameManager.PlayerManager;
    mInputManager = gameManager.InputManager;
    if (IsActiveAndEnabled()) Connect();
}

void PlayerSwipeController::OnEnable() { Connect(); }

void PlayerSwipeController::Connect() {
    mPlayer = CurrentPlayer();
    mHasLastPose = false;
    // Connect can run more than once, and without this a move would be applied once per leftover
    // subscription.
    mSubscriptions.Clear();
    if (game::InputManager* input = mInputManager.Get()) {
        mSubscriptions += input->OnTouchStart.Subscribe([this](glm::vec3 pose) { OnTouchStart(pose); });
        mSubscriptions += input->OnTouchMove.Subscribe([this](glm::vec3 pose) { OnTouchMove(pose); });
        mSubscriptions += input->OnTouchEnd.Subscribe([this](glm::vec3 pose) { OnTouchEnd(pose); });
    }
}

void PlayerSwipeController::OnDisable() { mSubscriptions.Clear(); }

void PlayerSwipeController::OnTouchStart(const glm::vec3& pose) {
    mLastPose = pose;
    mHasLastPose = true;
}

void PlayerSwipeController::OnTouchEnd(const glm::vec3& /*pose*/) { mHasLastPose = false; }

void PlayerSwipeController::OnTouchMove(const glm::vec3& pose) {
    if (!mPlayer) mPlayer = CurrentPlayer();
    if (!mHasLastPose) {
        mLastPose = pose;
        mHasLastPose = true;
        return;
    }
    if (game::Player* player = mPlayer.Get()) {
        engine::Transform& t = player->GetTransform();
        glm::vec3 position = t.Position();
        // From x = 1.5, a move of 50 pixels in a 0.02 s frame at SwipeSpeed 1 gives 2.5, which the
        // clamp cuts to 1.8.
        position.x += (pose.x - mLastPose.x) * engine::Time::DeltaTime() * SwipeSpeed;
        position.x = std::clamp(position.x, -TrackHalfWidth, TrackHalfWidth);
        t.SetPosition(position);
    }
    // Stored even when the clamp held the character back, so turning round at the track's edge
    // moves it at once.
    mLastPose = pose;
}

} // namespace game
