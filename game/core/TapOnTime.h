#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/GameMechanic.h"

namespace game {

// The tap-on-time mechanic: the player taps at the right moment, either on a 3D target
// placed in the level or on a gauge shown in the HUD. Setting the mechanic up creates
// exactly one of the two from its template, initialises it with the hub and forwards
// every press the input manager registers to it.
class TapOnTime : public GameMechanic {
public:
    TapOnTimeTypes Type = TapOnTimeTypes::Type3D;
    std::string Target3D;                       // template of the 3D target
    glm::vec3 TargetPosition{0.0f};             // where the 3D target stands (world)
    TapOnTime2DAlignments Alignment = TapOnTime2DAlignments::Vertical;
    // Templates of the HUD gauge, one per alignment at the index of its value.
    std::vector<std::string> TapOnTimeControllerList;

    // Deactivates, then creates the 3D target (Type3D) or the HUD gauge (Type2D) as a
    // child of the HUD panel, initialises it and listens to the input manager's presses.
    void InitializeCustomOptions() override;
    // Removes the created presentation and stops listening.
    void Deactivate() override;
    // A touch: the created gauge's or target's Clicked.
    void OnTouched();

    // The created presentation; empty until InitializeCustomOptions made it.
    engine::GameObject* CurrentTarget() const { return mCurrentTarget.Get(); }
    engine::GameObject* CurrentTapOnTimeController() const { return mCurrentTapOnTimeController.Get(); }

private:
    engine::Ref<engine::GameObject> mCurrentTarget;
    engine::Ref<engine::GameObject> mCurrentTapOnTimeController;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
