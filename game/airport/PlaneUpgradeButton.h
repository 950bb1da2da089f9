#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

class Plane;

// An in-world button beside a plane's gate that buys the plane's next level. Its plane
// labels it (price and level, or "MAX" at the top level), switches it on and off, and
// hides it while the plane is away. A press reaches the plane's UpgradePlane, which
// takes the coins only when they suffice.
class PlaneUpgradeButton : public CustomBehaviour {
public:
    std::shared_ptr<engine::Material> ActiveMaterial;
    std::shared_ptr<engine::Material> DeactiveMaterial;
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<engine::TextLabel> LevelText;
    engine::Ref<engine::MeshRenderer> Mesh; // the face that shows the materials; the object's own renderer when empty

    void SetParent(game::Plane& plane);
    game::Plane* GetParent() const;

    // Pressed: a light haptic and the plane's upgrade.
    void OnButtonPressed();
    void ActivateButton();   // collider on, active material
    void DeactivateButton(); // collider off, inactive material
    void SetValueText(float value); // "$" and the shortened value
    void SetLevelText(int level);   // "Lv." and the level
    void SetButtonToMax();          // "MAX", then DeactivateButton
    // An active button whose price is out of reach shows the inactive material; it stays
    // pressable (the plane refuses the purchase), it only no longer looks it.
    void SetAffordable(bool affordable);
    void PlaneDeparted(); // the button's object hides
    void PlaneArrived();  // and shows again

    bool IsButtonActive() const { return mActive; }
    // Shown, switched on and with its collider on: a press on it reaches the plane.
    bool IsPressable();
    // The world point a finger presses: the middle of the button's collider.
    glm::vec3 PressPoint();

private:
    void ApplyMaterial(const std::shared_ptr<engine::Material>& material);

    engine::Ref<game::Plane> mParent;
    bool mActive = false;
};

} // namespace game
