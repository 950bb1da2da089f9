/*
 * Turns the input manager's pointer events into button presses. OnPressStarted decides whether a
 * press counts and where it began, OnTouchMove marks it as a drag once it strays too far, and
 * OnTouchEnd casts the ray for a press that stayed put. None of this happens until Connect has
 * found an input manager, so Update keeps trying while there is none.
 */
#include "game/airport/InWorldButtonInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/airport/ButtonBase.h"
#include "game/airport/Plane.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/Unit.h"
#include "game/core/GameManager.h"
#include "game/runner/InputManager.h"
#include "game/save/PlayerManager.h"

namespace game {

void InWorldButtonInput::OnEnable() { Connect(); }

void InWorldButtonInput::OnDisable() {
    mSubscriptions.Clear();
    mConnected = false;
    // Forgets a press in progress, so a release that arrives after enabling again presses nothing.
    mPressing = false;
}

void InWorldButtonInput::Update() {
    if (!mConnected) Connect();
}

void InWorldButtonInput::Connect() {
    // A hub assigned beforehand is kept; the scene is searched only when there is none.
    if (!GameManager) GameManager = GetScene().FindObjectOfType<game::GameManager>();
    // The managers it works with are read from the hub once, when it connects.
    if (const game::GameManager* hub = GameManager.Get()) {
        mInputManager = hub->InputManager;
        mPlayerManager = hub->PlayerManager;
    }
    game::InputManager* input = mInputManager.Get();
    // Leaves mConnected false, which makes Update try again.
    if (!input) return;
    // Dropping earlier subscriptions keeps each event from being handled twice.
    mSubscriptions.Clear();
    mSubscriptions += input->OnPressStarted.Subscribe([this](glm::vec3 p) { OnPressStarted(p); });
    mSubscriptions += input->OnTouchMove.Subscribe([this](glm::vec3 p) { OnTouchMove(p); });
    mSubscriptions += input->OnTouchEnd.Subscribe([this](glm::vec3 p) { OnTouchEnd(p); });
    mConnected = true;
}

bool InWorldButtonInput::InIdleMode() const {
    const game::PlayerManager* players = mPlayerManager.Get();
    return players && players->CurrentGameMode == GameMode::Idle;
}

bool InWorldButtonInput::GameTakesInput() const {
    const game::InputManager* input = mInputManager.Get();
    return input && input->Interactable && InIdleMode();
}

float InWorldButtonInput::DragThresholdPixels() const {
    const std::vector<engine::Canvas*> canvases = engine::Canvas::ActiveCanvases(GetScene());
    // Without a canvas the tighter side decides: a 540 x 1920 screen gives min(0.5, 1) = 0.5, so a
    // threshold of 5 pixels.
    const float scale = !canvases.empty()
        ? canvases.front()->ScaleFactor()
        : std::min(static_cast<float>(engine::Screen::Width()) / 1080.0f,
              static_cast<float>(engine::Screen::Height()) / 1920.0f);
    return DragThresholdReferencePixels * scale;
}

void InWorldButtonInput::OnPressStarted(const glm::vec3& position) {
    // Decided once, on the way down: a press refused here stays refused even if input opens before
    // the release.
    mPressing = GameTakesInput();
    mDragged = false;
    mPressPosition = glm::vec2(position);
    mThresholdPixels = DragThresholdPixels();
}

void InWorldButtonInput::OnTouchMove(const glm::vec3& position) {
    // The mark is never taken back during a press, so returning to the start does not make a drag
    // a tap again. A distance equal to the threshold is still a tap.
    if (mPressing && glm::distance(glm::vec2(position), mPressPosition) > mThresholdPixels) mDragged = true;
}

void InWorldButtonInput::OnTouchEnd(const glm::vec3& position) {
    if (!mPressing) return;
    mPressing = false;
    // The release point counts as a last move, so a jump reported only with the release is still a
    // drag.
    OnTouchMove(position);
    // The mode is checked again because it may have changed while the pointer was down.
    if (mDragged || !InIdleMode()) return;
    PressAt(glm::vec2(position));
}

bool InWorldButtonInput::PressAt(const glm::vec2& screenPosition) {
    engine::Scene& scene = GetScene();
    engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    const auto hit = engine::Physics::Raycast(scene, ray.Origin, ray.Direction, engine::Physics::Infinity, ButtonLayerMask);
    engine::Collider* collider = hit ? hit->Collider.Get() : nullptr;
    if (!collider) return false;
    engine::GameObject& pressed = collider->GetGameObject();

    // Looked up before ButtonBase, so an object with both among its parents acts as a plane
    // button. If that button is inactive the tap ends here and the other is not tried.
    if (auto* planeButton = pressed.GetComponentInParent<PlaneUpgradeButton>()) {
        if (!planeButton->IsActiveAndEnabled() || !planeButton->IsButtonActive()) return false;
        const game::Plane* plane = planeButton->GetParent();
        // The level is compared around the press because a press need not buy anything: 3 before
        // and 3 after adds to the presses but not to the upgrades.
        const int before = plane ? plane->Level : 0;
        planeButton->OnButtonPressed();
        ++mButtonPresses;
        if (plane && plane->Level > before) ++mPlaneUpgradesBought;
        return true;
    }
    if (auto* button = pressed.GetComponentInParent<ButtonBase>()) {
        if (!button->IsActiveAndEnabled() || !button->IsButtonActive()) return false;
        const game::Unit* unit = button->GetParent();
        // Taken before the press, so only a change from locked to unlocked is counted.
        const bool wasUnlocked = unit && unit->GetUnitState() == UnitState::Unlocked;
        button->OnPressed();
        ++mButtonPresses;
        if (unit && !wasUnlocked && unit->GetUnitState() == UnitState::Unlocked) ++mUnitsUnlocked;
        return true;
    }
    return false;
}

} // namespace game
