#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/pool/PoolObject.h"

namespace engine {
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

// The floating money sign ("$12.5") of the airport units: it rises 2 units in a second
// while fading out, turned to the camera, and goes back to the pool one second after it
// was spawned.
class RewardSign : public PoolObject {
public:
    static constexpr float Lifetime = 1.0f;
    static constexpr float Rise = 2.0f;

    engine::Ref<engine::TextLabel> RewardText;
    engine::Ref<engine::MeshRenderer> MoneyMeshRenderer;

    void Initialize(game::GameManager& gameManager) override;
    void OnSpawn() override;
    void OnDeSpawn() override {}
    void DeSpawn();
    void Activate(float value);

    // "$" and the amount shortened for money ("$12.5", "$1.5K").
    static std::string Caption(float value);

private:
    void SetAlpha(float alpha);
    void FaceCamera();

    float mAlpha = 1.0f;
};

} // namespace game
