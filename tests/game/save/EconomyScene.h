/*
 * Gives tests a self-contained economy whose saves land in an in-memory settings object.
 * Construction creates the managers and links them to the hub, so a test can put a stored record
 * into Settings before it calls Start(), which then loads it. Afterwards the accessors reach the
 * live managers and the live record, while Saved() parses what was committed, so a test can
 * compare the two.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace game::testing {

// The economy part of the game scene: the hub, the JSON store and the economy managers,
// wired the way the game scene wires them, with a small set of designed upgrades.
// Start() runs the hub's start-up (the managers initialise in the game's order).
class EconomyScene {
public:
    // Settings, Scene and Hub already exist when this body runs, because their member initialisers
    // come first. Each hub pointer must be set before its accessor is used, since the accessors
    // dereference it.
    EconomyScene() {
        engine::Services::InstallSettings(&Settings);
        Hub.JsonConverter = &Add<game::JsonConverter>("JsonConverter");
        Hub.PoolManager = &Add<game::PoolManager>("PoolManager");
        Hub.PlayerManager = &Add<game::PlayerManager>("PlayerManager");
        Hub.IncrementalManager = &Add<game::IncrementalManager>("IncrementalManager");
        Hub.RewardManager = &Add<game::RewardManager>("RewardManager");
        Upgrades().IncrementalDataList = DesignedRunnerUpgrades();
        Upgrades().IdleIncrementalDataList = DesignedIdleUpgrades();
        // UseMultiplier is true here, so the empty cost list is never needed for a price.
        Upgrades().IncrementalMergeData = {"Merge", 1, 150, true, 1.3f, {}};
    }
    // The destructor body runs before the members are destroyed, so the service lets go of
    // Settings while it still exists.
    ~EconomyScene() { engine::Services::InstallSettings(nullptr); }

    void Start() { Hub.Startup(); }

    game::JsonConverter& Store() { return *Hub.JsonConverter; }
    game::PlayerData& Record() { return Hub.JsonConverter->PlayerData; }
    game::PlayerManager& Player() { return *Hub.PlayerManager; }
    game::IncrementalManager& Upgrades() { return *Hub.IncrementalManager; }
    game::RewardManager& Rewards() { return *Hub.RewardManager; }
    game::PoolManager& Pool() { return *Hub.PoolManager; }

    // The record as last committed to the stored settings.
    nlohmann::json Saved() const {
        auto it = Settings.Committed().find("PlayerData");
        // The nullptr becomes a JSON null, so a caller should check is_null() before it looks up a
        // key.
        if (it == Settings.Committed().end()) return nullptr;
        return nlohmann::json::parse(std::get<std::string>(it->second));
    }

    // One upgrade for each cost rule. Tests address them by position, so the order matters, and
    // the list of three costs has to match MaxLevel 3.
    static std::vector<game::IncrementalData> DesignedRunnerUpgrades() {
        return {
            {"Ticket Power", IncrementalTypes::TicketPower, 1, 5, 100, IncrementalUpdateType::Multiplier, 1.5f, 0.0f, {}},
            {"Luggage Power", IncrementalTypes::LuggagePower, 1, -1, 100, IncrementalUpdateType::Increase, 0.0f, 50.0f, {}},
            {"Luggage Rate", IncrementalTypes::LuggageRate, 1, 3, 0, IncrementalUpdateType::CostList, 0.0f, 0.0f,
                {10, 20, 30}},
        };
    }

    static std::vector<game::IdleIncrementalData> DesignedIdleUpgrades() {
        std::vector<game::IdleIncrementalData> list(3);
        const IdleIncrementalTypes types[] = {IdleIncrementalTypes::Xray, IdleIncrementalTypes::Ticketing,
            IdleIncrementalTypes::Boarding};
        const char* names[] = {"X-Ray", "Ticketing", "Boarding"};
        for (int i = 0; i < 3; ++i) {
            list[i].Name = names[i];
            list[i].Type = types[i];
            list[i].Level = 1;
            list[i].MaxLevel = 20;
            // Starting prices are 40, 50 and 60, and each level adds 20, so X-Ray costs 40, 60,
            // then 80.
            list[i].InitialCost = 40 + 10 * i;
            list[i].IncrementalUpdateType = IncrementalUpdateType::Increase;
            list[i].Increase = 20.0f;
            list[i].MaxStarCount = 2;
            list[i].StarLevelSteps = {3, 5};
        }
        return list;
    }

    engine::MemorySettings Settings;
    engine::Scene Scene;
    // Built from Scene, so it must stay declared after it.
    game::GameManager& Hub = Scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();

private:
    template <class T>
    T& Add(const char* name) {
        return Scene.CreateGameObject(name, &Hub.GetTransform()).AddComponent<T>();
    }
};

} // namespace game::testing
