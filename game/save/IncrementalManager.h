#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CustomBehaviour.h"
#include "game/save/SavedRecord.h"
#include "game/core/Enums.h"
#include "game/save/IdleIncrementalData.h"
#include "game/save/IncrementalData.h"
#include "game/save/IncrementalMergeData.h"

namespace game {

struct PlayerData;
class IdleIncrementalButton;
class PlayerManager;
class UIManager;

// The upgrades coins buy: three runner upgrades, three idle upgrades with their stars and
// the merge upgrade. The designed definitions below fill the player record once, while
// the record has none; from then on every read and write goes to the record's copy, with
// the costs and limits it was given then.
//
// The cost rules here are the one definition of an upgrade's price that every purchase
// button uses. Costs are whole coins; the growth arithmetic is single precision and the
// result is truncated toward zero.
class IncrementalManager : public CustomBehaviour {
public:
    // --- designed definitions (scene data); used only to fill an empty record
    game::IncrementalMergeData IncrementalMergeData;
    std::vector<game::IncrementalData> IncrementalDataList;
    std::vector<game::IdleIncrementalData> IdleIncrementalDataList;

    engine::Event<IncrementalTypes, int> OnIncrementalPurchased;         // type, cost paid
    engine::Event<IdleIncrementalTypes, int> OnIdleIncrementalPurchased; // type, cost paid
    engine::Event<IdleIncrementalTypes> OnIdleIncrementalStarUnlocked;   // raised before the purchase event
    engine::Event<int> OnMergePurchased;                                 // cost paid

    // Stores the hub, fills an empty record from the definitions (runner list with the
    // merge upgrade, and the idle list, each on its own) and subscribes to the hub.
    void Initialize(game::GameManager& gameManager) override;

    // --- lookups in the record; nullptr for a type that has no entry
    std::vector<game::IncrementalData>* GetIncrementalDataList();
    std::vector<game::IdleIncrementalData>* GetIdleIncrementalDataList();
    game::IncrementalData* GetIncrementalData(IncrementalTypes type);
    game::IdleIncrementalData* GetIdleIncrementalData(IdleIncrementalTypes type);
    game::IncrementalMergeData* GetIncrementalMergeData();
    bool IsAllStarsUnlocked(IdleIncrementalTypes type);
    // The button of that idle upgrade on the idle upgrade panel; nullptr when the UI has
    // no such panel or button.
    game::IdleIncrementalButton* GetIdleIncrementalButton(IdleIncrementalTypes type) const;

    // --- purchases, with the price the button showed (it has checked affordability and
    // the maximum level). Each takes the coins, raises the level, then announces. A type
    // without an entry in the record is refused with an error line and costs nothing.
    void IncrementalPurchased(IncrementalTypes type, int cost);
    void IdleIncrementalPurchased(IdleIncrementalTypes type, int cost);
    void MergePurchased(int cost);

    // --- level changes; each ends with a save of the record
    void UpdateIncrementalDataLevel(IncrementalTypes type);
    void UpdateIdleIncrementalDataLevel(IdleIncrementalTypes type); // counts the star step too
    void UpdateStarCount(IdleIncrementalTypes type);
    void UpdateIncrementalMergeLevel();
    void IdleIncrementalStarUnlocked(IdleIncrementalTypes type);

    // New airport: every idle upgrade back to level 1 with no stars (costs, growth,
    // limits and star steps stay as they are), the idle upgrade panel's buttons refreshed
    // with them, then saved.
    void ResetIdleIncrementals();

    // --- cost rules, for a record at its current Level L:
    //   Multiplier: InitialCost * Multiplier^(L - 1)
    //   Increase:   InitialCost + Increase * (L - 1)
    //   CostList:   CostList[L - 1]
    // A price beyond the int range reads as the largest int (never affordable). A
    // CostList without an entry for L is a fault of the data: one error line, and the
    // nearest entry is used (an empty list: the largest int).
    static int GetCost(const game::IncrementalData& data);
    static int GetCost(const game::IdleIncrementalData& data);
    // Multiplier rule when UseMultiplier, CostList rule otherwise.
    static int GetCost(const game::IncrementalMergeData& data);

    // At the last level when MaxLevel is not -1 and Level has reached it.
    static bool IsMaxLevel(const game::IncrementalData& data);
    static bool IsMaxLevel(const game::IdleIncrementalData& data);

    // Definition check of the designed runner upgrades: every CostList upgrade needs one
    // cost per level up to MaxLevel. Writes one error line per upgrade that has not
    // ("<Name> Incremental's MAX Level count is NOT equal to CostList count") and returns
    // their number; changes nothing.
    static int CheckDefinitions(const std::vector<game::IncrementalData>& definitions);
    int CheckDefinitions() const { return CheckDefinitions(IncrementalDataList); }

private:
    void OnStartGame() {}
    void OnLevelFailed() {}
    void OnGameFinished() {}
    void OnLevelCompleted() {}
    void OnResetToMainMenu() {}

    static int GetCost(IncrementalUpdateType rule, int level, int initialCost, float multiplier, float increase,
        const std::vector<int>& costList, const std::string& name);

    void FillRecord();
    void SpendCoins(int cost);

    game::SavedRecord mRecord;
    engine::Ref<game::PlayerManager> mPlayer;
    engine::Ref<game::UIManager> mScreens;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
