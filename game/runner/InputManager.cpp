#include "game/runner/InputManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"

namespace game {

void InputManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] {
        if (!UsesCountdown()) Interactable = true;
    });
    mSubscriptions += gameManager.OnRestartGame.Subscribe([this] { Interactable = true; });
    mSubscriptions += gameManager.OnResumeGame.Subscribe([this] { Interactable = true; });
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { Interactable = false; });
    mSubscriptions += gameManager.OnCountdownFinished.Subscribe([this] { Interactable = true; });
}

GameMechanics InputManager::Mechanic() const {
    game::GameManager* hub = GameManager();
    game::GameOptions* options = hub ? hub->GameOptions.Get() : nullptr;
    return options ? options->GameMechanic : GameMechanics::Other;
}

bool InputManager::UsesCountdown() const {
    game::GameManager* hub = GameManager();
    game::GameOptions* options = hub ? hub->GameOptions.Get() : nullptr;
    return options && options->UseCountdown;
}

glm::vec2 InputManager::ViewportPoint(const glm::vec2& screen) {
    if (engine::Camera* camera = MainCamera()) return glm::vec2(camera->ScreenToViewportPoint(glm::vec3(screen, 0.0f)));
    return engine::Input::ScreenToViewport(screen);
}

void InputManager::TouchStart(const glm::vec3& position) {
    if (Mechanic() == GameMechanics::Tap && Interactable) OnTouchStart.Raise(position);
}

void InputManager::Touched(const glm::vec2& pressPosition) {
    if (engine::Input::MousePresent()) {
        const glm::vec3 at(engine::Input::MousePosition(), 0.0f);
        TouchStart(at);
        mHasAnyTouch = true;
        OnPressStarted.Raise(at);
    } else if (engine::Input::TouchCount() > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        if (first.Phase == engine::TouchPhase::Began) {
            const glm::vec3 at(first.Position, 0.0f);
            TouchStart(at);
            mHasAnyTouch = true;
            OnPressStarted.Raise(at);
        }
    }
    mPointerDownLocation = ViewportPoint(pressPosition);
}

void InputManager::TouchEnd(const glm::vec2& position) {
    if (engine::Input::MousePresent()) {
        OnTouchEnd.Raise(glm::vec3(engine::Input::MousePosition(), 0.0f));
        mHasAnyTouch = false;
    } else if (engine::Input::TouchCount() > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        if (first.Phase == engine::TouchPhase::Ended) {
            OnTouchEnd.Raise(glm::vec3(first.Position, 0.0f));
            mHasAnyTouch = false;
        }
    }
    mPointerUpLocation = ViewportPoint(position);

    const float distance = glm::distance(mPointerDownLocation, mPointerUpLocation);
    if (Mechanic() == GameMechanics::Swipe && distance >= MinimumSwipeDistanceInViewportPoint) OnSwiped.Raise();
}

void InputManager::UpdateInput() {
    if (!mHasAnyTouch) return;
    glm::vec3 position(0.0f);
    if (engine::Input::MousePresent()) {
        position = glm::vec3(engine::Input::MousePosition(), 0.0f);
    } else {
        if (engine::Input::TouchCount() == 0) return;
        position = glm::vec3(engine::Input::GetTouch(0).Position, 0.0f);
    }
    OnTouchMove.Raise(position);
}

} // namespace game
