#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LuggageHolder;
class RunnerLuggage;

// One luggage stack with a capacity, standing on its own base (the group's renderer).
class LuggageGroup : public CustomBehaviour {
public:
    static constexpr float BehindStep = 1.03f; // how far a full stack moves back

    int UpperLuggageLimit = 0;
    engine::Ref<game::LuggageHolder> LuggageHolder;

    // Base initialisation, then the holder's.
    void Initialize(game::GameManager& gameManager) override;
    void AddLuggage(game::RunnerLuggage& luggage);
    // The holder holds fewer pieces than the limit.
    bool CanAddNewLuggage() const;
    // One step back along the stand: local z - 1.03.
    void MoveGroupBehind();
    // The base takes colour `c` in 0.2 s.
    void UpdateColor(const glm::vec4& c);
    // Pieces held now.
    int Count() const;
};

} // namespace game
