/*
 * Fills an empty player record with the default upgrades, prices the next level, and turns a
 * purchase into spent coins, a raised level and an event. The lookups return pointers into the
 * record itself, so a change made through them is what the next mRecord.Save stores. Initialize
 * has to run first, because it connects the record, the player and the screens. The purchase
 * methods take the cost they are given and do not test the level limit, so the caller settles both
 * beforehand.
 */
#include "game/save/IncrementalManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerManager.h"
#include "game/ui/IdleIncrementalButton.h"
#include "game/ui/IdleIncrementalPanel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Stands for a price that cannot be paid; GetCost also returns it for an empty cost list.
constexpr int kUnaffordable = std::numeric_limits<int>::max();

// Truncation toward zero of a price; a price an int cannot hold can never be paid.
int TruncatePrice(float price) {
    // The bound is 2^31, which a float holds exactly, whereas the largest int would round up to
    // it. Casting a float outside the int range is undefined, so both ends are caught before the
    // cast. NaN fails every comparison and needs its own test.
    if (std::isnan(price) || price >= 2147483648.0f) return kUnaffordable;
    if (price <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

// The first match wins, so a second entry of the same type is not reached. Null means the type is
// absent.
template <class List, class Type>
auto* FindByType(List& list, Type type) {
    for (auto& entry : list)
        if (entry.Type == type) return &entry;
    // The cast gives both returns the same pointer type, which the deduced return type requires.
    return static_cast<typename List::value_type*>(nullptr);
}

// Returns void so that callers can log and leave in a single return statement.
template <class Type>
void MissingEntry(const char* family, Type type) {
    engine::Log::Error(std::string("IncrementalManager: the player record has no ") + family + " upgrade \"" +
                       std::string(ToString(type)) + "\"");
}

} // namespace

void IncrementalManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mRecord.Keep(gameManager);
    mPlayer = gameManager.PlayerManager;
    mScreens = gameManager.UIManager;
    FillRecord();

    // Dropping earlier subscriptions first keeps a repeated Initialize from handling each event
    // twice.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { OnLevelFailed(); });
    mSubscriptions += gameManager.OnGameFinished.Subscribe([this] { OnGameFinished(); });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { OnResetToMainMenu(); });
}

void IncrementalManager::FillRecord() {
    game::PlayerData* record = mRecord.Get();
    if (!record) {
        engine::Log::Error("IncrementalManager: the scene has no JsonConverter; the upgrades cannot be stored");
        return;
    }
    // The two families are filled independently: a record that already holds one keeps
    // it with every stored cost, growth value and limit.
    if (record->IncrementalData.empty()) {
        // The merge upgrade has no emptiness test of its own: an empty runner list decides for
        // both, and the merge data is overwritten along with it.
        record->IncrementalData = IncrementalDataList;
        record->IncrementalMergeData = IncrementalMergeData;
        mRecord.Save();
    }
    if (record->IdleIncrementalData.empty()) {
        record->IdleIncrementalData = IdleIncrementalDataList;
        mRecord.Save();
    }
}

// --- lookups

std::vector<game::IncrementalData>* IncrementalManager::GetIncrementalDataList() {
    // Null without a record. Otherwise the pointer leads to the stored list, so edits through it
    // change the record but reach storage only with a save.
    game::PlayerData* record = mRecord.Get();
    return record ? &record->IncrementalData : nullptr;
}

std::vector<game::IdleIncrementalData>* IncrementalManager::GetIdleIncrementalDataList() {
    game::PlayerData* record = mRecord.Get();
    return record ? &record->IdleIncrementalData : nullptr;
}

// Null covers two cases, no record and no entry of this type; the purchase methods treat both as a
// missing entry.
game::IncrementalData* IncrementalManager::GetIncrementalData(IncrementalTypes type) {
    game::PlayerData* record = mRecord.Get();
    return record ? FindByType(record->IncrementalData, type) : nullptr;
}

game::IdleIncrementalData* IncrementalManager::GetIdleIncrementalData(IdleIncrementalTypes type) {
    game::PlayerData* record = mRecord.Get();
    return record ? FindByType(record->IdleIncrementalData, type) : nullptr;
}

game::IncrementalMergeData* IncrementalManager::GetIncrementalMergeData() {
    game::PlayerData* record = mRecord.Get();
    return record ? &record->IncrementalMergeData : nullptr;
}

bool IncrementalManager::IsAllStarsUnlocked(IdleIncrementalTypes type) {
    // A missing entry counts as not unlocked, while an upgrade whose MaxStarCount is 0 counts as
    // complete from the start.
    const game::IdleIncrementalData* data = GetIdleIncrementalData(type);
    return data && data->StarCount >= data->MaxStarCount;
}

game::IdleIncrementalButton* IncrementalManager::GetIdleIncrementalButton(IdleIncrementalTypes type) const {
    const game::UIManager* ui = mScreens.Get();
    const auto* panel = ui ? ui->GetPanel<game::IdleIncrementalPanel>(Panels::IdleIncremental) : nullptr;
    return panel ? panel->GetIncrementalButonByType(type) : nullptr;
}

// --- purchases

void IncrementalManager::SpendCoins(int cost) {
    // CoinCountUpdated takes a change, not a total, so a cost of 50 is passed as -50.
    if (game::PlayerManager* player = mPlayer.Get())
        player->CoinCountUpdated(-static_cast<float>(cost));
    else
        engine::Log::Error("IncrementalManager: the scene has no PlayerManager; the purchase took no coins");
}

void IncrementalManager::IncrementalPurchased(IncrementalTypes type, int cost) {
    // The entry is checked before any coins move, so an unknown type costs nothing and raises no
    // event. The event comes last, when listeners can already read the new level.
    if (!GetIncrementalData(type)) return MissingEntry("runner", type);
    SpendCoins(cost);
    UpdateIncrementalDataLevel(type);
    OnIncrementalPurchased.Raise(type, cost);
}

void IncrementalManager::IdleIncrementalPurchased(IdleIncrementalTypes type, int cost) {
    if (!GetIdleIncrementalData(type)) return MissingEntry("idle", type);
    SpendCoins(cost);
    UpdateIdleIncrementalDataLevel(type); // a star reached here is announced first
    OnIdleIncrementalPurchased.Raise(type, cost);
}

void IncrementalManager::MergePurchased(int cost) {
    // Without a record there is no level to raise, so no coins are taken either.
    if (!mRecord.Get()) return;
    SpendCoins(cost);
    UpdateIncrementalMergeLevel();
    OnMergePurchased.Raise(cost);
}

// --- level changes

void IncrementalManager::UpdateIncrementalDataLevel(IncrementalTypes type) {
    game::IncrementalData* data = GetIncrementalData(type);
    if (!data) return MissingEntry("runner", type);
    ++data->Level;
    mRecord.Save();
}

void IncrementalManager::UpdateIdleIncrementalDataLevel(IdleIncrementalTypes type) {
    game::IdleIncrementalData* data = GetIdleIncrementalData(type);
    if (!data) return MissingEntry("idle", type);
    ++data->Level;
    // Counts this purchase toward the next star and may raise the star event, all before
    // IdleIncrementalPurchased raises its own.
    UpdateStarCount(type);
    mRecord.Save();
}

void IncrementalManager::UpdateStarCount(IdleIncrementalTypes type) {
    game::IdleIncrementalData* data = GetIdleIncrementalData(type);
    if (!data) return MissingEntry("idle", type);
    ++data->CurrentStarStepLevel;
    // A negative stored count is read as 0, since converting it to an unsigned index would give a
    // huge number.
    const auto stars = static_cast<std::size_t>(data->StarCount < 0 ? 0 : data->StarCount);
    // With StarLevelSteps {2, 3}, the second purchase brings the counter to 2, earns star 1 and
    // resets the counter; three more purchases earn star 2. After that the index is past the list,
    // so no further star is given and the counter just keeps rising. The length of the list sets
    // the bound here, not MaxStarCount.
    if (stars < data->StarLevelSteps.size() && data->CurrentStarStepLevel >= data->StarLevelSteps[stars]) {
        ++data->StarCount;
        data->CurrentStarStepLevel = 0;
        IdleIncrementalStarUnlocked(type);
    }
    mRecord.Save();
}

void IncrementalManager::UpdateIncrementalMergeLevel() {
    game::IncrementalMergeData* data = GetIncrementalMergeData();
    if (!data) return;
    ++data->Level;
    mRecord.Save();
}

void IncrementalManager::IdleIncrementalStarUnlocked(IdleIncrementalTypes type) {
    OnIdleIncrementalStarUnlocked.Raise(type);
}

void IncrementalManager::ResetIdleIncrementals() {
    game::PlayerData* record = mRecord.Get();
    if (!record) return;
    for (game::IdleIncrementalData& data : record->IdleIncrementalData) {
        // Only progress is reset; costs, growth values and limits stay. Level 1 means zero growth
        // steps, so the Multiplier and Increase rules are back at InitialCost.
        data.Level = 1;
        data.StarCount = 0;
        data.CurrentStarStepLevel = 0;
    }
    // The panel lists its buttons in record order; each is refreshed with the record of
    // its own type, so a list in another order still shows every upgrade right.
    const game::UIManager* ui = mScreens.Get();
    // The labels need the panel, but the record is reset and saved with or without it.
    if (const auto* panel = ui ? ui->GetPanel<game::IdleIncrementalPanel>(Panels::IdleIncremental) : nullptr)
        for (const engine::Ref<game::IdleIncrementalButton>& slot : panel->IdleIncrementalButtonsList)
            if (game::IdleIncrementalButton* button = slot.Get())
                if (const game::IdleIncrementalData* data = FindByType(record->IdleIncrementalData, button->Type))
                    button->UpdateLabels(*data);
    mRecord.Save();
}

// --- cost rules

int IncrementalManager::GetCost(IncrementalUpdateType rule, int level, int initialCost, float multiplier,
    float increase, const std::vector<int>& costList, const std::string& name) {
    // Levels start at 1; a stored level below that (a damaged record) prices as level 1.
    const int steps = level > 1 ? level - 1 : 0;
    switch (rule) {
    case IncrementalUpdateType::Multiplier: {
        // The growth factor to the power is taken exactly and rounded to single
        // precision once, then scaled by the first cost in single precision.
        const auto growth = static_cast<float>(std::pow(static_cast<double>(multiplier), steps));
        // With a first cost of 100 and a factor of 1.5, level 3 has 2 steps: 2.25 * 100 = 225.
        // Level 4 gives 337.5, which is cut to 337.
        return TruncatePrice(growth * static_cast<float>(initialCost));
    }
    case IncrementalUpdateType::Increase:
        // With a first cost of 100 and an increase of 25, level 3 costs 100 + 25 * 2 = 150.
        return TruncatePrice(static_cast<float>(initialCost) + increase * static_cast<float>(steps));
    case IncrementalUpdateType::CostList: {
        // Level 1 reads entry 0. With three entries, level 4 is past the end: the error is logged
        // and the last cost is used again.
        if (steps >= 0 && static_cast<std::size_t>(steps) < costList.size()) return costList[steps];
        engine::Log::Error(name + ": CostList has no cost for level " + std::to_string(level) + " (" +
                           std::to_string(costList.size()) + " entries)");
        if (costList.empty()) return kUnaffordable;
        return steps < 0 ? costList.front() : costList.back();
    }
    }
    // Reached only by a rule that none of the cases above handles; the price is then 0.
    return 0;
}

int IncrementalManager::GetCost(const game::IncrementalData& data) {
    return GetCost(data.IncrementalUpdateType, data.Level, data.InitialCost, data.Multiplier, data.Increase,
        data.CostList, data.Name);
}

int IncrementalManager::GetCost(const game::IdleIncrementalData& data) {
    return GetCost(data.IncrementalUpdateType, data.Level, data.InitialCost, data.Multiplier, data.Increase,
        data.CostList, data.Name);
}

int IncrementalManager::GetCost(const game::IncrementalMergeData& data) {
    // The merge upgrade stores a flag instead of a rule. Neither rule it can select reads the
    // increase, so 0 is passed for it.
    const IncrementalUpdateType rule =
        data.UseMultiplier ? IncrementalUpdateType::Multiplier : IncrementalUpdateType::CostList;
    return GetCost(rule, data.Level, data.InitialCost, data.Multiplier, 0.0f, data.CostList, data.Name);
}

bool IncrementalManager::IsMaxLevel(const game::IncrementalData& data) {
    // With MaxLevel 5 the last purchase is made at level 4. Using >= also stops an upgrade whose
    // stored level is already beyond the limit.
    return data.MaxLevel != -1 && data.Level >= data.MaxLevel;
}

bool IncrementalManager::IsMaxLevel(const game::IdleIncrementalData& data) {
    return data.MaxLevel != -1 && data.Level >= data.MaxLevel;
}

int IncrementalManager::CheckDefinitions(const std::vector<game::IncrementalData>& definitions) {
    int faults = 0;
    for (const game::IncrementalData& data : definitions) {
        if (data.IncrementalUpdateType != IncrementalUpdateType::CostList) continue;
        // A list of three costs passes with MaxLevel 3. A MaxLevel of -1 never equals a list size,
        // so a cost list without a limit is counted as a fault.
        if (data.MaxLevel == static_cast<int>(data.CostList.size())) continue;
        engine::Log::Error(data.Name + " Incremental's MAX Level count is NOT equal to CostList count");
        ++faults;
    }
    return faults;
}

} // namespace game
