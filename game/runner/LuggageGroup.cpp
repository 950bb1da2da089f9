/*
 * Wraps one LuggageHolder with a capacity check, a step backwards and a colour fade; the pieces
 * themselves live in the holder, so without one the stack counts 0 and takes nothing.
 */
#include "game/runner/LuggageGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/runner/LuggageHolder.h"

namespace game {

void LuggageGroup::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (game::LuggageHolder* holder = LuggageHolder.Get()) holder->Initialize(gameManager);
}

void LuggageGroup::AddLuggage(game::RunnerLuggage& luggage) {
    if (game::LuggageHolder* holder = LuggageHolder.Get()) holder->AddLuggage(luggage);
}

int LuggageGroup::Count() const {
    const game::LuggageHolder* holder = LuggageHolder.Get();
    return holder ? static_cast<int>(holder->Luggages.size()) : 0;
}

bool LuggageGroup::CanAddNewLuggage() const {
    // The holder test is needed because Count gives 0 without a holder, which would pass as free
    // room. With a limit of 5, counts 0 to 4 accept a piece; AddLuggage itself does not check the
    // limit.
    return LuggageHolder && Count() < UpperLuggageLimit;
}

void LuggageGroup::MoveGroupBehind() {
    glm::vec3 p = Transform().LocalPosition();
    p.z -= BehindStep;
    Transform().SetLocalPosition(p);
}

void LuggageGroup::UpdateColor(const glm::vec4& c) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    engine::Tweens::To(*renderer, [material] { return material->GetBaseColor(); },
        [material](glm::vec4 v) { material->SetBaseColor(v); }, c, 0.2f);
}

} // namespace game
