#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LevelManager;
class PoolManager;

class ConveyorBelt;
class RunnerLuggage;

// A vertical stack of runner luggage under one object, bottom first, each piece 0.2
// units above the one before. Stands, level-end stands and milestones keep their
// luggage in holders; a stand's holders slide onto the conveyor belt.
class LuggageHolder : public CustomBehaviour {
public:
    void Initialize(game::GameManager& gameManager) override;
    static constexpr float PieceHeight = 0.2f;
    static constexpr float BeltMoveDuration = 0.3f;

    std::vector<engine::Ref<game::RunnerLuggage>> Luggages;

    // Puts the piece on top of the stack, square to the holder, with a short pop.
    void AddLuggage(game::RunnerLuggage& luggage);
    // Moves the holder into the live layout and onto the belt at `pos` (world) in 0.3 s;
    // once there, every held piece slides with the belt.
    void MoveToBelt(const glm::vec3& pos);

    // The holder has reached the belt.
    bool OnBelt() const { return mOnBelt; }

protected:
    // Held pieces that still exist go back to the pool.
    void OnDestroy() override;

private:
    // The live layout's conveyor belt; nullptr when it has none.
    game::ConveyorBelt* LayoutBelt() const;

    bool mOnBelt = false;
    engine::Ref<game::LevelManager> mLevelManager;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
