#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/MilestoneValues.h"

namespace game {

class PlayerManager;

class Level;

// Chooses and builds the runner level. The scene holds an ordered list of level slots;
// level number n plays slot n - 1 until every designed level has been played, then a
// random slot is drawn after each completed level and stored, so that a failure, a
// replay without completion or a restart of the game plays the same slot again.
//
// A layout is built at start-up in runner mode and on every return to the main menu in
// runner mode; completing or failing a level only records (level number, analytics).
// After an activation exactly one slot is active: the one at ActivatedLevelNumber.
class LevelManager : public CustomBehaviour {
public:
    int CurrentLevelNumber = 0;                // the player's 1-based level number
    std::vector<engine::Ref<game::Level>> Levels; // the slots in play order (scene data)
    // 0-based slot index of the built layout; holds the level number itself until the
    // first activation.
    int ActivatedLevelNumber = 0;
    // The milestones' value bands in ascending order (scene data): entry k is tier k + 1.
    std::vector<game::MilestoneValues> MilestoneValues;
    // Names of the milestone templates a layout's placeholders are drawn from (scene data).
    std::vector<std::string> MilestonePrefabs;

    // Reads the level number, initialises the slots, builds the level in runner mode and
    // subscribes to the return to the menu, completion and failure.
    void Initialize(game::GameManager& gameManager) override;

    // Tears every slot down, chooses the slot for the current level number and builds
    // it, then reports the level started. A slot index outside the list (an empty list,
    // or a stored slot the list no longer has) builds nothing and writes one error line.
    void ActivateCurrentLevel();
    // Every designed level has been played.
    bool IsLastLevelPlayed() const;
    // Draws any slot, stores it as the player's selected slot and returns it.
    int SelectRandomLevel();
    // The slot at ActivatedLevelNumber; nullptr when there is none.
    game::Level* GetActivatedLevel() const;

    // The last level played was completed and no new slot was chosen since.
    bool CurrentLevelPassed() const { return mCurrentLevelPassed; }

private:
    void OnResetToMainMenu();
    void OnLevelCompleted();
    void OnLevelFailed();
    bool InRunnerMode() const;

    bool mCurrentLevelPassed = false;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
