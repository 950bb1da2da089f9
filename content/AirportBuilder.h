#pragma once
#include "content/AirportData.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {
class AreaManager;
class PassengerSpawnerManager;
class Plane;
class PlaneUpgradeButton;
} // namespace game

namespace content {

// What BuildAirport wired, for the game scene and for tests.
struct AirportObjects {
    engine::Ref<engine::Transform> Root;
    std::vector<engine::Ref<game::Plane>> Planes; // in gate order
    std::vector<engine::Ref<game::PlaneUpgradeButton>> PlaneUpgradeButtons; // in gate order, one per plane
};

// The pooled objects of the airport: "Passenger" (agent, trigger capsule, two looks and a
// bag) and "Luggage" (the bag that rides the x-ray belt and the counter's conveyor).
// Templates another builder has registered already are left as they are.
void RegisterAirportTemplates(engine::Scene& scene, const AirportData& data);

// Builds the idle airport from its data: the floor and the obstacles as navigation-mesh
// sources, the four areas with their waiting zones, units, tiers and boarding gates with
// their planes and the planes' upgrade buttons (on the "Buttons" physics layer, which
// collides with nothing: only the press ray looks for it), and the spawn point; fills in the area manager's layout and tables and
// the spawner's zone, spawn point and first passengers. Then builds the navigation mesh.
AirportObjects BuildAirport(engine::Scene& scene, const AirportData& data, game::AreaManager& areaManager,
    game::PassengerSpawnerManager& spawner);

} // namespace content
