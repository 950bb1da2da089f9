/*
 * Checks how the game reads its remote values: defaults when nothing is set, limits on numbers,
 * and the parsing of the gate multiplier list. The first fixture answers from memory; the second
 * builds the backend that reads a cached JSON copy from the stored settings. Values are picked up
 * when the manager is initialised, so a test sets them first and then calls Read or ReadFromCache.
 * Unusable input leads back to the defaults with one warning.
 */
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/CachedRemoteConfig.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Services.h"
#include "game/core/RemoteConfigManager.h"
#include "tests/game/save/EconomyScene.h"

namespace game::testing {
namespace {

// The remote values as the airport and the gates read them, with the service answering
// from memory.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    RemoteConfigManagerTest() { engine::Services::InstallRemoteConfig(&Remote); }
    // The service holds a plain pointer to Remote. This body runs before the members are
    // destroyed, so the pointer is withdrawn while Remote still exists.
    ~RemoteConfigManagerTest() override { engine::Services::InstallRemoteConfig(nullptr); }

    // Initialises the manager again on each call, which lets one test change a value and read it
    // anew.
    game::RemoteConfigManager& Read() {
        Manager.Initialize(Economy.Hub);
        return Manager;
    }

    engine::MemoryRemoteConfig Remote;
    EconomyScene Economy;
    game::RemoteConfigManager& Manager =
        Economy.Scene.CreateGameObject("RemoteConfigManager").AddComponent<game::RemoteConfigManager>();
};

TEST_F(RemoteConfigManagerTest, WithoutRemoteValuesEveryDefaultHolds) {
    engine::Services::InstallRemoteConfig(nullptr); // the defaults-only backend
    game::RemoteConfigManager& m = Read();
    EXPECT_FALSE(m.IsTweakerOn());
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSlowMultiplier(), 5.0f);
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSpawnCooldown(), 4.0f);
    for (int level : {1, 2, 9}) EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(level), 1.0f);
}

// Walking speed is divided by the slow-down in runner mode, so a value below 1 would speed
// passengers up; 0.5 becomes 1. A cooldown of -2 becomes 0, which means no wait between spawns.
TEST_F(RemoteConfigManagerTest, TheSlowDownIsNeverBelowOneAndTheCooldownNeverBelowZero) {
    Remote.Set("IdlePassengerSlowMultiplier", "0.5");
    Remote.Set("PassengerSpawnCooldown", "-2");
    Remote.Set("IsTweakerOn", "true");
    game::RemoteConfigManager& m = Read();
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSlowMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSpawnCooldown(), 0.0f);
    EXPECT_TRUE(m.IsTweakerOn());
}

TEST_F(RemoteConfigManagerTest, TheGateListGivesEachLevelItsEntryAndLaterLevelsTheLast) {
    Remote.Set("GateHealthMultiplierList", "1, 1.2,1.5");
    // Level n takes entry n - 1, held within the list: level 2 reads 1.2, and level 40 would be
    // entry 39, so it gets the last, 1.5. The space after the first comma does no harm.
    game::RemoteConfigManager& m = Read();
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(1), 1.0f);
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(2), 1.2f);
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(3), 1.5f);
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(40), 1.5f);
    EXPECT_EQ(m.RawGateList(), "1, 1.2,1.5");
    // Every int is a level: those below 1 take the first entry, down to the lowest.
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(0), 1.0f);
    // Subtracting 1 from the lowest int would overflow, so the level has to be limited before it
    // is turned into an index.
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(std::numeric_limits<int>::min()), 1.0f);
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(std::numeric_limits<int>::max()), 1.5f);
}

// One bad entry discards the whole list instead of being skipped: "1,,2" gives {1, 1} and not {1,
// 2}. Trailing characters as in "1.5x" count as bad, and so does "nan", although number parsers
// commonly accept it.
TEST_F(RemoteConfigManagerTest, ABrokenGateListFallsBackToTheDefaultWithOneWarning) {
    for (const char* broken : {"", "1,abc", "1,,2", "1.5x", "nan"}) {
        Remote.Set("GateHealthMultiplierList", broken);
        // A new capture in each round keeps the count of one warning per broken list.
        engine::LogCapture log;
        game::RemoteConfigManager& m = Read();
        EXPECT_EQ(m.GateBaseMultiplierList(), (std::vector<float>{1.0f, 1.0f})) << broken;
        EXPECT_EQ(log.Warnings().size(), 1u) << broken;
        EXPECT_TRUE(log.Errors().empty()) << broken;
    }
}

// The same reads through the backend of a real run: the copy of the last fetch kept in the
// stored settings, checked against the types the game declares for its keys.
class CachedRemoteConfigManagerTest : public ::testing::Test {
protected:
    // The backend is built here and not in the constructor, so that a test can fill Store
    // beforehand. It also gets the expected type of each key, against which the cached copy is
    // checked.
    game::RemoteConfigManager& ReadFromCache() {
        Remote = std::make_unique<engine::CachedRemoteConfig>(Store, game::RemoteConfigManager::RemoteKeyTypes());
        engine::Services::InstallRemoteConfig(Remote.get());
        Manager.Initialize(Economy.Hub);
        return Manager;
    }
    ~CachedRemoteConfigManagerTest() override { engine::Services::InstallRemoteConfig(nullptr); }

    // Declared before Remote and therefore destroyed after it, since the backend is built on this
    // store.
    engine::MemorySettings Store;
    std::unique_ptr<engine::CachedRemoteConfig> Remote;
    EconomyScene Economy;
    game::RemoteConfigManager& Manager =
        Economy.Scene.CreateGameObject("RemoteConfigManager").AddComponent<game::RemoteConfigManager>();
};

TEST_F(CachedRemoteConfigManagerTest, WithNothingFetchedYetEveryDefaultHolds) {
    engine::LogCapture log;
    game::RemoteConfigManager& m = ReadFromCache();
    EXPECT_FALSE(m.IsTweakerOn());
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSlowMultiplier(), 5.0f);
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSpawnCooldown(), 4.0f);
    for (int level : {1, 2, 9}) EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(level), 1.0f);
    // Having no cached copy is the normal state before the first fetch, so nothing at all is
    // logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CachedRemoteConfigManagerTest, CachedValuesAreReadAndASlowDownBelowOneIsUsedAsOne) {
    Store.SetString(engine::CachedRemoteConfig::CacheKey,
                    R"({"IsTweakerOn": true, "GateHealthMultiplierList": "1,2", "IdlePassengerSlowMultiplier": 0.5,
                        "PassengerSpawnCooldown": 0})");
    game::RemoteConfigManager& m = ReadFromCache();
    EXPECT_TRUE(m.IsTweakerOn());
    EXPECT_FLOAT_EQ(m.GetGateHealthMultiplier(5), 2.0f);
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSlowMultiplier(), 1.0f);
    // A cached 0 is a real value and must not be mistaken for a missing one, which would give 4.
    EXPECT_FLOAT_EQ(m.GetIdlePassengerSpawnCooldown(), 0.0f);
}

TEST_F(CachedRemoteConfigManagerTest, ACacheGivingAKeyAnotherTypeIsIgnoredWithOneWarning) {
    // Each key is read as its own type: text where a number belongs voids the cached copy.
    for (const char* cached : {R"({"IsTweakerOn": "true", "IdlePassengerSlowMultiplier": 2})",
                               R"({"GateHealthMultiplierList": 1.5, "IsTweakerOn": true})",
                               R"({"PassengerSpawnCooldown": "1", "IsTweakerOn": true})"}) {
        Store.SetString(engine::CachedRemoteConfig::CacheKey, cached);
        engine::LogCapture log;
        game::RemoteConfigManager& m = ReadFromCache();
        // The valid keys beside the wrong one are dropped too: a slow-down of 2 still reads as 5,
        // and a true IsTweakerOn as false.
        EXPECT_FALSE(m.IsTweakerOn()) << cached;
        EXPECT_FLOAT_EQ(m.GetIdlePassengerSlowMultiplier(), 5.0f) << cached;
        EXPECT_EQ(log.Warnings().size(), 1u) << cached;
    }
}

} // namespace
} // namespace game::testing
