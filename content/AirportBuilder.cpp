/*
 * Turns parsed airport data into a live scene and connects its objects to each other. The
 * templates come first, then the floor and obstacles, the spawner's and area manager's settings,
 * and the areas in data order, each with its zone, board and units. A unit with plane data also
 * gets a plane and an upgrade button, which then refer to each other. The helpers share no state
 * beyond the scene and the objects passed to them, but their order counts: the button needs the
 * gate's state objects, and the navigation mesh is built last.
 */
#include "content/AirportBuilder.h"

#include <algorithm>
#include <string>

#include "content/prefabs/AirportLooks.h"
#include "content/prefabs/Shapes.h"
#include "content/prefabs/UnlockParticlePrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Area.h"
#include "game/airport/AreaBoard.h"
#include "game/airport/AreaManager.h"
#include "game/airport/CounterArea.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/EscalatorArea.h"
#include "game/airport/EscalatorUnit.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerDespawner.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/TicketArea.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/airport/XrayArea.h"
#include "game/airport/XrayUnit.h"
#include "game/pool/PoolObject.h"

namespace content {

namespace {

// Planes' tails by model (see LOOK.md).
constexpr const char* TailColors[] = {"#E63946", "#2F80ED", "#FFB703"};
constexpr const char* BagColor = "#4D9DE0";
constexpr const char* ZoneColor = "#CBD6E2";

engine::GameObject& Child(engine::Scene& scene, engine::Transform& parent, std::string name,
    const glm::vec3& localPosition = glm::vec3(0.0f)) {
    engine::GameObject& go = scene.CreateGameObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

// The box is centred on the object's own origin, so the object has to sit at the centre of the
// space it covers. A box that is not walkable marks an obstacle.
void AddNavBox(engine::GameObject& go, const glm::vec3& size, bool walkable) {
    auto& source = go.AddComponent<engine::NavMeshSource>();
    source.SetBox(glm::vec3(0.0f), size);
    source.Walkable = walkable;
}

// The three state looks of a unit: a grey pad with a padlock (locked), a yellow pad with an
// open padlock (purchasable) and the working unit, whose parts the kind's look builds.
std::vector<engine::Ref<engine::GameObject>> AddStateObjects(engine::Scene& scene, game::Unit& unit,
    game::AreaType type, const UnitLayoutData& layout) {
    engine::Transform& t = unit.GetTransform();
    engine::GameObject& locked = BuildLockedPad(scene, t, false);
    engine::GameObject& purchasable = BuildLockedPad(scene, t, true);
    engine::GameObject& working = Child(scene, t, "Unlocked");
    engine::Transform& w = working.GetTransform();
    // The casts are unchecked. They rely on AddUnitComponent having made the unit from the same
    // area type; a type that doesn't match the unit would be undefined behaviour.
    switch (type) {
    case game::AreaType::Xray: BuildXrayLook(scene, w, static_cast<game::XrayUnit&>(unit)); break;
    case game::AreaType::Counter: BuildCounterLook(scene, w, static_cast<game::CounterUnit&>(unit)); break;
    case game::AreaType::Escalator:
        // The last argument follows the exit offset but never drops below 1: an offset z of 6
        // gives 6, while 0.4, 0 or a negative value gives 1.
        BuildEscalatorLook(scene, w, static_cast<game::EscalatorUnit&>(unit), std::max(layout.ExitOffset.z, 1.0f));
        break;
    case game::AreaType::Ticket: BuildGateLook(scene, w, static_cast<game::TicketUnit&>(unit)); break;
    }
    std::vector<engine::Ref<engine::GameObject>> states;
    // The order matters: locked is entry 0, purchasable 1, working 2. BuildPlaneUpgradeButton
    // takes entry 2 by index, so reordering would hang the button on the wrong look. Nothing in
    // this builder switches one of them on again.
    for (engine::GameObject* go : {&locked, &purchasable, &working}) {
        go->SetActive(false);
        states.emplace_back(go);
    }
    return states;
}

// The sign over an area's queue with the star count of the area's idle upgrade. The
// escalators share the check-in's upgrade and carry no sign of their own.
void AddAreaBoard(engine::Scene& scene, engine::Transform& area, const AreaLayoutData& areaData,
    game::AreaManager& areaManager) {
    const char* title = nullptr;
    game::IdleIncrementalTypes upgrade = game::IdleIncrementalTypes::Xray;
    switch (areaData.AreaType) {
    case game::AreaType::Xray: title = "SECURITY"; break;
    case game::AreaType::Counter: title = "CHECK-IN", upgrade = game::IdleIncrementalTypes::Ticketing; break;
    case game::AreaType::Ticket: title = "GATES", upgrade = game::IdleIncrementalTypes::Boarding; break;
    case game::AreaType::Escalator: return;
    }
    const BoxData& zone = areaData.WaitingZone;
    // Measured from the zone's corner with the lowest x and z. A zone centred at x 0, z 10 with
    // size 8 by 6 puts the board at x 0 - 4 + 2.5 = -1.5 and z 10 - 3 + 0.5 = 7.5.
    engine::GameObject& boardObject = Child(scene, area, "AreaBoard",
        {zone.Center.x - zone.Size.x * 0.5f + 2.5f, 4.2f, zone.Center.z - zone.Size.z * 0.5f + 0.5f});
    auto& board = boardObject.AddComponent<game::AreaBoard>();
    board.IdleIncrementalType = upgrade;
    board.StarCountText = &BuildAreaBoardLook(scene, boardObject.GetTransform(), title);
    areaManager.AreaBoards.emplace_back(&board);
}

// Ticket leaves the switch and takes the return at the end, so each path returns a unit.
// AddStateObjects and BuildKindParts cast the unit back by the same type, so a new kind has to be
// added there as well.
game::Unit& AddUnitComponent(engine::GameObject& go, game::AreaType type) {
    switch (type) {
    case game::AreaType::Xray: return go.AddComponent<game::XrayUnit>();
    case game::AreaType::Counter: return go.AddComponent<game::CounterUnit>();
    case game::AreaType::Escalator: return go.AddComponent<game::EscalatorUnit>();
    case game::AreaType::Ticket: break;
    }
    return go.AddComponent<game::TicketUnit>();
}

game::Area& AddAreaComponent(engine::GameObject& go, game::AreaType type) {
    switch (type) {
    case game::AreaType::Xray: return go.AddComponent<game::XrayArea>();
    case game::AreaType::Counter: return go.AddComponent<game::CounterArea>();
    case game::AreaType::Escalator: return go.AddComponent<game::EscalatorArea>();
    case game::AreaType::Ticket: break;
    }
    return go.AddComponent<game::TicketArea>();
}

// The plane, its path and its boarding point hang on the airport, not on the gate, so the data
// gives them in airport coordinates and moving the gate does not shift them. The info board does
// hang on the gate.
game::Plane& BuildPlane(engine::Scene& scene, engine::Transform& airport, const PlaneData& data, int gateIndex,
    game::TicketUnit& gate) {
    engine::GameObject& planeObject = Child(scene, airport, "Plane_" + std::to_string(gateIndex), data.Position);
    planeObject.GetTransform().SetEulerAngles({0.0f, data.Yaw, 0.0f});
    game::Plane& plane = planeObject.AddComponent<game::Plane>();

    // Three models, one per boarding-star step: longer bodies, wider wings.
    for (int model = 0; model < 3; ++model) {
        // The model number also picks the tail colour, so the loop bound and the length of
        // TailColors must stay equal; a fourth model would read past the end of the array.
        engine::GameObject& body = BuildPlaneModel(scene, planeObject.GetTransform(), model, TailColors[model]);
        body.SetActive(model == 0);
        plane.Planes.emplace_back(&body);
    }

    // Points under the plane itself would travel along as it moves; a separate holder keeps them
    // in place. They are stored in data order, and ReadPlane has made sure there are four.
    engine::GameObject& path = Child(scene, airport, "PlanePath_" + std::to_string(gateIndex));
    for (std::size_t i = 0; i < data.Path.size(); ++i) {
        engine::GameObject& point = Child(scene, path.GetTransform(), "Point_" + std::to_string(i), data.Path[i]);
        plane.PlaneAnimPosses.emplace_back(&point.GetTransform());
    }

    engine::GameObject& boarding = Child(scene, airport, "BoardingPoint_" + std::to_string(gateIndex), data.BoardingPoint);
    auto& trigger = boarding.AddComponent<engine::BoxCollider>();
    trigger.SetSize({2.0f, 2.0f, 2.0f});
    // Half the box's height of 2, so the trigger stands on the boarding point and spans heights 0
    // to 2 above it rather than -1 to 1.
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetIsTrigger(true);
    plane.PassengerDespawner = &boarding.AddComponent<game::PassengerDespawner>();

    plane.UpgradePrices = data.UpgradePrices;
    plane.CooldownList = data.CooldownList;

    // The gate's info board with the plane's three labels, above the gate.
    engine::GameObject& info = Child(scene, gate.GetTransform(), "PlaneInfo", {0.0f, 3.9f, 2.6f});
    PlaneInfoLabels labels = BuildPlaneInfoLook(scene, info.GetTransform());
    plane.PlaneCapacityText = labels.Capacity;
    plane.CooldownText = labels.Cooldown;
    plane.PlaneStateText = labels.State;
    info.SetActive(false); // shown when the gate is unlocked
    gate.PlaneInfoObject = &info;
    gate.Plane = &plane;
    return plane;
}

// The plane's upgrade button beside the gate door, part of the gate's working look so that
// a locked gate shows none. The plane labels it and switches it on once the gate sets it up.
game::PlaneUpgradeButton& BuildPlaneUpgradeButton(engine::Scene& scene, const PlaneData& data, int gateIndex,
    game::TicketUnit& gate, game::Plane& plane) {
    // Entry 2 is the working look made by AddStateObjects, so the gate's StateObjects must be
    // assigned before this function runs. Hiding that look hides the button with it.
    engine::Transform& working = gate.StateObjects.at(2)->GetTransform();
    engine::GameObject& stand = Child(scene, working, "PlaneUpgradeButton_" + std::to_string(gateIndex), data.ButtonPosition);
    const PlaneButtonLook look = BuildPlaneButtonLook(scene, stand.GetTransform());
    engine::GameObject& face = *look.Face;
    face.Layer = engine::Layers::Buttons;
    auto& collider = face.AddComponent<engine::BoxCollider>();
    collider.SetSize(look.FaceSize);
    collider.SetIsTrigger(true);
    auto& button = face.AddComponent<game::PlaneUpgradeButton>();
    button.ActiveMaterial = look.Active;
    button.DeactiveMaterial = look.Inactive;
    button.ValueText = look.Value;
    button.LevelText = look.Level;
    button.Mesh = face.GetComponent<engine::MeshRenderer>();
    button.DeactivateButton(); // until its plane labels it
    button.SetParent(plane);
    plane.UpgradeButton = &button;
    return button;
}

// The bag's belt points, which need no look of their own.
void BuildKindParts(engine::Scene& scene, game::Unit& unit, game::AreaType type) {
    engine::Transform& t = unit.GetTransform();
    switch (type) {
    case game::AreaType::Xray: {
        auto& xray = static_cast<game::XrayUnit&>(unit);
        xray.LuggageEnterPoint = &Child(scene, t, "LuggageEnter", {1.3f, 0.9f, 0.5f}).GetTransform();
        xray.LuggageExitPoint = &Child(scene, t, "LuggageExit", {1.3f, 0.9f, 3.5f}).GetTransform();
        break;
    }
    case game::AreaType::Counter: {
        auto& counter = static_cast<game::CounterUnit&>(unit);
        // The points are in travel order and in the unit's local space. The belt moves sideways
        // from x 1.3 to 3.0 and onward from z 1.0 to 3.4, and climbs from 0.9 to 1.2 over the last
        // two steps.
        const glm::vec3 belt[] = {{1.3f, 0.9f, 1.0f}, {1.8f, 0.9f, 1.8f}, {2.4f, 1.0f, 2.6f}, {3.0f, 1.2f, 3.4f}};
        for (std::size_t i = 0; i < std::size(belt); ++i)
            counter.Waypoints.emplace_back(&Child(scene, t, "Waypoint_" + std::to_string(i), belt[i]).GetTransform());
        break;
    }
    case game::AreaType::Escalator:
    case game::AreaType::Ticket: break;
    }
}

engine::GameObject& BuildPassengerTemplate(engine::Scene& scene, const AirportData& data, int variant) {
    engine::GameObject& root = scene.CreateGameObject("Passenger");
    root.Tag = game::Passenger::TAG;
    root.Layer = engine::Layers::Passenger;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.Speed = data.AgentSpeed;
    agent.Radius = data.RadiusWithoutLuggage;
    agent.SetEnabled(false); // walks once a unit or the spawner sends it somewhere
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.3f);
    collider.SetHeight(1.7f);
    // Half the height of 1.7, which puts the lower end of the capsule at the root's origin.
    collider.SetCenter({0.0f, 0.85f, 0.0f});
    collider.SetIsTrigger(true);
    auto& passenger = root.AddComponent<game::Passenger>();
    passenger.NavMeshAgent = &agent;
    passenger.AgentSpeed = data.AgentSpeed;
    passenger.NavMeshRadiusWithLuggage = data.RadiusWithLuggage;
    passenger.NavMeshRadiusWithoutLuggage = data.RadiusWithoutLuggage;

    for (int gender = 0; gender < 2; ++gender) {
        // The loop number is also the look's index in PassengerObjects. Both looks are hidden, so
        // one has to be switched on before the passenger can be seen.
        engine::GameObject& look = BuildPassengerLook(scene, root.GetTransform(), gender, variant);
        look.SetActive(false);
        passenger.PassengerObjects.emplace_back(&look);
    }
    auto& bag = BuildBagLook(scene, root.GetTransform(), {0.4f, 0.0f, -0.15f});
    passenger.Luggage = &bag;
    return root;
}

engine::GameObject& BuildLuggageTemplate(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Luggage");
    root.AddComponent<game::PoolObject>();
    AddShape(scene, root.GetTransform(), "Bag", engine::Mesh::RoundedBox({0.4f, 0.55f, 0.22f}, 0.06f),
        PaletteMaterial(scene, BagColor));
    return root;
}

} // namespace

// The passenger factory keeps its own copy of the data, because the scene can call it long after
// the caller's data is gone. Since an existing name is skipped, calling this again with other
// speeds or radii does not change a passenger template registered before.
void RegisterAirportTemplates(engine::Scene& scene, const AirportData& data) {
    if (!scene.HasTemplate("Passenger"))
        scene.RegisterTemplate("Passenger", [data, variant = 0](engine::Scene& s) mutable -> engine::GameObject& {
            // The counter lives inside the registered function, which is why that is mutable. The
            // first passenger built gets 0, the next 1, and so on without a limit, so
            // BuildPassengerLook must accept large numbers.
            return BuildPassengerTemplate(s, data, variant++); // each new passenger a different skin tone
        });
    if (!scene.HasTemplate("Luggage"))
        scene.RegisterTemplate("Luggage", [](engine::Scene& s) -> engine::GameObject& { return BuildLuggageTemplate(s); });
}

// Expects data that has passed ParseAirportData, which checks the ranges, counts and IDs; little
// of that is tested again here. The area manager and the spawner are filled in place and must
// exist beforehand.
AirportObjects BuildAirport(engine::Scene& scene, const AirportData& data, game::AreaManager& areaManager,
    game::PassengerSpawnerManager& spawner) {
    AirportObjects objects;
    RegisterAirportTemplates(scene, data);
    // Buttons answer the press ray only: nothing walks into them or is pushed by them.
    for (int layer = 0; layer < engine::Layers::Count; ++layer)
        engine::Physics::IgnoreLayerCollision(scene, engine::Layers::Buttons, layer);

    engine::GameObject& airport = scene.CreateGameObject("Airport");
    engine::Transform& root = airport.GetTransform();
    objects.Root = &root;

    engine::GameObject& floor = Child(scene, root, "Floor", data.Floor.Center);
    AddNavBox(floor, data.Floor.Size, true);
    BuildFloorLook(scene, floor.GetTransform(), data.Floor.Size);
    // The first number is the floor's edge at high z, its centre plus half its depth: a floor 78
    // deep centred at z 30 gives 30 + 39 = 69.
    BuildApronLook(scene, root, data.Floor.Center.z + data.Floor.Size.z * 0.5f, data.Floor.Center.x, data.Floor.Size.x);
    for (std::size_t i = 0; i < data.Obstacles.size(); ++i) {
        const BoxData& box = data.Obstacles[i];
        engine::GameObject& obstacle = Child(scene, root, "Obstacle_" + std::to_string(i), box.Center);
        // An obstacle blocks walking whether or not it is drawn. The longer horizontal side
        // decides on drawing: a 12 x 1 box gets a wall, a 3 x 2 box stays invisible.
        AddNavBox(obstacle, box.Size, false);
        // The units' own looks cover their obstacles; only the walls are drawn here.
        if (std::max(box.Size.x, box.Size.z) >= 10.0f) BuildWallLook(scene, obstacle.GetTransform(), box.Size);
    }

    engine::GameObject& spawnPoint = Child(scene, root, "PassengerSpawnPoint", data.SpawnPoint);
    spawner.PassengerSpawnPoint = &spawnPoint.GetTransform();
    spawner.RemainingPassenger = data.InitialRemainingPassengers;

    areaManager.IncomeList = data.IncomeList;
    areaManager.BrightColors = data.BrightColors;
    areaManager.PaleColors = data.PaleColors;
    // Areas are appended below, so the list is emptied first to hold just this airport's areas, in
    // data order.
    areaManager.AirportArea.AreaList.clear();

    // Rises only for units with a plane, so it equals the index of that plane and its button in
    // the returned lists.
    int gateIndex = 0;
    for (const AreaLayoutData& areaData : data.Areas) {
        const std::string areaName(game::ToString(areaData.AreaType));
        engine::GameObject& areaObject = Child(scene, root, areaName + "Area");
        game::Area& area = AddAreaComponent(areaObject, areaData.AreaType);
        area.AreaType = areaData.AreaType;
        area.NextArea = areaData.NextArea;
        area.BasePassengerInteractionSpeed = areaData.BasePassengerInteractionSpeed;

        // The area object was created without an offset from the root, so the zone's centre and
        // the unit positions below are used unchanged as airport coordinates.
        engine::GameObject& zoneObject = Child(scene, areaObject.GetTransform(), "WaitingArea", areaData.WaitingZone.Center);
        auto& zoneTrigger = zoneObject.AddComponent<engine::BoxCollider>();
        zoneTrigger.SetSize(areaData.WaitingZone.Size);
        zoneTrigger.SetIsTrigger(true);
        // The offset cancels the height of the zone's centre. With a centre at y 1 the local y is
        // -0.99, which is 0.01 in the airport, so the slab, 0.02 thick, lies from 0 to 0.02.
        AddShape(scene, zoneObject.GetTransform(), "Mark",
            engine::Mesh::Box({areaData.WaitingZone.Size.x, 0.02f, areaData.WaitingZone.Size.z}), PaletteMaterial(scene, ZoneColor),
            {0.0f, 0.01f - areaData.WaitingZone.Center.y, 0.0f});
        auto& zone = zoneObject.AddComponent<game::WaitingArea>();
        zone.Limit = areaData.WaitingLimit;
        area.WaitingArea = &zone;
        // New passengers join the security queue first, so this is the zone the spawner has to
        // know.
        if (areaData.AreaType == game::AreaType::Xray) spawner.RelatedWaitingArea = &zone;
        AddAreaBoard(scene, areaObject.GetTransform(), areaData, areaManager);

        for (const UnitLayoutData& unitData : areaData.Units) {
            engine::GameObject& unitObject =
                Child(scene, areaObject.GetTransform(), areaName + "Unit_" + std::to_string(unitData.ID), unitData.Position);
            game::Unit& unit = AddUnitComponent(unitObject, areaData.AreaType);
            unit.UnitData = std::make_shared<game::UnitData>();
            unit.UnitData->ID = unitData.ID;
            unit.UnitData->UnitState = unitData.InitialState;
            unit.UnitData->Level = unitData.InitialLevel;
            unit.UnitData->RelatedUnitLevel = 0;
            unit.PassengerCountOnTheLine = unitData.PassengerCountOnTheLine;
            unit.UpgradePrices = unitData.UpgradePrices;
            engine::Transform& ut = unitObject.GetTransform();
            unit.EnterPoint = &Child(scene, ut, "EnterPoint", unitData.EnterOffset).GetTransform();
            unit.ExitPoint = &Child(scene, ut, "ExitPoint", unitData.ExitOffset).GetTransform();
            unit.CoinGainT = &Child(scene, ut, "CoinGain", {0.0f, 2.5f, 1.0f}).GetTransform();
            // Has to come before the plane is built, because the upgrade button is attached to the
            // third of these objects.
            unit.StateObjects = AddStateObjects(scene, unit, areaData.AreaType, unitData);
            unit.UnlockParticle = &BuildUnlockParticle(scene, ut);
            BuildKindParts(scene, unit, areaData.AreaType);
            if (unitData.Plane) {
                // The cast holds because ReadUnit accepts a plane only in a Ticket area, and
                // AddUnitComponent makes ticket units for that type.
                auto& gate = static_cast<game::TicketUnit&>(unit);
                game::Plane& plane = BuildPlane(scene, root, *unitData.Plane, gateIndex, gate);
                objects.Planes.emplace_back(&plane);
                objects.PlaneUpgradeButtons.emplace_back(
                    &BuildPlaneUpgradeButton(scene, *unitData.Plane, gateIndex, gate, plane));
                ++gateIndex;
            }
            area.UnitList.emplace_back(&unit);
        }
        // Searches the current area alone, since IDs are unique within an area but may repeat in
        // another. It is used after the unit loop, when the list is complete.
        const auto unitById = [&area](int id) -> game::Unit* {
            for (const engine::Ref<game::Unit>& u : area.UnitList)
                if (u && u->UnitData->ID == id) return u.Get();
            return nullptr;
        };
        for (int id : areaData.InitialUnits)
            if (game::Unit* u = unitById(id)) area.InitialUnlockedUnitBases.emplace_back(u);
        // The order of the tiers is kept, and a tier stays in the list even when it is empty, so
        // the numbering does not shift: {1}, {}, {2} gives three entries.
        for (const std::vector<int>& tierIds : areaData.UnlockTiers) {
            game::UnlockHierarchy tier;
            for (int id : tierIds)
                if (game::Unit* u = unitById(id)) tier.PurchasableUnitBases.emplace_back(u);
            area.UnlockHierarchies.push_back(std::move(tier));
        }
        areaManager.AirportArea.AreaList.emplace_back(&area);
    }

    // Comes last because the mesh is made from the sources added above; an obstacle added after
    // this call would be missing from the mesh until it is built again.
    scene.GetSystem<engine::NavigationSystem>().Build();
    return objects;
}

} // namespace content
