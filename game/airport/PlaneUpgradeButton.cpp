/*
 * Turns a press into a light haptic and a call to the plane's UpgradePlane, and paints the labels
 * and the face as its callers ask. The flag mActive ties the methods together: ActivateButton and
 * DeactivateButton change it along with the collider and the material, SetAffordable obeys it, and
 * IsPressable reads it. It starts out false, so the button cannot be pressed until ActivateButton
 * has run.
 */
#include "game/airport/PlaneUpgradeButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Plane.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

void PlaneUpgradeButton::SetParent(game::Plane& plane) { mParent = &plane; }
game::Plane* PlaneUpgradeButton::GetParent() const { return mParent.Get(); }

void PlaneUpgradeButton::OnButtonPressed() {
    // A light haptic, through the plane's hub when the button has none of its own.
    game::Plane* plane = mParent.Get();
    const game::GameManager* hub = GameManager() ? GameManager() : plane ? plane->GameManager() : nullptr;
    if (hub) VibrationsManager::PlayThrough(hub->VibrationsManager.Get(), engine::HapticTypes::LightImpact);
    if (plane) plane->UpgradePlane();
}

void PlaneUpgradeButton::ActivateButton() {
    mActive = true;
    if (engine::Collider* collider = Collider()) collider->SetEnabled(true);
    ApplyMaterial(ActiveMaterial);
}

void PlaneUpgradeButton::DeactivateButton() {
    mActive = false;
    if (engine::Collider* collider = Collider()) collider->SetEnabled(false);
    ApplyMaterial(DeactiveMaterial);
}

void PlaneUpgradeButton::SetValueText(float value) {
    if (engine::TextLabel* label = ValueText.Get()) label->Text = "$" + Utilities::ShortenNumber(value);
}

void PlaneUpgradeButton::SetLevelText(int level) {
    if (engine::TextLabel* label = LevelText.Get()) label->Text = "Lv." + std::to_string(level);
}

// Only the value label changes to the maximum text; the level label keeps what it last showed.
void PlaneUpgradeButton::SetButtonToMax() {
    if (engine::TextLabel* label = ValueText.Get()) label->Text = Constants::MAX;
    DeactivateButton();
}

void PlaneUpgradeButton::SetAffordable(bool affordable) {
    // Ignored while the button is switched off, so a change of balance cannot repaint a maxed
    // button as active.
    if (mActive) ApplyMaterial(affordable ? ActiveMaterial : DeactiveMaterial);
}

void PlaneUpgradeButton::PlaneDeparted() { GetGameObject().SetActive(false); }
void PlaneUpgradeButton::PlaneArrived() { GetGameObject().SetActive(true); }

bool PlaneUpgradeButton::IsPressable() {
    const engine::Collider* collider = Collider();
    return mActive && GetGameObject().ActiveInHierarchy() && collider && collider->Enabled();
}

glm::vec3 PlaneUpgradeButton::PressPoint() {
    // Without a collider the point falls back to the object's own position.
    if (const engine::Collider* collider = Collider()) return collider->Bounds().Center;
    return GetTransform().Position();
}

// A missing material leaves the face as it is. When Mesh is empty, the object's own renderer is
// looked up and kept there, so later calls skip the search.
void PlaneUpgradeButton::ApplyMaterial(const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    engine::MeshRenderer* mesh = Mesh.Get();
    if (!mesh) {
        mesh = GetGameObject().GetComponent<engine::MeshRenderer>();
        Mesh.Reset(mesh);
    }
    if (mesh) mesh->SetSharedMaterial(material);
}

} // namespace game
