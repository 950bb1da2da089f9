/*
 * Runs one queue passenger of a luggage stand: picks which figure is visible, stands on the spot
 * it is given, plays the push and finally spins away and destroys itself. SelectGender stores the
 * animator that PushStand triggers later, so Initialize comes first, and LeaveStand ends the
 * object's life.
 */
#include "game/runner/LuggageStandPassenger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"

namespace game {

void LuggageStandPassenger::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    SelectGender();
}

void LuggageStandPassenger::SelectGender() {
    const int r = engine::Random::Range(0, 2);
    // Hiding the whole list first leaves at most one figure visible however often this runs; with
    // no pick the index stays -1 and PushStand does nothing.
    for (const auto& figure : PassengerObjects)
        if (engine::GameObject* go = figure.Get()) go->SetActive(false);
    mSelectedAnimator.Reset();
    mSelectedFigure = -1;
    if (static_cast<std::size_t>(r) >= PassengerObjects.size()) return; // a template with one figure keeps it hidden
    if (engine::GameObject* go = PassengerObjects[static_cast<std::size_t>(r)].Get()) {
        go->SetActive(true);
        mSelectedFigure = r;
        mSelectedAnimator.Reset(go->GetComponentInChildren<engine::Animator>());
    }
}

void LuggageStandPassenger::UpdatePos(const glm::vec3& pos, int order) {
    OrderID = order;
    Transform().SetPosition(pos);
}

void LuggageStandPassenger::PushStand() {
    if (engine::Animator* animator = mSelectedAnimator.Get()) animator->SetTrigger("Push");
}

void LuggageStandPassenger::LeaveStand(float /*unused*/) {
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    if (game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr)
        Transform().SetParent(&layout->GetTransform(), true);

    engine::Transform& t = Transform();
    // Stops a hop still running on this transform, which would otherwise pull y against the exit;
    // the starting y is read after that.
    engine::Tweens::Kill(t);
    const float y = t.Position().y;
    // The dip is relative and the rise ends at an absolute 5.0: from y 0 it goes to -0.4 in 0.1 s,
    // then to 5.0 in 0.5 s with 2160 / 360 = 6 turns, and the object is destroyed after 0.6 s.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::MoveY(t, y - 0.4f, 0.1f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::MoveY(t, 5.0f, 0.5f).SetEase(engine::Ease::Linear))
        .Join(engine::Tweens::Rotate(t, {0.0f, 2160.0f, 0.0f}, 0.5f).SetEase(engine::Ease::Linear))
        .SetTarget(t)
        .OnComplete([this] { GetScene().Destroy(GetGameObject()); });
}

} // namespace game
