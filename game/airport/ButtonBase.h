#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

class Unit;

// An in-world button bound to a unit: a collider to press, a mesh that shows whether it
// can be pressed, and a value label. Pressing never checks or takes coins.
class ButtonBase : public CustomBehaviour {
public:
    std::shared_ptr<engine::Material> DeactiveMaterial;
    std::shared_ptr<engine::Material> ActiveMaterial;
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<engine::MeshRenderer> Mesh; // the button's mesh; the first renderer on the object when empty

    virtual void ActivateButton();   // collider on, active material
    virtual void DeactivateButton(); // collider off, inactive material
    virtual void SetButtomToMax();   // "MAX", then DeactivateButton
    virtual void SetValueText(float value); // "$" and the shortened value
    // The press: a light haptic, then the kind's reaction.
    virtual void OnPressed();

    void SetParent(game::Unit& unit);
    game::Unit* GetParent() const;
    bool IsButtonActive() const { return mActive; }

protected:
    engine::Ref<game::Unit> mParent;

private:
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    bool mActive = false;
};

} // namespace game
