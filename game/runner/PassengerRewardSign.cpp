/*
 * Fills in the passenger variant of the floating sign: its caption, scale, tilt and icon fade.
 */
#include "game/runner/PassengerRewardSign.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utilities.h"

namespace game {

std::string PassengerRewardSign::Caption(int value) {
    return "+" + Utilities::ShortenNumber(value);
}

void PassengerRewardSign::OnSpawn() {
    FloatingSign::OnSpawn();
    // Set after the base's spawn step, so this scale stands whatever that step did.
    Transform().SetLocalScale(glm::vec3(2.0f));
}

void PassengerRewardSign::Activate(int value) { Show(Caption(value)); }

void PassengerRewardSign::Rising(engine::TweenHandle& rise) {
    rise.OnStart([this] { Transform().SetEulerAngles({-60.0f, 180.0f, 0.0f}); });
}

void PassengerRewardSign::SetVisibility(float alpha) {
    // The colour stays white and only alpha varies, so the fade does not tint the icon.
    if (engine::MeshRenderer* icon = PassengerIcon.Get())
        if (engine::Material* material = icon->GetMaterial()) material->SetBaseColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

} // namespace game
