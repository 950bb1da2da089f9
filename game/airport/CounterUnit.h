#pragma once
#include "engine/core/Ref.h"
#include <vector>

#include <glm/glm.hpp>

#include "game/airport/Unit.h"

namespace engine {
class ImageQuad;
class TextureScroller;
} // namespace engine

namespace game {

class PoolManager;

// A check-in desk: the screen flashes for every passenger, and the bag leaves on the belt
// behind the desk for good. Paid by the ticketing upgrade's level.
class CounterUnit : public Unit {
public:
    engine::Ref<engine::ImageQuad> ScreenImage;
    glm::vec4 Color1{1.0f}; // the screen at rest
    glm::vec4 Color2{1.0f}; // the screen's flash
    std::vector<engine::Ref<engine::Transform>> Waypoints; // the bag belt
    engine::Ref<engine::MeshRenderer> Movable1Mesh;
    float BasePaletMoveSpeed = 0.5f;

    void Initialize(game::GameManager& gameManager) override;
    void Unlocked() override;
    void OnIdleIncrementalPurchased(IdleIncrementalTypes type, int cost) override;
    void PassengerExited(game::Passenger& passenger) override;
    bool IsNextAreaAvaliable() const override;
    float GetMoney() const override;

    // The colour the screen shows now (Color1 at rest).
    glm::vec4 ScreenColor() const { return mScreenColor; }
    glm::vec2 BeltOffset() const;
    const std::vector<glm::vec3>& WaypointPosses() const { return mWaypointPosses; }

protected:
    void Update() override;

private:
    void UpdateScreenImageColor();
    void SetScreenColor(const glm::vec4& color);

    std::vector<glm::vec3> mWaypointPosses;
    std::vector<glm::vec3> mBeltPath; // what a checked-in bag rides along
    engine::Ref<engine::TextureScroller> mBeltScroller; // scrolls Movable1Mesh
    glm::vec4 mScreenColor{1.0f};
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
