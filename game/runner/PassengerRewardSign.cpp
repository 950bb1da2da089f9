#include "game/runner/PassengerRewardSign.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/pool/PoolManager.h"

namespace game {

std::string PassengerRewardSign::Caption(int value) {
    return "+" + Utilities::ShortenNumber(value);
}

void PassengerRewardSign::OnSpawn() {
    Invoke(Lifetime, [this] { DeSpawn(); });
    Transform().SetLocalScale(glm::vec3(2.0f));
}

void PassengerRewardSign::DeSpawn() {
    engine::Tweens::Kill(Transform());
    engine::Tweens::Kill(*this);
    game::GameManager* hub = GameManager();
    if (game::PoolManager* pool = hub ? hub->PoolManager.Get() : nullptr) pool->DeSpawnItem(this);
}

void PassengerRewardSign::Activate(int value) {
    if (engine::TextLabel* label = RewardText.Get()) label->Text = Caption(value);
    engine::Transform& t = Transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(*this);
    engine::Tweens::MoveY(t, t.Position().y + Rise, Lifetime).OnStart([this] {
        Transform().SetEulerAngles({-60.0f, 180.0f, 0.0f});
    });
    SetIconColor(glm::vec4(1.0f));
    engine::Tweens::To(*this, [this] { return mIconColor; }, [this](glm::vec4 c) { SetIconColor(c); },
        glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), Lifetime);
}

void PassengerRewardSign::SetIconColor(const glm::vec4& color) {
    mIconColor = color;
    if (engine::MeshRenderer* icon = PassengerIcon.Get())
        if (engine::Material* material = icon->GetMaterial()) material->SetBaseColor(color);
}

} // namespace game
