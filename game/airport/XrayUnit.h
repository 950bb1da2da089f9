#pragma once
#include "engine/core/Ref.h"
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/tween/SequenceHandle.h"
#include "game/airport/Unit.h"

namespace engine {
class TextureScroller;
}

namespace game {

class PoolManager;

// A security lane: the bag rides through the scanner while its owner walks through the
// gate; the lamp flashes green for every passenger; the belt scrolls faster as the
// service gets shorter. Paid by the x-ray upgrade's level.
class XrayUnit : public Unit {
public:
    static constexpr glm::vec4 LampRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 LampGreen{0.0f, 1.0f, 0.0f, 1.0f};

    engine::Ref<engine::MeshRenderer> Light; // the scanner lamp
    engine::Ref<engine::Transform> LuggageEnterPoint;
    engine::Ref<engine::Transform> LuggageExitPoint;
    engine::Ref<engine::MeshRenderer> Movable1Mesh; // the belt
    float BasePaletMoveSpeed = 0.5f;                // belt scroll, texture units per second

    void Initialize(game::GameManager& gameManager) override;
    void Unlocked() override;
    void OnIdleIncrementalPurchased(IdleIncrementalTypes type, int cost) override;
    void PassengerArrived(game::Passenger& passenger) override;
    void PassengerExited(game::Passenger& passenger) override;
    bool IsNextAreaAvaliable() const override;
    float GetMoney() const override;
    float GetPassengerInteractionSpeed() const override;

    // The colour the lamp shows now.
    glm::vec4 LampColor() const { return mLampColor; }
    bool LampIsGreen() const { return mLampColor == LampGreen; }
    // The belt material's texture offset (y grows while the lane is unlocked).
    glm::vec2 BeltOffset() const;

protected:
    void Update() override;

private:
    void SwitchLights();
    void SetLightColor(const glm::vec4& color);

    engine::MaterialPropertyBlock mMpbLight;
    engine::MaterialPropertyBlock mMpbDark;
    engine::MaterialPropertyBlock mMpbPalette;
    engine::Ref<engine::TextureScroller> mBeltScroller; // scrolls Movable1Mesh
    glm::vec4 mLampColor = LampRed;
    engine::SequenceHandle mLightSequence;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
