#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Material;
class TextureScroller;
} // namespace engine

namespace game {

// The belt beside the track. Its surface texture scrolls and everything riding it (the
// luggage holders tipped off the stands) travels forward with it to the milestones.
// Holders on the belt are turned 180 degrees about the vertical, so moving them along
// their own -z carries them along world +z at 5.5 x BeltSpeed units per second.
class ConveyorBelt : public CustomBehaviour {
public:
    static constexpr float TravelFactor = 5.5f; // units per second at BeltSpeed 1

    std::shared_ptr<engine::Material> BeltMat;       // its "_BaseMap" offset scrolls
    float BeltSpeed = 0.8f;
    bool isBeltStopped = false;                      // the belt does nothing
    engine::Ref<engine::Transform> MoveP;            // the x a stand slides to
    engine::Ref<engine::Transform> LugP;             // where stacks are dropped on
    std::vector<engine::Ref<engine::Transform>> Objects; // what rides the belt
    float offset = 0.0f;                             // texture offset along v

    // Keeps the hub and puts the texture back at offset (0, 0).
    void Initialize(game::GameManager& gameManager) override;
    void AddObject(engine::Transform& obj);
    // Removes it if present.
    void RemoveObjet(engine::Transform& obj);

    // One belt step of `deltaTime` seconds (what Update runs with the frame's time).
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    engine::Ref<engine::TextureScroller> mScroller; // moves BeltMat with every step
};

} // namespace game
