#include "content/AirportBuilder.h"

#include <string>

#include "content/prefabs/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/CounterArea.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/EscalatorArea.h"
#include "game/airport/EscalatorUnit.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerDespawner.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/TicketArea.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/airport/XrayArea.h"
#include "game/airport/XrayUnit.h"
#include "game/pool/PoolObject.h"

namespace content {

namespace {

// Palette of the airport (see LOOK.md).
constexpr const char* FloorColor = "#F3F4F6";
constexpr const char* WallColor = "#D9E2EC";
constexpr const char* XrayColor = "#5C7080";
constexpr const char* DeskColor = "#C8A27A";
constexpr const char* EscalatorColor = "#95A5A6";
constexpr const char* PlaneColor = "#FFFFFF";
constexpr const char* TailColors[] = {"#E63946", "#2F80ED", "#FFB703"};
constexpr const char* ShirtColor = "#F4A261";
constexpr const char* DressColor = "#E76F51";
constexpr const char* BagColor = "#4D9DE0";
constexpr const char* LockedColor = "#7A8BA3";
constexpr const char* PurchasableColor = "#FFB703";
constexpr const char* ZoneColor = "#CBD6E2";

engine::GameObject& Child(engine::Scene& scene, engine::Transform& parent, std::string name,
    const glm::vec3& localPosition = glm::vec3(0.0f)) {
    engine::GameObject& go = scene.CreateGameObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

void AddNavBox(engine::GameObject& go, const glm::vec3& size, bool walkable) {
    auto& source = go.AddComponent<engine::NavMeshSource>();
    source.SetBox(glm::vec3(0.0f), size);
    source.Walkable = walkable;
}

// The three state looks of a unit: a grey pad (locked), a yellow pad (purchasable) and
// the working unit in its kind's colour.
std::vector<engine::Ref<engine::GameObject>> AddStateObjects(engine::Scene& scene, engine::Transform& unit,
    const char* workingColor, const glm::vec3& workingSize) {
    std::vector<engine::Ref<engine::GameObject>> states;
    auto& locked = AddShape(scene, unit, "Locked", engine::Mesh::Box({2.0f, 0.1f, 2.0f}), PaletteMaterial(LockedColor),
        {0.0f, 0.05f, 1.5f});
    auto& purchasable = AddShape(scene, unit, "PartiallyUnlocked", engine::Mesh::Box({2.0f, 0.1f, 2.0f}),
        PaletteMaterial(PurchasableColor), {0.0f, 0.05f, 1.5f});
    auto& working = AddShape(scene, unit, "Unlocked", engine::Mesh::RoundedBox(workingSize, 0.1f),
        PaletteMaterial(workingColor), {1.3f, workingSize.y * 0.5f, 1.5f});
    for (engine::GameObject* go : {&locked, &purchasable, &working}) {
        go->SetActive(false);
        states.emplace_back(go);
    }
    return states;
}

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

engine::TextLabel& AddLabel(engine::Scene& scene, engine::Transform& parent, const char* name,
    const glm::vec3& localPosition, float size) {
    engine::GameObject& go = Child(scene, parent, name, localPosition);
    return go.AddComponent<engine::TextLabel>("", size);
}

game::Plane& BuildPlane(engine::Scene& scene, engine::Transform& airport, const PlaneData& data, int gateIndex,
    game::TicketUnit& gate) {
    engine::GameObject& planeObject = Child(scene, airport, "Plane_" + std::to_string(gateIndex), data.Position);
    planeObject.GetTransform().SetEulerAngles({0.0f, data.Yaw, 0.0f});
    game::Plane& plane = planeObject.AddComponent<game::Plane>();

    // Three models, one per boarding-star step: longer bodies, wider wings.
    for (int model = 0; model < 3; ++model) {
        engine::GameObject& body = Child(scene, planeObject.GetTransform(), "Model_" + std::to_string(model));
        const float length = 9.0f + 2.0f * static_cast<float>(model);
        AddShape(scene, body.GetTransform(), "Body", engine::Mesh::Capsule(1.1f, length), PaletteMaterial(PlaneColor),
            {0.0f, 1.6f, 0.0f})
            .GetTransform()
            .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        AddShape(scene, body.GetTransform(), "Wings", engine::Mesh::Box({10.0f + 2.0f * static_cast<float>(model), 0.2f, 2.0f}),
            PaletteMaterial(PlaneColor), {0.0f, 1.4f, 0.0f});
        AddShape(scene, body.GetTransform(), "Tail", engine::Mesh::Box({0.2f, 2.0f, 1.6f}), PaletteMaterial(TailColors[model]),
            {0.0f, 2.8f, -length * 0.5f + 0.8f});
        body.SetActive(model == 0);
        plane.Planes.emplace_back(&body);
    }

    engine::GameObject& path = Child(scene, airport, "PlanePath_" + std::to_string(gateIndex));
    for (std::size_t i = 0; i < data.Path.size(); ++i) {
        engine::GameObject& point = Child(scene, path.GetTransform(), "Point_" + std::to_string(i), data.Path[i]);
        plane.PlaneAnimPosses.emplace_back(&point.GetTransform());
    }

    engine::GameObject& boarding = Child(scene, airport, "BoardingPoint_" + std::to_string(gateIndex), data.BoardingPoint);
    auto& trigger = boarding.AddComponent<engine::BoxCollider>();
    trigger.SetSize({2.0f, 2.0f, 2.0f});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetIsTrigger(true);
    plane.PassengerDespawner = &boarding.AddComponent<game::PassengerDespawner>();

    plane.UpgradePrices = data.UpgradePrices;
    plane.CooldownList = data.CooldownList;

    // The gate's info board with the plane's three labels, above the gate.
    engine::GameObject& info = Child(scene, gate.GetTransform(), "PlaneInfo", {0.0f, 3.2f, 2.5f});
    plane.PlaneCapacityText = &AddLabel(scene, info.GetTransform(), "Capacity", {0.0f, 0.6f, 0.0f}, 0.6f);
    plane.CooldownText = &AddLabel(scene, info.GetTransform(), "Cooldown", {0.0f, 0.0f, 0.0f}, 0.45f);
    plane.PlaneStateText = &AddLabel(scene, info.GetTransform(), "State", {0.0f, -0.6f, 0.0f}, 0.45f);
    info.SetActive(false); // shown when the gate is unlocked
    gate.PlaneInfoObject = &info;
    gate.Plane = &plane;
    return plane;
}

void BuildKindParts(engine::Scene& scene, game::Unit& unit, game::AreaType type, const UnitLayoutData& layout) {
    engine::Transform& t = unit.GetTransform();
    switch (type) {
    case game::AreaType::Xray: {
        auto& xray = static_cast<game::XrayUnit&>(unit);
        auto& belt = AddShape(scene, t, "Belt", engine::Mesh::Box({0.8f, 0.1f, 3.0f}), PaletteMaterial("#2D3436"),
            {1.3f, 0.8f, 2.0f});
        xray.Movable1Mesh = belt.GetComponent<engine::MeshRenderer>();
        auto& lamp = AddShape(scene, t, "Lamp", engine::Mesh::Sphere(0.5f), PaletteMaterial("#FF0000"), {1.3f, 1.7f, 2.0f});
        lamp.GetTransform().SetLocalScale(glm::vec3(0.16f));
        xray.Light = lamp.GetComponent<engine::MeshRenderer>();
        xray.LuggageEnterPoint = &Child(scene, t, "LuggageEnter", {1.3f, 0.9f, 0.5f}).GetTransform();
        xray.LuggageExitPoint = &Child(scene, t, "LuggageExit", {1.3f, 0.9f, 3.5f}).GetTransform();
        break;
    }
    case game::AreaType::Counter: {
        auto& counter = static_cast<game::CounterUnit&>(unit);
        const glm::vec3 belt[] = {{1.3f, 0.9f, 1.0f}, {1.8f, 0.9f, 1.8f}, {2.4f, 1.0f, 2.6f}, {3.0f, 1.2f, 3.4f}};
        for (std::size_t i = 0; i < std::size(belt); ++i)
            counter.Waypoints.emplace_back(&Child(scene, t, "Waypoint_" + std::to_string(i), belt[i]).GetTransform());
        break;
    }
    case game::AreaType::Escalator:
    case game::AreaType::Ticket: break;
    }
    (void)layout;
}

engine::GameObject& BuildPassengerTemplate(engine::Scene& scene, const AirportData& data) {
    engine::GameObject& root = scene.CreateGameObject("Passenger");
    root.Tag = game::Passenger::TAG;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.Speed = data.AgentSpeed;
    agent.Radius = data.RadiusWithoutLuggage;
    agent.SetEnabled(false); // walks once a unit or the spawner sends it somewhere
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.3f);
    collider.SetHeight(1.7f);
    collider.SetCenter({0.0f, 0.85f, 0.0f});
    collider.SetIsTrigger(true);
    auto& passenger = root.AddComponent<game::Passenger>();
    passenger.NavMeshAgent = &agent;
    passenger.AgentSpeed = data.AgentSpeed;
    passenger.NavMeshRadiusWithLuggage = data.RadiusWithLuggage;
    passenger.NavMeshRadiusWithoutLuggage = data.RadiusWithoutLuggage;

    const char* looks[] = {ShirtColor, DressColor};
    for (int gender = 0; gender < 2; ++gender) {
        engine::GameObject& look = Child(scene, root.GetTransform(), gender == 0 ? "Male" : "Female");
        AddShape(scene, look.GetTransform(), "Body", engine::Mesh::Capsule(0.28f, 1.2f), PaletteMaterial(looks[gender]),
            {0.0f, 0.6f, 0.0f});
        AddShape(scene, look.GetTransform(), "Head", engine::Mesh::Sphere(0.22f), PaletteMaterial("#F2C6A0"),
            {0.0f, 1.45f, 0.0f});
        look.SetActive(false);
        passenger.PassengerObjects.emplace_back(&look);
    }
    auto& bag = AddShape(scene, root.GetTransform(), "Luggage", engine::Mesh::RoundedBox({0.35f, 0.5f, 0.2f}, 0.05f),
        PaletteMaterial(BagColor), {0.35f, 0.3f, 0.0f});
    passenger.Luggage = &bag;
    return root;
}

engine::GameObject& BuildLuggageTemplate(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Luggage");
    root.AddComponent<game::PoolObject>();
    AddShape(scene, root.GetTransform(), "Bag", engine::Mesh::RoundedBox({0.35f, 0.5f, 0.2f}, 0.05f),
        PaletteMaterial(BagColor));
    return root;
}

} // namespace

void RegisterAirportTemplates(engine::Scene& scene, const AirportData& data) {
    if (!scene.HasTemplate("Passenger"))
        scene.RegisterTemplate("Passenger", [data](engine::Scene& s) -> engine::GameObject& {
            return BuildPassengerTemplate(s, data);
        });
    if (!scene.HasTemplate("Luggage"))
        scene.RegisterTemplate("Luggage", [](engine::Scene& s) -> engine::GameObject& { return BuildLuggageTemplate(s); });
}

AirportObjects BuildAirport(engine::Scene& scene, const AirportData& data, game::AreaManager& areaManager,
    game::PassengerSpawnerManager& spawner) {
    AirportObjects objects;
    RegisterAirportTemplates(scene, data);

    engine::GameObject& airport = scene.CreateGameObject("Airport");
    engine::Transform& root = airport.GetTransform();
    objects.Root = &root;

    engine::GameObject& floor = Child(scene, root, "Floor", data.Floor.Center);
    AddNavBox(floor, data.Floor.Size, true);
    AddShape(scene, floor.GetTransform(), "Tiles", engine::Mesh::Box(data.Floor.Size), PaletteMaterial(FloorColor));
    for (std::size_t i = 0; i < data.Obstacles.size(); ++i) {
        const BoxData& box = data.Obstacles[i];
        engine::GameObject& obstacle = Child(scene, root, "Obstacle_" + std::to_string(i), box.Center);
        AddNavBox(obstacle, box.Size, false);
        AddShape(scene, obstacle.GetTransform(), "Look", engine::Mesh::Box(box.Size), PaletteMaterial(WallColor));
    }

    engine::GameObject& spawnPoint = Child(scene, root, "PassengerSpawnPoint", data.SpawnPoint);
    spawner.PassengerSpawnPoint = &spawnPoint.GetTransform();
    spawner.RemainingPassenger = data.InitialRemainingPassengers;

    areaManager.IncomeList = data.IncomeList;
    areaManager.BrightColors = data.BrightColors;
    areaManager.PaleColors = data.PaleColors;
    areaManager.AirportArea.AreaList.clear();

    int gateIndex = 0;
    for (const AreaLayoutData& areaData : data.Areas) {
        const std::string areaName(game::ToString(areaData.AreaType));
        engine::GameObject& areaObject = Child(scene, root, areaName + "Area");
        game::Area& area = AddAreaComponent(areaObject, areaData.AreaType);
        area.AreaType = areaData.AreaType;
        area.NextArea = areaData.NextArea;
        area.BasePassengerInteractionSpeed = areaData.BasePassengerInteractionSpeed;

        engine::GameObject& zoneObject = Child(scene, areaObject.GetTransform(), "WaitingArea", areaData.WaitingZone.Center);
        auto& zoneTrigger = zoneObject.AddComponent<engine::BoxCollider>();
        zoneTrigger.SetSize(areaData.WaitingZone.Size);
        zoneTrigger.SetIsTrigger(true);
        AddShape(scene, zoneObject.GetTransform(), "Mark",
            engine::Mesh::Box({areaData.WaitingZone.Size.x, 0.02f, areaData.WaitingZone.Size.z}), PaletteMaterial(ZoneColor),
            {0.0f, 0.01f - areaData.WaitingZone.Center.y, 0.0f});
        auto& zone = zoneObject.AddComponent<game::WaitingArea>();
        zone.Limit = areaData.WaitingLimit;
        area.WaitingArea = &zone;
        if (areaData.AreaType == game::AreaType::Xray) spawner.RelatedWaitingArea = &zone;

        const char* working = areaData.AreaType == game::AreaType::Xray       ? XrayColor
                              : areaData.AreaType == game::AreaType::Escalator ? EscalatorColor
                                                                                : DeskColor;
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
            unit.StateObjects = AddStateObjects(scene, ut, working,
                areaData.AreaType == game::AreaType::Escalator ? glm::vec3(0.3f, 1.2f, 7.0f) : glm::vec3(1.0f, 1.2f, 2.0f));
            BuildKindParts(scene, unit, areaData.AreaType, unitData);
            if (unitData.Plane) {
                game::Plane& plane =
                    BuildPlane(scene, root, *unitData.Plane, gateIndex++, static_cast<game::TicketUnit&>(unit));
                objects.Planes.emplace_back(&plane);
            }
            area.UnitList.emplace_back(&unit);
        }
        const auto unitById = [&area](int id) -> game::Unit* {
            for (const engine::Ref<game::Unit>& u : area.UnitList)
                if (u && u->UnitData->ID == id) return u.Get();
            return nullptr;
        };
        for (int id : areaData.InitialUnits)
            if (game::Unit* u = unitById(id)) area.InitialUnlockedUnitBases.emplace_back(u);
        for (const std::vector<int>& tierIds : areaData.UnlockTiers) {
            game::UnlockHierarchy tier;
            for (int id : tierIds)
                if (game::Unit* u = unitById(id)) tier.PurchasableUnitBases.emplace_back(u);
            area.UnlockHierarchies.push_back(std::move(tier));
        }
        areaManager.AirportArea.AreaList.emplace_back(&area);
    }

    scene.GetSystem<engine::NavigationSystem>().Build();
    return objects;
}

} // namespace content
