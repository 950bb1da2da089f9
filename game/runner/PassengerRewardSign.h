#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/runner/FloatingSign.h"

namespace engine {
class MeshRenderer;
} // namespace engine

namespace game {

// The floating "+N" passenger sign of the runner mode: a merged or landed luggage
// sends one up. Spawned at scale 2, it rises turned to (-60, 180, 0) while its icon
// fades.
class PassengerRewardSign : public FloatingSign {
public:
    engine::Ref<engine::MeshRenderer> PassengerIcon;

    void OnSpawn() override;
    void Activate(int value);

    // "+" and the shortened count ("+3", "+1.5K").
    static std::string Caption(int value);

private:
    void Rising(engine::TweenHandle& rise) override;
    void SetVisibility(float alpha) override;
};

} // namespace game
