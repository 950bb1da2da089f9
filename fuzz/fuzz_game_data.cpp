// game.json read with the game's own parser. Any text gives a result without a fault: a
// rejected file names its fault in one line; accepted data keeps the promises its loader
// makes: every upgrade type once in its list, costs and levels in range (one cost per level
// for a CostList upgrade, one star step per star), the pool's list one entry per object type
// in type order, each camera framing at most once; and every upgrade's price at any level
// the data can reach is computed without a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "content/GameData.h"
#include "fuzz/FuzzCheck.h"
#include "game/save/IncrementalManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

namespace {

template <class E, class List>
void CheckOnePerType(const List& list, const char* what) {
    fuzz::Check(list.size() == game::EnumCount<E>(), what);
    for (std::size_t t = 0; t < game::EnumCount<E>(); ++t) {
        const auto ofType = [t](const auto& u) { return static_cast<std::size_t>(u.Type) == t; };
        fuzz::Check(std::count_if(list.begin(), list.end(), ofType) == 1, what);
    }
}

template <class Upgrade>
void CheckCosts(Upgrade u) {
    fuzz::Check(u.Level >= 1, "an upgrade starts at level 1 or more");
    fuzz::Check(u.MaxLevel == -1 || u.MaxLevel >= u.Level, "an upgrade's last level is not below its first");
    fuzz::Check(u.InitialCost >= 0, "an upgrade's first cost is not negative");
    for (int cost : u.CostList) fuzz::Check(cost >= 0, "no negative costs");
    if (u.IncrementalUpdateType == game::IncrementalUpdateType::CostList)
        fuzz::Check(static_cast<int>(u.CostList.size()) == u.MaxLevel, "a CostList upgrade has one cost per level");
    // Prices from the first level on, as purchases raise it up to the last level (the
    // first 64 of them).
    for (int i = 0; i < 64 && (u.MaxLevel == -1 || u.Level <= u.MaxLevel); ++i) {
        (void)game::IncrementalManager::GetCost(u);
        if (u.Level == std::numeric_limits<int>::max()) break;
        ++u.Level;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const content::GameDataResult result =
        content::ParseGameData(std::string_view(reinterpret_cast<const char*>(data), size), "game.json");
    if (!result.Ok) {
        fuzz::Check(!result.Error.empty(), "a rejected file names its fault");
        return 0;
    }
    const content::GameData& game = result.Data;
    fuzz::Check(game.FinalPassengerCount >= 0, "the passenger count starts at 0 or more");

    CheckOnePerType<game::IncrementalTypes>(game.IncrementalDataList, "every runner upgrade type once");
    for (const game::IncrementalData& u : game.IncrementalDataList) CheckCosts(u);
    CheckOnePerType<game::IdleIncrementalTypes>(game.IdleIncrementalDataList, "every idle upgrade type once");
    for (const game::IdleIncrementalData& u : game.IdleIncrementalDataList) {
        CheckCosts(u);
        fuzz::Check(u.MaxStarCount >= 0 && u.MaxStarCount <= 9, "an idle upgrade has zero to nine stars");
        fuzz::Check(u.StarCount >= 0 && u.StarCount <= u.MaxStarCount, "its stars so far are within its stars");
        fuzz::Check(static_cast<int>(u.StarLevelSteps.size()) == u.MaxStarCount, "one star step per star");
        for (int step : u.StarLevelSteps) fuzz::Check(step >= 1, "a star takes a purchase or more");
    }
    game::IncrementalMergeData merge = game.IncrementalMergeData;
    fuzz::Check(merge.Level >= 1 && merge.InitialCost >= 0, "the merge upgrade starts at level 1 at a cost");
    for (int i = 0; i < 16 && merge.Level < std::numeric_limits<int>::max(); ++i, ++merge.Level)
        (void)game::IncrementalManager::GetCost(merge);

    fuzz::Check(game.PoolPrefabs.size() == game::EnumCount<game::ObjectTypes>(), "one pool entry per object type");
    for (std::size_t i = 0; i < game.PoolPrefabs.size(); ++i) {
        fuzz::Check(static_cast<std::size_t>(game.PoolPrefabs[i].ObjectType) == i, "pool entries in type order");
        fuzz::Check(!game.PoolPrefabs[i].Prefab.empty(), "every pool entry names its template");
    }
    for (std::size_t i = 0; i < game.CameraOptions.size(); ++i) {
        const game::CameraOption& o = game.CameraOptions[i];
        fuzz::Check(o.FOV > 0.0f && o.FOV < 180.0f, "a camera framing's field of view lies within 0..180");
        for (std::size_t j = 0; j < i; ++j)
            fuzz::Check(game.CameraOptions[j].CameraType != o.CameraType, "each camera type framed at most once");
    }
    return 0;
}
