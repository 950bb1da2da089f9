/*
 * Builds a small working airport in the constructor and offers helpers that move time and
 * passengers through it. Derived scenes add their own objects after this constructor and then call
 * StartAirport, which starts the game and builds the navigation mesh; passengers are taken from
 * the pool after that. Board puts passengers straight onto the plane, while Seconds and Frames let
 * the game run in fixed steps. The clock is shared by the whole program, so the constructor resets
 * it for each scene.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UIText.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerDespawner.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/pool/PoolObject.h"
#include "tests/game/airport/units/AirportUnitsScene.h"

namespace game::testing {

// The airport scene of the unit tests plus its people: a walkable floor, the passenger
// spawner with its spawn point and counter label, the pool with the "Passenger" and
// "Luggage" templates, and a two-area airport (x-ray with one serving lane, boarding with
// one gate and its plane). The plane flies 30 s at level 0 and 2 s at level 1.
class PassengerScene : public AirportUnitsScene {
public:
    PassengerScene() {
        // Reset first, so nothing of an earlier test's clock remains; fixed steps are then
        // switched on, which makes a number of frames stand for the same time on every machine.
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        auto& floor = Scene.CreateGameObject("Floor");
        // The box is 0.2 high and centred at y -0.1, so its top lies at y 0, the height of the
        // spawn and boarding points. Along z it reaches from -20 to 60, which takes in the spawn
        // point at -5 and the boarding point at 30.
        floor.GetTransform().SetPosition({0.0f, -0.1f, 20.0f});
        floor.AddComponent<engine::NavMeshSource>().SetBox({0, 0, 0}, {40.0f, 0.2f, 80.0f});

        Pool().PoolPrefabs = {{"Passenger", ObjectTypes::Passenger}, {"RewardSign", ObjectTypes::RewardSign},
            {"Luggage", ObjectTypes::Luggage}};
        // The template is only a recipe: BuildPassenger runs when a passenger object is needed,
        // and gets the scene as its argument.
        Scene.RegisterTemplate("Passenger", [](engine::Scene& s) -> engine::GameObject& { return BuildPassenger(s); });
        Scene.RegisterTemplate("Luggage", [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject("Luggage");
            go.AddComponent<game::PoolObject>();
            return go;
        });

        Hub.PassengerSpawnerManager = &Scene.CreateGameObject("PassengerSpawnerManager", &Hub.GetTransform())
                                           .AddComponent<game::PassengerSpawnerManager>();
        Spawner().PassengerSpawnPoint = &Scene.CreateGameObject("SpawnPoint").GetTransform();
        Spawner().PassengerSpawnPoint->SetPosition({0.0f, 0.0f, -5.0f});
        auto& counter = Scene.CreateGameObject("Counter").AddComponent<game::ActivePassengerCounter>();
        counter.PassencerCounterText = &counter.GetGameObject().AddComponent<engine::UIText>();
        Spawner().ActivePassengerCounter = &counter;

        Xray = &AddArea<game::XrayArea>(AreaType::Xray, AreaType::Ticket, 2.0f, 10);
        Lane = &AddUnit<game::XrayUnit>(*Xray, 0, UnitState::Unlocked, 1, 5.0f);
        Lane->ExitPoint->SetLocalPosition({0.0f, 0.0f, 3.0f});
        Xray->InitialUnlockedUnitBases.emplace_back(Lane);
        // Newly spawned passengers are tied to the x-ray area's waiting area, so the x-ray is
        // their first stop and the gate comes after it.
        Spawner().RelatedWaitingArea = Xray->WaitingArea;

        Gates = &AddArea<game::TicketArea>(AreaType::Ticket, AreaType::Xray, 2.0f, 10);
        Gate = &AddUnit<game::TicketUnit>(*Gates, 0, UnitState::Unlocked, 1, 20.0f);
        Gate->ExitPoint->SetLocalPosition({0.0f, 0.0f, 2.0f});
        Gates->InitialUnlockedUnitBases.emplace_back(Gate);
        auto& planeObject = Scene.CreateGameObject("Plane");
        planeObject.GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
        Plane = &planeObject.AddComponent<game::Plane>();
        for (int i = 0; i < 3; ++i)
            Plane->Planes.emplace_back(&Scene.CreateGameObject("Model", &planeObject.GetTransform()));
        // The last point equals the plane's own position of (0, 0, 40), so a flight ends where the
        // plane started.
        const glm::vec3 path[] = {{0, 0, 60}, {0, 10, 100}, {30, 8, 80}, {0, 0, 40}};
        for (const glm::vec3& p : path) {
            auto& point = Scene.CreateGameObject("PathPoint");
            point.GetTransform().SetPosition(p);
            Plane->PlaneAnimPosses.emplace_back(&point.GetTransform());
        }
        auto& boarding = Scene.CreateGameObject("BoardingPoint");
        boarding.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
        Plane->PassengerDespawner = &boarding.AddComponent<game::PassengerDespawner>();
        Plane->PlaneCapacityText = &Scene.CreateGameObject("CapacityText").AddComponent<engine::TextLabel>();
        Plane->CooldownText = &Scene.CreateGameObject("CooldownText").AddComponent<engine::TextLabel>();
        Plane->PlaneStateText = &Scene.CreateGameObject("StateText").AddComponent<engine::TextLabel>();
        Plane->UpgradePrices = {100.0f};
        // One entry more than UpgradePrices, since level 0 has a flight time but no price. A scene
        // that replaces one list has to replace the other to match.
        Plane->CooldownList = {30, 2};
        Gate->Plane = Plane;
    }

    // Start-up of the game, then the navigation mesh.
    void StartAirport() {
        Start();
        // The floor was added in the constructor and is in place by now; a derived scene that
        // needs more walkable ground adds it before this call.
        Scene.GetSystem<engine::NavigationSystem>().Build();
    }

    game::PassengerSpawnerManager& Spawner() { return *Hub.PassengerSpawnerManager; }

    // A passenger from the pool, as the spawner takes one (counted in the airport).
    game::Passenger& NewPassenger(const glm::vec3& at = {0.0f, 0.0f, 0.0f}) {
        auto* p = Pool().SpawnItem<game::Passenger>(ObjectTypes::Passenger, at, &Pool().GetTransform(), true);
        // A separate step after the pool has handed the object out; a test that takes passengers
        // from the pool directly has to make this call itself.
        p->Spawned(false);
        return *p;
    }

    // `count` passengers board the plane one after the other.
    void Board(int count) {
        // Skips the walk and the gate: each passenger is announced to the plane and then reported
        // as boarded, all without running a frame. Boarding as many as the plane's Capacity makes
        // it depart within this call.
        for (int i = 0; i < count; ++i) {
            game::Passenger& p = NewPassenger();
            Plane->NewPassengerEntered(p);
            Plane->PassengerDespawner->PassengerBoarded(p);
        }
    }

    void Frames(int n) { Scene.RunFrames(n); }
    // Adding 0.5 before the cut rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 0.25 s gives 15.5 and thus 15 frames. These are unscaled
    // seconds; at a time scale of 0.5 the game advances half as far.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until the real clock has reached `seconds` (fixed steps: 1/60 s a frame).
    void RunUntilRealtime(float seconds) {
        while (engine::Time::RealtimeSinceStartupPrecise() + 1e-6 < seconds) Frames(1);
    }

    std::string Label(const engine::Ref<engine::TextLabel>& label) const { return label->Text; }

    // Set in the constructor and not owned here: the objects belong to Scene and are valid only as
    // long as it keeps them.
    game::XrayArea* Xray = nullptr;
    game::XrayUnit* Lane = nullptr;
    game::TicketArea* Gates = nullptr;
    game::TicketUnit* Gate = nullptr;
    game::Plane* Plane = nullptr;

private:
    static engine::GameObject& BuildPassenger(engine::Scene& s) {
        auto& go = s.CreateGameObject("Passenger");
        go.Tag = game::Passenger::TAG;
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        // Starts switched off, so a freshly built passenger does not take part in navigation until
        // its agent is enabled.
        agent.SetEnabled(false);
        auto& collider = go.AddComponent<engine::CapsuleCollider>();
        // A trigger reports contacts without pushing, so passengers are noticed by colliders but
        // not shoved by them.
        collider.SetIsTrigger(true);
        auto& passenger = go.AddComponent<game::Passenger>();
        passenger.NavMeshAgent = &agent;
        // The base walking speed that other speeds build on; the clicker tests expect 3 at rest
        // and 6 during a boost.
        passenger.AgentSpeed = 3.0f;
        // Wider with luggage than without, so a passenger with a bag keeps more room around it.
        passenger.NavMeshRadiusWithLuggage = 0.45f;
        passenger.NavMeshRadiusWithoutLuggage = 0.25f;
        // Both looks and the bag are children of the passenger, so they move with it and go back
        // to the pool with it.
        for (const char* look : {"Male", "Female"})
            passenger.PassengerObjects.emplace_back(&s.CreateGameObject(look, &go.GetTransform()));
        passenger.Luggage = &s.CreateGameObject("Bag", &go.GetTransform());
        return go;
    }
};

} // namespace game::testing
