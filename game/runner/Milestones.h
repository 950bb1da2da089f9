#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LevelManager;

class Milestone;

// The layout's milestone container. The layout places plain placeholder milestones;
// at set-up each is replaced by a copy of a milestone template drawn at random from the
// level manager's list (the same template may be drawn more than once), standing where
// the placeholder stood and taking over its platforms. Placeholders are never initialised.
class Milestones : public CustomBehaviour {
public:
    std::vector<engine::Ref<game::Milestone>> MilestoneList;

    // Lists the active milestones on this object and below (the placeholders), then
    // replaces them.
    void Initialize(game::GameManager& gameManager) override;
    void RandomizeMilestones();

private:
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
