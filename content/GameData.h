#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/GameOptionsData.h"
#include "game/camera/CameraOption.h"
#include "game/core/Enums.h"
#include "game/pool/PoolPrefab.h"
#include "game/save/IdleIncrementalData.h"
#include "game/save/IncrementalData.h"
#include "game/save/IncrementalMergeData.h"

namespace content {

// The game's tuning data from content/data/game.json: the game options switches, the
// start values of the player and reward managers, the designed upgrades and the pool's
// template list. Loaded and checked once at start-up, before any manager is initialised.
struct GameData {
    GameOptionsData GameOptions;
    game::GameMode StartGameMode = game::GameMode::Idle; // PlayerManager.CurrentGameMode at start
    int FinalPassengerCount = 10;                         // RewardManager's start value
    std::vector<game::IncrementalData> IncrementalDataList;
    std::vector<game::IdleIncrementalData> IdleIncrementalDataList;
    game::IncrementalMergeData IncrementalMergeData;
    std::vector<game::PoolPrefab> PoolPrefabs;           // one per ObjectTypes member, in its order
    std::vector<game::CameraOption> CameraOptions;       // the runner camera's framings, at most one per type
    std::string AnalyticsUrl; // Analytics.Url: where analytics events go without --analytics-url; empty: nowhere
    std::string RemoteConfigUrl; // RemoteConfig.Url: the balancing document without --remote-config; empty: none
};

struct GameDataResult {
    bool Ok = false;
    std::string Error; // one line: file, field, what is wrong
    GameData Data;
};

// Reads and checks a game data file. Besides the JSON types, the checks are: every field
// a loader needs is there and nothing unknown is; names of enumeration members exist;
// each upgrade type occurs exactly once in its list; costs and levels are in range; a
// CostList upgrade has one cost per level up to MaxLevel; an idle upgrade has one star
// step per star; the pool's list has one entry per object type, in the order of the
// type numbers.
GameDataResult LoadGameData(const std::string& path);
// The same for text already read; `file` names it in messages.
GameDataResult ParseGameData(std::string_view text, const std::string& file);

// Where game.json is: the game's data folder as engine::AssetDirectory finds it
// ($SKYPORT_DATA_DIR, else share/skyport beside the executable in the build or install
// tree, else the install folder compiled in). The build copies content/data there.
std::string DataDirectory();
std::string GameDataPath();

} // namespace content
