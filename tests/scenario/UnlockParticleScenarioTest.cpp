// The units' unlock bursts in the whole game: a lane opened by a star during play bursts,
// lanes that were open when the airport was loaded do not.
#include "GameScenario.h"
#include "engine/effects/ParticleSystem.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Unit.h"
#include "game/save/IncrementalManager.h"

namespace scenario {
namespace {

class UnlockParticleScenario : public GameScenario {
protected:
    game::Unit& Lane(std::size_t i) {
        return *Hub().AreaManager->GetAreaByType(game::AreaType::Xray)->UnitList.at(i);
    }
    // Buys x-ray upgrades until the first star, which unlocks the next lane.
    void BuyFirstXrayStar() {
        Players().CoinCountUpdated(100000.0f);
        game::IncrementalManager& upgrades = *Hub().IncrementalManager;
        const game::IdleIncrementalData* xray = upgrades.GetIdleIncrementalData(game::IdleIncrementalTypes::Xray);
        for (int i = 0; i < 20 && xray->StarCount == 0; ++i)
            upgrades.IdleIncrementalPurchased(game::IdleIncrementalTypes::Xray, game::IncrementalManager::GetCost(*xray));
        ASSERT_EQ(xray->StarCount, 1);
    }
    // Names of the units whose burst plays or still shows sparks.
    std::vector<std::string> Bursting() {
        std::vector<std::string> names;
        for (const auto& area : Hub().AreaManager->AirportArea.AreaList)
            for (const auto& unit : area->UnitList)
                if (const engine::ParticleSystem* burst = unit->UnlockParticle.Get(); burst && burst->IsAlive())
                    names.push_back(unit->GetGameObject().Name());
        return names;
    }
};

TEST_F(UnlockParticleScenario, AStarUnlocksALaneWithABurstAndNoOtherUnitBursts) {
    Build(game::GameMode::Idle);
    Hub().StartGame();
    Frames(2);
    ASSERT_EQ(Lane(0).GetUnitState(), game::UnitState::Unlocked);
    EXPECT_TRUE(Bursting().empty()) << "a unit open from the start burst: " << Bursting().front();

    ASSERT_EQ(Lane(1).GetUnitState(), game::UnitState::PartiallyUnlocked);
    BuyFirstXrayStar();
    ASSERT_EQ(Lane(1).GetUnitState(), game::UnitState::Unlocked);
    EXPECT_TRUE(Lane(1).UnlockParticle->IsPlaying());
    Frames(2);
    EXPECT_FALSE(Lane(1).UnlockParticle->Particles().empty()) << "the burst plays but shows nothing";
    EXPECT_EQ(Bursting(), std::vector<std::string>{Lane(1).GetGameObject().Name()});
}

TEST_F(UnlockParticleScenario, ALaneUnlockedInTheStoredRecordDoesNotBurstWhenTheAirportLoads) {
    Build(game::GameMode::Idle);
    Hub().StartGame();
    BuyFirstXrayStar();
    Frames(2);
    ASSERT_EQ(Settings.Committed().count("AreaData"), 1u);

    // The next launch, on the same stored settings.
    Scene.reset();
    Build(game::GameMode::Idle);
    Hub().StartGame();
    ASSERT_EQ(Lane(1).GetUnitState(), game::UnitState::Unlocked) << "the stored record was not loaded";
    Frames(2);
    EXPECT_FALSE(Lane(1).UnlockParticle->IsPlaying());
    EXPECT_TRUE(Bursting().empty()) << Bursting().front() << " burst at load";
}

} // namespace
} // namespace scenario
