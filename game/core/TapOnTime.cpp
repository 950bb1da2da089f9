#include "game/core/TapOnTime.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void TapOnTime::InitializeCustomOptions() {
    Deactivate();
    switch (Type) {
    case TapOnTimeTypes::Type3D: {
        engine::GameObject* target = GetScene().Instantiate(Target3D);
        if (!target) {
            engine::Log::Error("TapOnTime: no template \"" + Target3D + "\" for the 3D target");
            return;
        }
        target->GetTransform().SetPositionAndRotation(TargetPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mCurrentTarget = target;
        break;
    }
    case TapOnTimeTypes::Type2D:
        // The gauge is made as a child of the HUD panel, which the UI manager owns; it
        // is created here once the HUD exists.
        break;
    }
}

} // namespace game
