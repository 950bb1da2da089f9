/*
 * Supplies the money-specific parts of a floating sign: the caption, the fade of text and coin,
 * and the turn towards the camera. Activate passes the caption to the base class's Show, and the
 * Rising and SetVisibility overrides shape the rise and the fade.
 */
#include "game/runner/RewardSign.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utilities.h"

namespace game {

std::string RewardSign::Caption(float value) {
    return "$" + Utilities::ShortenNumber(value);
}

void RewardSign::Initialize(game::GameManager& gameManager) {
    FloatingSign::Initialize(gameManager);
    if (engine::MeshRenderer* icon = MoneyMeshRenderer.Get()) icon->GetMaterial();
}

void RewardSign::Activate(float value) { Show(Caption(value)); }

void RewardSign::Rising(engine::TweenHandle& rise) {
    // Faces the camera once now, so the sign is not seen at a stale angle before the tween's first
    // update.
    FaceCamera();
    rise.OnUpdate([this] { FaceCamera(); });
}

void RewardSign::SetVisibility(float alpha) {
    if (engine::TextLabel* label = RewardText.Get()) {
        label->Color.a = alpha;
        label->OutlineColor.a = alpha;
    }
    if (engine::MeshRenderer* icon = MoneyMeshRenderer.Get())
        if (engine::Material* material = icon->GetMaterial()) {
            glm::vec4 color = material->GetBaseColor();
            color.a = alpha;
            material->SetBaseColor(color);
        }
}

void RewardSign::FaceCamera() {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    engine::Transform& t = Transform();
    // Labels face -z: look away from the camera so the text reads towards it.
    const glm::vec3 away = 2.0f * t.Position() - camera->GetTransform().Position();
    // With the sign at (0, 1, 10) and the camera at (0, 5, 0), the target is (0, -3, 20), the
    // camera's position mirrored through the sign.
    t.LookAt(away);
}

} // namespace game
