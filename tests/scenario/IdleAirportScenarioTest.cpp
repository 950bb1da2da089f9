// The idle airport on its own: the whole game built headless from the shipped data,
// started in idle mode as the play button would, and left running without input.
#include <nlohmann/json.hpp>

#include "GameScenario.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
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
    Players().CoinCountUpdated(100000.0f);
    game::IncrementalManager& upgrades = *Hub().IncrementalManager;
    const game::IdleIncrementalData* xray = upgrades.GetIdleIncrementalData(game::IdleIncrementalTypes::Xray);
    for (int i = 0; i < 20 && xray->StarCount == 0; ++i)
        upgrades.IdleIncrementalPurchased(game::IdleIncrementalTypes::Xray, game::IncrementalManager::GetCost(*xray));
    ASSERT_EQ(xray->StarCount, 1);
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

} // namespace
} // namespace scenario
