#pragma once
#include <glm/glm.hpp>

#include "game/core/CustomBehaviour.h"

namespace game {

// The hooks of the guided steps. It stores the hub at start-up; every hook is a step
// the guidance may take one day and does nothing yet. The plane upgrade calls
// EndBuyXrayTutorial before it takes the coins.
class TutorialHandler : public CustomBehaviour {
public:
    using CustomBehaviour::Initialize;
    void Initialize(game::GameManager& gameManager) override;

    void OnStartGame() {}
    void BuyXRayTutorial(const glm::vec3& position) { (void)position; }
    void BuyCounterTutorial(const glm::vec3& position) { (void)position; }
    void BuyEscalatorTutorial(const glm::vec3& position) { (void)position; }
    void BuyTicketTutorial(const glm::vec3& position) { (void)position; }
    void UpgradePlaneTutorial(const glm::vec3& position) { (void)position; }
    void CameraSwipeTutorial() {}
    void EndCameraTutorial() {}
    void EndBuyXrayTutorial() {}
};

} // namespace game
