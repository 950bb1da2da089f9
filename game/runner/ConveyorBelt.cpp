/*
 * Moves the belt's texture and its riders from the same speed and frame time, so both stop
 * together when isBeltStopped is set.
 */
#include "game/runner/ConveyorBelt.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/TextureScroller.h"

namespace game {

void ConveyorBelt::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    engine::TextureScroller* scroller = GetGameObject().GetComponent<engine::TextureScroller>();
    // Adds a scroller when the object has none, so Step can rely on one after Initialize.
    if (!scroller) scroller = &GetGameObject().AddComponent<engine::TextureScroller>();
    scroller->SharedMaterial = BeltMat;
    scroller->ResetOffset();
    mScroller = scroller;
}

void ConveyorBelt::AddObject(engine::Transform& obj) { Objects.emplace_back(&obj); }

void ConveyorBelt::RemoveObjet(engine::Transform& obj) {
    // Takes out the first match only; an object added twice is moved twice per step until removed
    // twice.
    auto it = std::find_if(Objects.begin(), Objects.end(), [&obj](const auto& ref) { return ref.Get() == &obj; });
    if (it != Objects.end()) Objects.erase(it);
}

void ConveyorBelt::Update() { Step(engine::Time::DeltaTime()); }

void ConveyorBelt::Step(float deltaTime) {
    if (isBeltStopped) return;
    offset += deltaTime * BeltSpeed;
    if (engine::TextureScroller* scroller = mScroller.Get()) scroller->Scroll({0.0f, deltaTime * BeltSpeed});
    // At speed 0.8 and a 0.02 s frame this is -0.088 along z, or 4.4 units per second.
    const glm::vec3 step = glm::vec3(0.0f, 0.0f, 1.0f) * deltaTime * BeltSpeed * -TravelFactor;
    for (const auto& ref : Objects)
        if (engine::Transform* t = ref.Get()) t->Translate(step, true);
}

} // namespace game
