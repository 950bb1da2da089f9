#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/pool/PoolObject.h"

namespace engine {
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

// The floating "+N" passenger sign of the runner mode: a merged or landed luggage
// sends one up. Spawned at scale 2, it rises 2 units in a second turned to
// (-60, 180, 0) while its icon fades, and goes back to the pool one second after it
// was spawned.
class PassengerRewardSign : public PoolObject {
public:
    static constexpr float Lifetime = 1.0f;
    static constexpr float Rise = 2.0f;

    engine::Ref<engine::TextLabel> RewardText;
    engine::Ref<engine::MeshRenderer> PassengerIcon;

    void OnSpawn() override;
    void OnDeSpawn() override {}
    void DeSpawn();
    void Activate(int value);

    // "+" and the shortened count ("+3", "+1.5K").
    static std::string Caption(int value);

private:
    void SetIconColor(const glm::vec4& color);

    glm::vec4 mIconColor{1.0f};
};

} // namespace game
