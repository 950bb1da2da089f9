#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace content {

// A box in world space: centre and full size, metres.
struct BoxData {
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};
};

// A plane parked at a boarding gate.
struct PlaneData {
    glm::vec3 Position{0.0f};         // where it stands while boarding
    float Yaw = 0.0f;                 // degrees about y
    glm::vec3 BoardingPoint{0.0f};    // the passengers' last destination
    std::vector<glm::vec3> Path;      // 4 points: departure 0, 1; arrival start 2, end 3
    std::vector<float> UpgradePrices; // price of the next level, per level
    std::vector<int> CooldownList;    // flight seconds per level (one more than prices)
    // Where the plane's upgrade button stands, in the gate's frame (on the floor, beside
    // the gate door where the idle camera sees it).
    glm::vec3 ButtonPosition{-2.0f, 0.0f, 1.6f};
};

// One serving point of an area.
struct UnitLayoutData {
    int ID = 0;
    glm::vec3 Position{0.0f};
    glm::vec3 EnterOffset{0.0f}; // from Position
    glm::vec3 ExitOffset{0.0f, 0.0f, 3.0f};
    game::UnitState InitialState = game::UnitState::Locked;
    int InitialLevel = 0;
    int PassengerCountOnTheLine = 4;
    std::vector<float> UpgradePrices;
    std::optional<PlaneData> Plane; // boarding gates only
};

struct AreaLayoutData {
    game::AreaType AreaType = game::AreaType::Xray;
    game::AreaType NextArea = game::AreaType::Counter;
    float BasePassengerInteractionSpeed = 2.0f; // seconds per service
    BoxData WaitingZone;
    int WaitingLimit = 10;                      // base limit; unlocked units raise it
    std::vector<UnitLayoutData> Units;          // in record order
    std::vector<int> InitialUnits;              // IDs of units always unlocked
    std::vector<std::vector<int>> UnlockTiers;  // IDs per tier, in order
};

// The idle airport from content/data/airport.json: floor and walls for the navigation
// mesh, the four areas in passenger order with their units, zones and tiers, the
// boarding gates' planes, the passengers and the area manager's tables.
struct AirportData {
    BoxData Floor;
    std::vector<BoxData> Obstacles;      // walls, desks: carved out of the floor
    std::vector<AreaLayoutData> Areas;   // x-ray, counter, escalator, boarding
    glm::vec3 SpawnPoint{0.0f};
    int InitialRemainingPassengers = 0;
    float AgentSpeed = 3.5f;
    float RadiusWithLuggage = 0.4f;
    float RadiusWithoutLuggage = 0.3f;
    std::vector<float> IncomeList;
    std::vector<glm::vec4> BrightColors;
    std::vector<glm::vec4> PaleColors;
};

struct AirportDataResult {
    bool Ok = false;
    std::string Error; // one line: file, field, what is wrong
    AirportData Data;
};

// Reads and checks an airport file: besides the JSON types, four areas in passenger order
// (Xray, Counter, Escalator, Ticket) each naming the next; unit IDs unique in their area;
// tiers and initial units naming existing IDs; every boarding gate with a plane of four
// path points and one flight time per reachable level; zones, floor and units with
// positive sizes and service times; at least two colours and no fewer pale than bright.
// Bounded too, so that the airport always builds and runs quickly: boxes (floor, zones,
// obstacles) of at most 200 m a side, at most 200 obstacles, 1 to 20 units an area (and
// at most 20 tiers of at most 20 units), waiting zones of 1 to 100, lines of 1 to 50,
// initial levels 0 to 100, at most 100 upgrade prices a unit or plane, flights of 1 to
// 3600 s, at most 1000 income levels and 64 colours a list, at most 1 000 000 passengers
// waiting to come.
AirportDataResult LoadAirportData(const std::string& path);
AirportDataResult ParseAirportData(std::string_view text, const std::string& file);
std::string AirportDataPath();

} // namespace content
