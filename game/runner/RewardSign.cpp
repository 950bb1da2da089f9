#include "game/runner/RewardSign.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/pool/PoolManager.h"

namespace game {

std::string RewardSign::Caption(float value) {
    return "$" + Utilities::ShortenNumber(value);
}

void RewardSign::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
}

void RewardSign::OnSpawn() {
    Invoke(Lifetime, [this] { DeSpawn(); });
}

void RewardSign::DeSpawn() {
    engine::Tweens::Kill(Transform());
    engine::Tweens::Kill(*this);
    game::GameManager* hub = GameManager();
    if (game::PoolManager* pool = hub ? hub->PoolManager.Get() : nullptr) pool->DeSpawnItem(this);
}

void RewardSign::Activate(float value) {
    if (engine::TextLabel* label = RewardText.Get()) label->Text = Caption(value);
    engine::Transform& t = Transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(*this);
    FaceCamera();
    engine::Tweens::MoveY(t, t.Position().y + Rise, Lifetime).OnUpdate([this] { FaceCamera(); });
    SetAlpha(1.0f);
    engine::Tweens::To(*this, [this] { return mAlpha; }, [this](float a) { SetAlpha(a); }, 0.0f, Lifetime);
}

void RewardSign::SetAlpha(float alpha) {
    mAlpha = alpha;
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
    t.LookAt(away);
}

} // namespace game
