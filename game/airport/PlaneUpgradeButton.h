#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Material;
class TextLabel;
} // namespace engine

namespace game {

class Plane;

// An in-world button beside a plane that buys the plane's next level.
class PlaneUpgradeButton : public CustomBehaviour {
public:
    std::shared_ptr<engine::Material> ActiveMaterial;
    std::shared_ptr<engine::Material> DeactiveMaterial;
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<engine::TextLabel> LevelText;

    void SetParent(game::Plane& plane);
    game::Plane* GetParent() const;

    // Pressed: a light haptic and the plane's upgrade.
    void OnButtonPressed();
    void ActivateButton();
    void DeactivateButton();
    void SetValueText(float value);
    void SetLevelText(int level);
    void SetButtonToMax();
    void PlaneDeparted();
    void PlaneArrived();

    bool IsButtonActive() const { return mActive; }

private:
    void ApplyMaterial(const std::shared_ptr<engine::Material>& material);

    engine::Ref<game::Plane> mParent;
    bool mActive = false;
};

} // namespace game
