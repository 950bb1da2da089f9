#include "game/runner/SawStatic.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

void SawStatic::PlayObstacleAnimation() {
    engine::Transform* blade = Blade.Get();
    if (!blade) return;
    engine::Tweens::Kill(*blade);
    // One turn about the blade's own z per loop, each loop going on from the last.
    engine::Tweens::LocalRotate(*blade, glm::vec3(0.0f, 0.0f, -360.0f), RotateSpeed, engine::RotateMode::FullTurn)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void SawStatic::Deactivate() {
    if (engine::Collider* collider = ChildCollider()) {
        collider->SetEnabled(false);
        collider->SetIsTrigger(false);
    }
}

} // namespace game
