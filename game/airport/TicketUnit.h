#pragma once
#include <glm/glm.hpp>

#include "game/airport/Unit.h"

namespace engine {
class ImageQuad;
}

namespace game {

class Plane;

// A boarding gate with its own plane: it takes a passenger only while the plane has a
// free seat, reserves the seat, and sends the passenger to the plane's boarding point.
// Paid by the boarding upgrade's level.
class TicketUnit : public Unit {
public:
    engine::Ref<game::Plane> Plane;
    engine::Ref<engine::GameObject> PlaneInfoObject; // the plane's labels
    engine::Ref<engine::ImageQuad> ScreenImage;
    glm::vec4 Color1{1.0f};
    glm::vec4 Color2{1.0f};

    void Initialize(game::GameManager& gameManager) override;
    void Unlocked() override;
    void OnIdleIncrementalPurchased(IdleIncrementalTypes type, int cost) override;
    void InteractWithPassenger(game::Passenger& passenger) override;
    void AddPassengerToNextWaitingArea(game::Passenger& passenger) override;
    void PassengerExited(game::Passenger& passenger) override;
    void SetPassengerNextTarget(game::Passenger& passenger) override;
    void UnitUpgraded() override;
    bool IsNextAreaAvaliable() const override;
    float GetMoney() const override;

    glm::vec4 ScreenColor() const { return mScreenColor; }

private:
    void UpdateScreenImageColor();
    void SetScreenColor(const glm::vec4& color);
    glm::vec4 mScreenColor{1.0f};
};

} // namespace game
