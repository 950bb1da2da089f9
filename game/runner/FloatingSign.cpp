/*
 * Runs the life of a pooled sign: spawning schedules its return to the pool, and Show starts one
 * tween for the rise and one for the fade.
 */
#include "game/runner/FloatingSign.h"

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"

namespace game {

void FloatingSign::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
}

void FloatingSign::OnSpawn() {
    // Counts from the spawn: calling Show again restarts the tweens but not this timer.
    Invoke(Lifetime, [this] { DeSpawn(); });
}

void FloatingSign::DeSpawn() {
    // The rise is tied to the transform and the fade to the sign itself, so both targets have to
    // be killed.
    engine::Tweens::Kill(Transform());
    engine::Tweens::Kill(*this);
    if (game::PoolManager* pool = mPoolManager.Get()) pool->DeSpawnItem(this);
}

void FloatingSign::Show(const std::string& caption) {
    if (engine::TextLabel* label = RewardText.Get()) label->Text = caption;
    engine::Transform& t = Transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(*this);
    engine::TweenHandle rise = engine::Tweens::MoveY(t, t.Position().y + Rise, Lifetime);
    Rising(rise);
    mVisibility = 1.0f;
    SetVisibility(mVisibility);
    engine::Tweens::To(*this, [this] { return mVisibility; },
        [this](float visibility) {
            mVisibility = visibility;
            SetVisibility(visibility);
        },
        0.0f, Lifetime);
}

} // namespace game
