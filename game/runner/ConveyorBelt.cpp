#include "game/runner/ConveyorBelt.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace game {

void ConveyorBelt::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (engine::Material* mat = BeltMat.get()) mat->SetTextureOffset(engine::Material::BaseMap, glm::vec2(0.0f));
}

void ConveyorBelt::AddObject(engine::Transform& obj) { Objects.emplace_back(&obj); }

void ConveyorBelt::RemoveObjet(engine::Transform& obj) {
    auto it = std::find_if(Objects.begin(), Objects.end(), [&obj](const auto& ref) { return ref.Get() == &obj; });
    if (it != Objects.end()) Objects.erase(it);
}

void ConveyorBelt::Update() { Step(engine::Time::DeltaTime()); }

void ConveyorBelt::Step(float deltaTime) {
    if (isBeltStopped) return;
    offset += deltaTime * BeltSpeed;
    if (engine::Material* mat = BeltMat.get()) mat->SetTextureOffset(engine::Material::BaseMap, {0.0f, offset});
    const glm::vec3 step = glm::vec3(0.0f, 0.0f, 1.0f) * deltaTime * BeltSpeed * -TravelFactor;
    for (const auto& ref : Objects)
        if (engine::Transform* t = ref.Get()) t->Translate(step, true);
}

} // namespace game
