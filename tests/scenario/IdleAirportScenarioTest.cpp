// The idle airport on its own: the whole game built headless from the shipped data,
// started in idle mode as the play button would, and left running without input.
#include <nlohmann/json.hpp>

#include "GameScenario.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/airport/Area.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/airport/XrayUnit.h"
#include "game/save/IncrementalManager.h"

namespace scenario {
namespace {

class IdleAirportScenario : public GameScenario {
protected:
    game::PassengerSpawnerManager& Spawner() { return *Hub().PassengerSpawnerManager; }
    game::AreaManager& Airport() { return *Hub().AreaManager; }
    game::Plane& FirstPlane() {
        game::Area* gates = Airport().GetAreaByType(game::AreaType::Ticket);
        return *static_cast<game::TicketUnit&>(*gates->UnitList.front()).Plane;
    }
    game::Unit& Lane(std::size_t i) { return *Airport().GetAreaByType(game::AreaType::Xray)->UnitList.at(i); }
    // Buys x-ray upgrades until the first star, which unlocks the next lane.
    void BuyFirstXrayStar() {
        Players().CoinCountUpdated(100000.0f);
        game::IncrementalManager& upgrades = *Hub().IncrementalManager;
        const game::IdleIncrementalData* xray = upgrades.GetIdleIncrementalData(game::IdleIncrementalTypes::Xray);
        for (int i = 0; i < 20 && xray->StarCount == 0; ++i)
            upgrades.IdleIncrementalPurchased(game::IdleIncrementalTypes::Xray, game::IncrementalManager::GetCost(*xray));
        ASSERT_EQ(xray->StarCount, 1);
    }
    // Names of the units whose unlock burst plays or still shows sparks.
    std::vector<std::string> Bursting() {
        std::vector<std::string> names;
        for (const auto& area : Airport().AirportArea.AreaList)
            for (const auto& unit : area->UnitList)
                if (const engine::ParticleSystem* burst = unit->UnlockParticle.Get(); burst && burst->IsAlive())
                    names.push_back(unit->GetGameObject().Name());
        return names;
    }
    int Departures() {
        int n = 0;
        for (const auto& unit : Airport().GetAreaByType(game::AreaType::Ticket)->UnitList)
            if (auto* gate = dynamic_cast<game::TicketUnit*>(unit.Get()); gate && gate->Plane)
                n += gate->Plane->DepartureCount();
        return n;
    }
};

TEST_F(IdleAirportScenario, PassengersWalkThroughAllFourAreasAndAFullPlaneDepartsAndPays) {
    Build(game::GameMode::Idle);
    Hub().StartGame();
    ASSERT_TRUE(Spawner().isIdleGameStarted);

    const float coinsBefore = Players().GetTotalCoinCount();
    // 30 seats on the first plane: the 10 passengers of the start plus one every 4 s.
    const bool departed = RunUntil([&] { return Departures() >= 1; }, 60 * 240);
    ASSERT_TRUE(departed) << "spawned " << Spawner().SpawnedCount() << ", boarded " << Spawner().BoardedCount()
                          << ", in airport " << Spawner().PassengerInAirport;
    EXPECT_GE(Spawner().BoardedCount(), FirstPlane().Capacity);
    // Four units paid for every boarded passenger, and the plane for its seats.
    EXPECT_GE(Players().GetTotalCoinCount() - coinsBefore,
        static_cast<float>(Spawner().BoardedCount()) * 4.0f + static_cast<float>(FirstPlane().Capacity));
    EXPECT_FALSE(FirstPlane().isAvaliable);
    EXPECT_EQ(Spawner().PassengerInAirport + Spawner().BoardedCount(), Spawner().SpawnedCount());
}

TEST_F(IdleAirportScenario, NothingSpawnsBeforeTheGameIsStartedInIdleMode) {
    Build(game::GameMode::Idle);
    Frames(120);
    EXPECT_EQ(Spawner().SpawnedCount(), 0);
    EXPECT_EQ(Spawner().RemainingPassenger, 10);
}

TEST_F(IdleAirportScenario, AnXrayStarUnlocksTheNextLaneAndTheStoredRecordShowsTheNewStates) {
    Build(game::GameMode::Idle);
    Hub().StartGame();
    EXPECT_EQ(Settings.Committed().count("AreaData"), 0u); // nothing stored before a change
    BuyFirstXrayStar();
    Frames(2);

    auto it = Settings.Committed().find("AreaData");
    ASSERT_NE(it, Settings.Committed().end());
    const auto stored = nlohmann::json::parse(std::get<std::string>(it->second));
    const auto& lanes = stored["UnitsDatas"][0]["Data"];
    EXPECT_EQ(lanes[0]["UnitState"].get<int>(), 2);
    EXPECT_EQ(lanes[1]["UnitState"].get<int>(), 2); // unlocked by the star
    EXPECT_EQ(lanes[2]["UnitState"].get<int>(), 1); // its tier opened
    EXPECT_EQ(Airport().GetAreaByType(game::AreaType::Xray)->WaitingArea->Limit, 10 + 20);
}

// The units' unlock bursts: a lane opened by a star during play bursts, lanes that were
// open when the airport was loaded do not.
TEST_F(IdleAirportScenario, AStarUnlocksALaneWithABurstAndNoOtherUnitBursts) {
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

TEST_F(IdleAirportScenario, ALaneUnlockedInTheStoredRecordDoesNotBurstWhenTheAirportLoads) {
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

// The bag belts of the working x-ray lane and counter run (the offset their renderers
// show moves on); a locked lane's belt stands still.
TEST_F(IdleAirportScenario, TheBeltsOfWorkingUnitsRunAndALockedLanesStandsStill) {
    Build(game::GameMode::Idle);
    Hub().StartGame();
    auto& working = static_cast<game::XrayUnit&>(Lane(0));
    auto& locked = static_cast<game::XrayUnit&>(Lane(1));
    ASSERT_EQ(working.GetUnitState(), game::UnitState::Unlocked);
    ASSERT_NE(locked.GetUnitState(), game::UnitState::Unlocked);
    auto& counter = static_cast<game::CounterUnit&>(*Airport().GetAreaByType(game::AreaType::Counter)->UnitList.front());
    const auto shown = [](engine::MeshRenderer* belt) {
        return belt->GetMaterial()->GetTextureOffset(engine::Material::BaseMap);
    };
    const glm::vec2 workingBefore = shown(working.Movable1Mesh.Get());
    const glm::vec2 counterBefore = shown(counter.Movable1Mesh.Get());
    const glm::vec2 lockedBefore = shown(locked.Movable1Mesh.Get());
    Frames(20);
    EXPECT_NE(shown(working.Movable1Mesh.Get()), workingBefore);
    EXPECT_EQ(shown(working.Movable1Mesh.Get()), working.BeltOffset());
    EXPECT_NE(shown(counter.Movable1Mesh.Get()), counterBefore);
    EXPECT_EQ(shown(counter.Movable1Mesh.Get()), counter.BeltOffset());
    EXPECT_EQ(shown(locked.Movable1Mesh.Get()), lockedBefore);
}

} // namespace
} // namespace scenario
