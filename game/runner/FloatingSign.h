#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/pool/PoolObject.h"

namespace engine {
class TextLabel;
class TweenHandle;
} // namespace engine

namespace game {

class PoolManager;

// A floating reward sign: shown with its caption, it rises Rise units in Lifetime seconds
// while it fades out, and goes back to the pool Lifetime seconds after it was spawned.
// The kinds differ in their caption, in what fades and in how they turn while rising.
class FloatingSign : public PoolObject {
public:
    static constexpr float Lifetime = 1.0f;
    static constexpr float Rise = 2.0f;

    engine::Ref<engine::TextLabel> RewardText;

    void Initialize(game::GameManager& gameManager) override;
    void OnSpawn() override;
    void OnDeSpawn() override {}
    // Stops the sign's tweens and parks it in its pool.
    void DeSpawn();

protected:
    // Writes the caption, starts the rise (handed to Rising first) and the fade from fully
    // shown; a sign shown again starts over.
    void Show(const std::string& caption);
    // Called with the rise just started, to turn the sign as it goes.
    virtual void Rising(engine::TweenHandle& rise) = 0;
    // Shows the sign at the given visibility (1 shown, 0 gone).
    virtual void SetVisibility(float visibility) = 0;

private:
    float mVisibility = 1.0f;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
