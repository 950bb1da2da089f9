/*
 * Turns the game's JSON data into one GameData and refuses it at the first broken rule.
 * ParseGameData walks the top-level sections in a fixed order and hands the larger ones to Read
 * functions, which list the permitted fields, read them and then check ranges and rules between
 * fields. The readers made from the root share one fault state, so after a fault later reads do
 * nothing and FinishParse drops the half-filled data. The path functions at the end find the
 * folder the file is loaded from.
 */
#include "content/GameData.h"

#include <cstdlib>
#include <filesystem>
#include <numeric>

#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "engine/platform/AnalyticsUploader.h"
#include "engine/platform/AssetDirectory.h"
#include "engine/platform/RemoteConfigFetcher.h"
#include "engine/tween/Ease.h"
#include "game/save/IncrementalManager.h"

namespace content {

namespace {

std::string Indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// The cost fields shared by runner and idle upgrades. The growth field of the chosen
// rule is required; the others may be left out.
template <class Upgrade>
void ReadCostFields(DataReader& r, Upgrade& u) {
    r.String("Name", u.Name);
    r.Enum("Type", u.Type);
    // Level is optional and a missing one keeps the variable's value, so 1 is put in first.
    u.Level = 1;
    r.Int("Level", u.Level, false);
    r.Int("MaxLevel", u.MaxLevel);
    r.Int("InitialCost", u.InitialCost);
    // Read before the three growth fields because it decides which of them must be present. Under
    // the Increase rule, for instance, a record without Increase fails, while Multiplier and
    // CostList may be absent.
    r.Enum("IncrementalUpdateType", u.IncrementalUpdateType);
    using Rule = game::IncrementalUpdateType;
    r.Float("Multiplier", u.Multiplier, u.IncrementalUpdateType == Rule::Multiplier);
    r.Float("Increase", u.Increase, u.IncrementalUpdateType == Rule::Increase);
    r.IntList("CostList", u.CostList, u.IncrementalUpdateType == Rule::CostList);
    if (r.Failed()) return;

    // MaxLevel may equal Level, which leaves no purchases, or be -1. A growth value is checked
    // only under its own rule: an Increase of 0 passes, a Multiplier of 0 does not.
    if (u.Name.empty()) r.Fail("Name", "must not be empty");
    else if (u.Level < 1) r.Fail("Level", "must be at least 1");
    else if (u.MaxLevel != -1 && u.MaxLevel < u.Level) r.Fail("MaxLevel", "must be -1 (no limit) or at least Level");
    else if (u.InitialCost < 0) r.Fail("InitialCost", "must not be negative");
    else if (u.IncrementalUpdateType == Rule::Multiplier && !(u.Multiplier > 0.0f))
        r.Fail("Multiplier", "must be above 0");
    else if (u.IncrementalUpdateType == Rule::Increase && u.Increase < 0.0f)
        r.Fail("Increase", "must not be negative");
    // Costs are checked under every rule, so a negative entry in an unused CostList is a fault
    // too.
    for (std::size_t i = 0; !r.Failed() && i < u.CostList.size(); ++i)
        if (u.CostList[i] < 0) r.Fail(Indexed("CostList", i), "must not be negative");
}

// The two must match exactly: 4 costs with MaxLevel 5 fail. MaxLevel -1 can equal no length, so an
// upgrade without a limit fails this check whatever its list holds.
void CheckCostListLength(DataReader& r, int maxLevel, std::size_t costs) {
    if (static_cast<int>(costs) == maxLevel) return;
    r.Fail("CostList", "holds " + std::to_string(costs) + " costs but MaxLevel is " + std::to_string(maxLevel) +
                           "; a CostList upgrade needs one cost per level");
}

void ReadRunnerUpgrade(DataReader& r, game::IncrementalData& u) {
    // Checked first so that a misspelt name is reported as an unknown field, not as the missing
    // field that it also causes.
    r.OnlyFields({"Name", "Type", "Level", "MaxLevel", "InitialCost", "IncrementalUpdateType", "Multiplier",
        "Increase", "CostList"});
    ReadCostFields(r, u);
    // The other two rules are done here. For CostList the manager's count decides whether the
    // length is compared, and the comparison records the fault in the reader so that it reaches
    // the result.
    if (r.Failed() || u.IncrementalUpdateType != game::IncrementalUpdateType::CostList) return;
    // The upgrade manager's own check writes its line to the error log as well.
    if (game::IncrementalManager::CheckDefinitions({u}) > 0) CheckCostListLength(r, u.MaxLevel, u.CostList.size());
}

// Adds the star fields to the shared cost fields. They must agree with each other: MaxStarCount
// sets the number of steps, and each step is a number of purchases.
void ReadIdleUpgrade(DataReader& r, game::IdleIncrementalData& u) {
    r.OnlyFields({"Name", "Type", "Level", "MaxLevel", "InitialCost", "IncrementalUpdateType", "Multiplier",
        "Increase", "CostList", "StarCount", "CurrentStarStepLevel", "MaxStarCount", "StarLevelSteps"});
    ReadCostFields(r, u);
    r.Int("StarCount", u.StarCount, false);
    r.Int("CurrentStarStepLevel", u.CurrentStarStepLevel, false);
    r.Int("MaxStarCount", u.MaxStarCount);
    r.IntList("StarLevelSteps", u.StarLevelSteps);
    if (r.Failed()) return;

    // Compares the length directly, without the manager's check. A fault here does not end the
    // function, but Fail keeps the first one, so the later checks cannot replace it.
    if (u.IncrementalUpdateType == game::IncrementalUpdateType::CostList)
        CheckCostListLength(r, u.MaxLevel, u.CostList.size());
    // A star shortens service by a tenth of the base time, so ten would leave none.
    if (u.MaxStarCount < 0 || u.MaxStarCount > 9) return void(r.Fail("MaxStarCount", "must be between 0 and 9"));
    if (u.StarCount < 0 || u.StarCount > u.MaxStarCount)
        return void(r.Fail("StarCount", "must be between 0 and MaxStarCount"));
    if (u.CurrentStarStepLevel < 0) return void(r.Fail("CurrentStarStepLevel", "must not be negative"));
    // MaxStarCount 3 needs exactly three steps; with 0 the list must be present but empty.
    if (static_cast<int>(u.StarLevelSteps.size()) != u.MaxStarCount)
        return void(r.Fail("StarLevelSteps", "holds " + std::to_string(u.StarLevelSteps.size()) +
                                                 " steps but MaxStarCount is " + std::to_string(u.MaxStarCount) +
                                                 "; one step per star"));
    for (std::size_t i = 0; i < u.StarLevelSteps.size(); ++i)
        if (u.StarLevelSteps[i] < 1) return void(r.Fail(Indexed("StarLevelSteps", i), "must be at least 1"));
    // Without a limit any sum can be reached, so only a limited upgrade is checked. Level 1 and
    // MaxLevel 26 allow 25 purchases: steps 5, 8, 12 add up to 25 and fit, 5, 8, 13 make 26 and
    // fail. The sum starts from 0LL because large steps could overflow an int total.
    if (u.MaxLevel != -1) {
        const long long purchases = static_cast<long long>(u.MaxLevel) - u.Level;
        const long long needed = std::accumulate(u.StarLevelSteps.begin(), u.StarLevelSteps.end(), 0LL);
        if (needed > purchases)
            r.Fail("StarLevelSteps", "the stars take " + std::to_string(needed) + " purchases but MaxLevel allows " +
                                         std::to_string(purchases) + "; the last stars could never be earned");
    }
}

void ReadMergeUpgrade(DataReader& r, game::IncrementalMergeData& u) {
    r.OnlyFields({"Name", "Level", "InitialCost", "UseMultiplier", "Multiplier", "CostList"});
    r.String("Name", u.Name);
    u.Level = 1;
    r.Int("Level", u.Level, false);
    r.Int("InitialCost", u.InitialCost);
    // Read before the growth fields because it picks the rule: true requires Multiplier, false
    // requires CostList.
    r.Bool("UseMultiplier", u.UseMultiplier);
    r.Float("Multiplier", u.Multiplier, u.UseMultiplier);
    r.IntList("CostList", u.CostList, !u.UseMultiplier);
    if (r.Failed()) return;
    if (u.Name.empty()) r.Fail("Name", "must not be empty");
    else if (u.Level < 1) r.Fail("Level", "must be at least 1");
    else if (u.InitialCost < 0) r.Fail("InitialCost", "must not be negative");
    else if (u.UseMultiplier && !(u.Multiplier > 0.0f)) r.Fail("Multiplier", "must be above 0");
    else if (!u.UseMultiplier && u.CostList.empty()) r.Fail("CostList", "must hold at least one cost");
    for (std::size_t i = 0; !r.Failed() && i < u.CostList.size(); ++i)
        if (u.CostList[i] < 0) r.Fail(Indexed("CostList", i), "must not be negative");
}

// Each member of the enumeration exactly once in the list.
template <class E, class Upgrade>
void CheckOnePerType(DataReader& r, const char* list, const std::vector<Upgrade>& upgrades) {
    // Looks back at earlier entries only, so the later one of a pair is reported: types A, B, A
    // put the fault at [2] and mention [0].
    for (std::size_t i = 0; i < upgrades.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (upgrades[j].Type == upgrades[i].Type)
                return void(r.Fail(Indexed(list, i) + ".Type", std::string(game::ToString(upgrades[i].Type)) +
                                                                   " is listed twice (also at [" + std::to_string(j) + "])"));
    // With duplicates ruled out, finding each member proves one entry per type. The cast relies on
    // members being numbered from 0 without gaps.
    for (std::size_t v = 0; v < game::EnumCount<E>(); ++v) {
        const auto type = static_cast<E>(v);
        bool found = false;
        for (const Upgrade& u : upgrades) found = found || u.Type == type;
        if (!found) return void(r.Fail(list, "no entry for " + std::string(game::ToString(type))));
    }
}

void ReadIncrementalManager(DataReader& r, GameData& data) {
    r.OnlyFields({"IncrementalDataList", "IdleIncrementalDataList", "IncrementalMergeData"});
    if (auto list = r.ObjectList("IncrementalDataList")) {
        data.IncrementalDataList.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) ReadRunnerUpgrade((*list)[i], data.IncrementalDataList[i]);
        if (!r.Failed()) CheckOnePerType<game::IncrementalTypes>(r, "IncrementalDataList", data.IncrementalDataList);
    }
    if (auto list = r.ObjectList("IdleIncrementalDataList")) {
        data.IdleIncrementalDataList.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) ReadIdleUpgrade((*list)[i], data.IdleIncrementalDataList[i]);
        if (!r.Failed())
            CheckOnePerType<game::IdleIncrementalTypes>(r, "IdleIncrementalDataList", data.IdleIncrementalDataList);
    }
    if (auto merge = r.Object("IncrementalMergeData")) ReadMergeUpgrade(*merge, data.IncrementalMergeData);
}

// Copies a pool may make while the game loads: enough for any airport, not a typo's
// million.
constexpr int MaxPrewarm = 1000;

void ReadPoolManager(DataReader& r, GameData& data) {
    r.OnlyFields({"PoolPrefabs"});
    auto list = r.ObjectList("PoolPrefabs");
    if (!list) return;
    data.PoolPrefabs.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        DataReader& entry = (*list)[i];
        game::PoolPrefab& prefab = data.PoolPrefabs[i];
        entry.OnlyFields({"ObjectType", "Prefab", "Prewarm"});
        entry.Enum("ObjectType", prefab.ObjectType);
        entry.String("Prefab", prefab.Prefab);
        entry.Int("Prewarm", prefab.Prewarm, false);
        // The checks below turn ObjectType into an index and a name, so it must have been read
        // properly.
        if (entry.Failed()) return;
        if (prefab.Prefab.empty()) return void(entry.Fail("Prefab", "must name a template"));
        if (prefab.Prewarm < 0 || prefab.Prewarm > MaxPrewarm)
            return void(entry.Fail("Prewarm", "must be 0 to " + std::to_string(MaxPrewarm)));
        // The pool looks a type's template up at the index of the type's number.
        if (static_cast<std::size_t>(prefab.ObjectType) != i) {
            // Names the type that belongs at this index, for the message. Past the last type there
            // is no member to name, hence "nothing".
            const std::string here = i < game::EnumCount<game::ObjectTypes>()
                                         ? std::string(game::ToString(static_cast<game::ObjectTypes>(i)))
                                         : std::string("nothing");
            return void(entry.Fail("ObjectType", std::string(game::ToString(prefab.ObjectType)) + " at index " +
                                                     std::to_string(i) + "; the list follows the ObjectTypes order (" +
                                                     here + " belongs here)"));
        }
    }
    // The loop has shown that entry i holds type i, so the list has no duplicates and cannot run
    // past the last type; what is left to catch is a list that stops early.
    if (data.PoolPrefabs.size() != game::EnumCount<game::ObjectTypes>())
        r.Fail("PoolPrefabs", "holds " + std::to_string(data.PoolPrefabs.size()) + " entries; one per object type (" +
                                  std::to_string(game::EnumCount<game::ObjectTypes>()) + ") is needed");
}

// A vector written as { "x": .., "y": .., "z": .. }.
void ReadVector(DataReader& r, const char* name, glm::vec3& v) {
    // Each of the three numbers is required, and a fault names it in full, such as
    // CameraOptions[0].Offset.y.
    auto object = r.Object(name);
    if (!object) return;
    object->OnlyFields({"x", "y", "z"});
    object->Float("x", v.x);
    object->Float("y", v.y);
    object->Float("z", v.z);
}

// The runner camera's framings: at most one record per camera type (the lookup would
// never see a second one), a lens between 0 and 180 degrees, no negative durations.
void ReadCameraOptions(DataReader& r, GameData& data) {
    auto list = r.ObjectList("CameraOptions");
    if (!list) return;
    data.CameraOptions.resize(list->size());
    for (std::size_t i = 0; i < list->size() && !r.Failed(); ++i) {
        DataReader& entry = (*list)[i];
        game::CameraOption& o = data.CameraOptions[i];
        entry.OnlyFields({"CameraType", "Offset", "Angle", "Rotation", "FOV", "isDampingX", "isDampingY",
            "isDampingZ", "DampingValue", "isFollow", "isLookAt", "Time", "MaxZ", "Ease"});
        entry.Enum("CameraType", o.CameraType);
        ReadVector(entry, "Offset", o.Offset);
        ReadVector(entry, "Angle", o.Angle);
        ReadVector(entry, "Rotation", o.Rotation);
        entry.Float("FOV", o.FOV);
        entry.Bool("isDampingX", o.isDampingX);
        entry.Bool("isDampingY", o.isDampingY);
        entry.Bool("isDampingZ", o.isDampingZ);
        entry.Float("DampingValue", o.DampingValue);
        entry.Bool("isFollow", o.isFollow);
        entry.Bool("isLookAt", o.isLookAt);
        entry.Float("Time", o.Time);
        entry.Float("MaxZ", o.MaxZ, false);
        std::string ease;
        // String answers false after any earlier fault, so the ease name is looked up only when it
        // was really read.
        if (entry.String("Ease", ease)) {
            if (auto e = engine::EaseFromName(ease)) o.Ease = *e;
            else entry.Fail("Ease", "unknown ease \"" + ease + "\" (a Penner name such as Linear, OutQuad, InOutSine)");
        }
        if (entry.Failed()) return;
        // Both ends are excluded for FOV, while Time and DampingValue may be 0.
        if (!(o.FOV > 0.0f && o.FOV < 180.0f)) entry.Fail("FOV", "must be between 0 and 180 degrees");
        else if (!(o.Time >= 0.0f)) entry.Fail("Time", "must not be negative");
        else if (!(o.DampingValue >= 0.0f)) entry.Fail("DampingValue", "must not be negative");
        for (std::size_t j = 0; !entry.Failed() && j < i; ++j)
            if (data.CameraOptions[j].CameraType == o.CameraType)
                entry.Fail("CameraType", std::string(game::ToString(o.CameraType)) + " is listed twice (also at [" +
                                             std::to_string(j) + "])");
    }
}

} // namespace

GameDataResult ParseGameData(std::string_view text, const std::string& file) {
    GameDataResult result;
    nlohmann::json root;
    if (!ParseDataRoot(text, file, root, result.Error)) return result;
    // This reader and those made from it point into root, so root must stay alive and unchanged
    // until the last read; the values themselves are copied into data.
    DataReader r(root, file);
    GameData& data = result.Data;
    r.OnlyFields({"GameOptions", "PlayerManager", "RewardManager", "IncrementalManager", "PoolManager",
        "CameraOptions", "Analytics", "RemoteConfig"});
    if (auto options = r.Object("GameOptions")) {
        options->OnlyFields({"GameMechanic", "UseCountdown", "UseIncremental", "UseMerge", "UseLevelProgressionBar",
            "ShowIncrementalInGame"});
        options->Enum("GameMechanic", data.GameOptions.GameMechanic);
        options->Bool("UseCountdown", data.GameOptions.UseCountdown);
        options->Bool("UseIncremental", data.GameOptions.UseIncremental);
        options->Bool("UseMerge", data.GameOptions.UseMerge);
        options->Bool("UseLevelProgressionBar", data.GameOptions.UseLevelProgressionBar);
        options->Bool("ShowIncrementalInGame", data.GameOptions.ShowIncrementalInGame);
    }
    if (auto player = r.Object("PlayerManager")) {
        player->OnlyFields({"CurrentGameMode"});
        player->Enum("CurrentGameMode", data.StartGameMode);
    }
    if (auto reward = r.Object("RewardManager")) {
        reward->OnlyFields({"FinalPassengerCount"});
        // Int answers true only when the number was read, so the default is never judged.
        if (reward->Int("FinalPassengerCount", data.FinalPassengerCount) && data.FinalPassengerCount < 0)
            reward->Fail("FinalPassengerCount", "must not be negative");
    }
    if (auto upgrades = r.Object("IncrementalManager")) ReadIncrementalManager(*upgrades, data);
    if (auto pool = r.Object("PoolManager")) ReadPoolManager(*pool, data);
    // CameraOptions is a list at the top level, so it takes the root reader and not a section's.
    ReadCameraOptions(r, data);
    // The section may be absent, which leaves the URL at its default; once present, it must hold a
    // Url. An empty one is accepted without asking IsDeliverableUrl.
    if (auto analytics = r.Object("Analytics", false)) {
        analytics->OnlyFields({"Url"});
        if (analytics->String("Url", data.AnalyticsUrl) && !data.AnalyticsUrl.empty() &&
            !engine::AnalyticsUploader::IsDeliverableUrl(data.AnalyticsUrl))
            analytics->Fail("Url", "must be empty or an http:// or https:// URL");
    }
    if (auto remote = r.Object("RemoteConfig", false)) {
        remote->OnlyFields({"Url"});
        if (remote->String("Url", data.RemoteConfigUrl) && !data.RemoteConfigUrl.empty() &&
            !engine::RemoteConfigFetcher::IsSupportedUrl(data.RemoteConfigUrl))
            remote->Fail("Url", "must be empty or an http://, https:// or file:// URL");
    }

    // data refers into result, so it must not be used after this move.
    return FinishParse(r, std::move(result));
}

GameDataResult LoadGameData(const std::string& path) {
    return LoadDataFile<GameDataResult>(path, ParseGameData);
}

// Both outcomes are plain strings, so a caller cannot tell from the result whether the folder was
// found; when it was not, reading the file reports the failure.
std::string DataDirectory() {
    const engine::AssetDirectory::Lookup assets = engine::AssetDirectory::Find();
    if (assets.Found()) return assets.Directory;
    // Nothing found: the first folder tried, so that the loaders' messages name a real place.
    return assets.Looked.empty() ? std::string() : assets.Looked.front();
}

std::string GameDataPath() { return (std::filesystem::path(DataDirectory()) / "game.json").string(); }

} // namespace content
