/*
 * Turns the presses and releases reported by the panels, and the event system's pointer events,
 * into the game's touch events. Pointer events keep the list of fingers down and the followed
 * position; Touched registers the first finger, UpdateInput raises its position each frame, and
 * TouchEnd releases it and checks for a swipe. The game manager's life-cycle events switch
 * Interactable, which here holds back only OnTouchStart.
 */
#include "game/runner/InputManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"

namespace game {

void InputManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mGameOptions = gameManager.GameOptions;
    // Drops earlier subscriptions, so initialising again does not handle each event twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] {
        // With a countdown, input stays closed here and opens on OnCountdownFinished.
        if (!UsesCountdown()) Interactable = true;
    });
    mSubscriptions += gameManager.OnRestartGame.Subscribe([this] { Interactable = true; });
    mSubscriptions += gameManager.OnResumeGame.Subscribe([this] { Interactable = true; });
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { Interactable = false; });
    mSubscriptions += gameManager.OnCountdownFinished.Subscribe([this] { Interactable = true; });
    mFingersDown.clear();
    mSubscriptions += GetScene().GetSystem<engine::EventSystem>().OnPointer.Subscribe(
        [this](const engine::PointerEvent& e) { FollowPointer(e); });
}

GameMechanics InputManager::Mechanic() const {
    game::GameOptions* options = mGameOptions.Get();
    return options ? options->GameMechanic : GameMechanics::Other;
}

bool InputManager::UsesCountdown() const {
    game::GameOptions* options = mGameOptions.Get();
    return options && options->UseCountdown;
}

glm::vec2 InputManager::ViewportPoint(const glm::vec2& screen) {
    if (engine::Camera* camera = MainCamera()) return glm::vec2(camera->ScreenToViewportPoint(glm::vec3(screen, 0.0f)));
    return engine::Input::ScreenToViewport(screen);
}

void InputManager::TouchStart(const glm::vec3& position) {
    if (Mechanic() == GameMechanics::Tap && Interactable) OnTouchStart.Raise(position);
}

void InputManager::FollowPointer(const engine::PointerEvent& e) {
    switch (e.Phase) {
    case engine::PointerPhase::Down:
        mFingersDown.push_back(e.FingerId);
        return;
    case engine::PointerPhase::Move:
        // Only stores the position; UpdateInput raises it, so several moves within a frame give
        // one OnTouchMove.
        if (mHasAnyTouch && e.FingerId == mFollowedFinger) mPosition = e.Position;
        return;
    case engine::PointerPhase::Up:
    case engine::PointerPhase::Cancel:
        std::erase(mFingersDown, e.FingerId);
        return;
    }
}

bool InputManager::IsFirstFinger(int fingerId) const {
    // With fingers 4 and then 7 down, only 4 is first; once 4 lifts, 7 is. An empty list also
    // passes, so a release still counts after the finger's Up event has removed it.
    return mFingersDown.empty() || mFingersDown.front() == fingerId;
}

void InputManager::Touched(const glm::vec2& pressPosition, int fingerId) {
    if (IsFirstFinger(fingerId)) {
        const glm::vec3 at(pressPosition, 0.0f);
        TouchStart(at);
        mHasAnyTouch = true;
        mFollowedFinger = fingerId;
        mPosition = pressPosition;
        // Raised after the press is stored, so a listener already sees HasAnyTouch as true.
        OnPressStarted.Raise(at);
    }
    mPointerDownLocation = ViewportPoint(pressPosition);
}

void InputManager::TouchEnd(const glm::vec2& position, int fingerId, bool canceled) {
    // A cancelled pointer is no pointer-up: the press stays registered until the next one.
    if (!canceled && IsFirstFinger(fingerId)) {
        OnTouchEnd.Raise(glm::vec3(position, 0.0f));
        mHasAnyTouch = false;
    }
    mPointerUpLocation = ViewportPoint(position);

    // Measured in viewport units: from (0.5, 0.5) to (0.5, 0.75) is 0.25, a swipe at the default
    // minimum of 0.2.
    const float distance = glm::distance(mPointerDownLocation, mPointerUpLocation);
    if (Mechanic() == GameMechanics::Swipe && distance >= MinimumSwipeDistanceInViewportPoint) OnSwiped.Raise();
}

void InputManager::UpdateInput() {
    if (!mHasAnyTouch) return;
    // The followed finger is gone (cancelled): nothing to follow until the next press.
    if (std::find(mFingersDown.begin(), mFingersDown.end(), mFollowedFinger) == mFingersDown.end()) return;
    OnTouchMove.Raise(glm::vec3(mPosition, 0.0f));
}

} // namespace game
