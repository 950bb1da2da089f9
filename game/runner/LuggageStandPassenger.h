#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class LevelManager;

// One passenger waiting at a luggage stand. It shows one of its figures, drawn at
// random, hops to the back of the queue as the stand takes luggage, pushes the stand
// when the runner reaches it and finally hops away for good.
class LuggageStandPassenger : public CustomBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> PassengerObjects; // the alternative figures
    int OrderID = 0;

    // Base initialisation, then SelectGender.
    void Initialize(game::GameManager& gameManager) override;
    // Shows figure 0 or 1 with equal chance and keeps its animator.
    void SelectGender();
    void UpdatePos(const glm::vec3& pos, int order);
    // The "Push" trigger of the figure shown.
    void PushStand();
    // Down 0.4 in 0.1 s, then up to height 5 in 0.5 s, then gone.
    void LeaveStand(float unused);

    engine::Animator* SelectedAnimator() const { return mSelectedAnimator.Get(); }
    int SelectedFigure() const { return mSelectedFigure; }

private:
    engine::Ref<engine::Animator> mSelectedAnimator;
    int mSelectedFigure = -1;
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
