#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/runner/FloatingSign.h"

namespace engine {
class MeshRenderer;
} // namespace engine

namespace game {

// The floating money sign ("$12.5") of the airport units: it rises while its text and
// coin fade out, turned to the camera all the way.
class RewardSign : public FloatingSign {
public:
    engine::Ref<engine::MeshRenderer> MoneyMeshRenderer;

    // Takes the coin's own material (it fades alone) now rather than at its first show.
    void Initialize(game::GameManager& gameManager) override;
    void Activate(float value);

    // "$" and the amount shortened for money ("$12.5", "$1.5K").
    static std::string Caption(float value);

private:
    void Rising(engine::TweenHandle& rise) override;
    void SetVisibility(float alpha) override;
    void FaceCamera();
};

} // namespace game
