/*
 * Keeps an in-world button's collider, material and label in step with whether it can be pressed,
 * and gives a press its haptic. The flag, the collider and the material change together, and the
 * maxed state ends in DeactivateButton, so a button showing the maximum no longer takes a ray hit.
 */
#include "game/airport/ButtonBase.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Unit.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

void ButtonBase::SetParent(game::Unit& unit) { mParent.Reset(&unit); }
game::Unit* ButtonBase::GetParent() const { return mParent.Get(); }

void ButtonBase::ActivateButton() {
    mActive = true;
    if (engine::Collider* c = Collider()) c->SetEnabled(true);
    SetMaterial(ActiveMaterial);
}

void ButtonBase::DeactivateButton() {
    mActive = false;
    if (engine::Collider* c = Collider()) c->SetEnabled(false);
    SetMaterial(DeactiveMaterial);
}

void ButtonBase::SetButtomToMax() {
    if (engine::TextLabel* label = ValueText.Get()) label->Text = Constants::MAX;
    DeactivateButton();
}

void ButtonBase::SetValueText(float value) {
    if (engine::TextLabel* label = ValueText.Get()) label->Text = "$" + Utilities::ShortenNumber(value);
}

void ButtonBase::OnPressed() {
    // Through the unit's hub when the button has none of its own.
    const game::Unit* unit = mParent.Get();
    // With no hub on either side the haptic is skipped and the press still returns normally.
    const game::GameManager* hub = GameManager() ? GameManager() : unit ? unit->GameManager() : nullptr;
    if (hub) VibrationsManager::PlayThrough(hub->VibrationsManager.Get(), engine::HapticTypes::LightImpact);
}

void ButtonBase::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer* mesh = Mesh.Get();
    // The first renderer found is kept in Mesh, so later state changes skip the lookup. A null
    // material leaves the current look in place.
    if (!mesh) {
        mesh = GetComponent<engine::MeshRenderer>();
        Mesh.Reset(mesh);
    }
    if (mesh && material) mesh->SetSharedMaterial(material);
}

} // namespace game
