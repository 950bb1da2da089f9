#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LuggageGroup;
class RunnerLuggage;

// A set of luggage stacks that always fills the least filled one (the milestones keep
// their luggage this way).
class LuggageGroups : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::LuggageGroup>> LuggageGroupList;

    // Lists every active stack on this object and its descendants and initialises each.
    void Initialize(game::GameManager& gameManager) override;
    // The stack holding the fewest pieces takes the luggage (the first of equals);
    // capacities are not consulted. False when there is no stack.
    bool AddLuggageToFewestGroup(game::RunnerLuggage& runnerLuggage);
};

} // namespace game
