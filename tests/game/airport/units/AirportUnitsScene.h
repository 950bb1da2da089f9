#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/RemoteConfig.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/CounterArea.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/EscalatorArea.h"
#include "game/airport/EscalatorUnit.h"
#include "game/airport/TicketArea.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"
#include "game/airport/XrayArea.h"
#include "game/airport/XrayUnit.h"
#include "game/core/RemoteConfigManager.h"
#include "tests/game/save/EconomyScene.h"

namespace game::testing {

// The economy scene plus an airport built by hand: areas with waiting zones, units with
// their three state objects and entry / exit points, five bright and six pale colours.
// Build the areas and units, then Start() runs the game's start-up (the area manager
// loads the record and initialises the areas in its place in the order).
class AirportUnitsScene : public EconomyScene {
public:
    AirportUnitsScene() {
        engine::Services::InstallRemoteConfig(&Remote);
        Hub.RemoteConfigManager = &AddManager<game::RemoteConfigManager>("RemoteConfigManager");
        Hub.AreaManager = &AddManager<game::AreaManager>("AreaManager");
        for (int i = 0; i < 5; ++i) Areas().BrightColors.push_back(glm::vec4(0.1f * i, 0.0f, 0.0f, 1.0f));
        for (int i = 0; i < 6; ++i) Areas().PaleColors.push_back(glm::vec4(0.0f, 0.1f * i, 0.0f, 1.0f));
    }
    ~AirportUnitsScene() { engine::Services::InstallRemoteConfig(nullptr); }

    game::AreaManager& Areas() { return *Hub.AreaManager; }

    // An area of kind A with its waiting zone, listed in the airport after the earlier ones.
    template <class A>
    A& AddArea(AreaType type, AreaType next, float baseSeconds = 2.0f, int zoneLimit = 10) {
        auto& go = Scene.CreateGameObject(std::string("Area") + std::to_string(static_cast<int>(type)));
        A& area = go.AddComponent<A>();
        area.AreaType = type;
        area.NextArea = next;
        area.BasePassengerInteractionSpeed = baseSeconds;
        auto& zone = Scene.CreateGameObject("Zone", &go.GetTransform()).AddComponent<game::WaitingArea>();
        zone.Limit = zoneLimit;
        area.WaitingArea = &zone;
        Areas().AirportArea.AreaList.emplace_back(&area);
        return area;
    }

    // A unit of kind U in `area`, with its record, placed at depth z.
    template <class U>
    U& AddUnit(game::Area& area, int id, UnitState state = UnitState::Locked, int level = 0, float z = 0.0f) {
        auto& go = Scene.CreateGameObject("Unit" + std::to_string(id), &area.GetTransform());
        go.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        U& unit = go.AddComponent<U>();
        unit.UnitData = std::make_shared<game::UnitData>(game::UnitData{id, state, level, 0});
        for (const char* name : {"Locked", "Purchasable", "Unlocked"})
            unit.StateObjects.emplace_back(&Scene.CreateGameObject(name, &go.GetTransform()));
        unit.EnterPoint = &Scene.CreateGameObject("Enter", &go.GetTransform()).GetTransform();
        unit.ExitPoint = &Scene.CreateGameObject("Exit", &go.GetTransform()).GetTransform();
        area.UnitList.emplace_back(&unit);
        return unit;
    }

    // The stored airport record as last committed; empty when none.
    std::string SavedAreaText() const {
        auto it = Settings.Committed().find(game::AreaManager::AREA_DATA);
        return it == Settings.Committed().end() ? std::string{} : std::get<std::string>(it->second);
    }
    int SavedUnitState(std::size_t area, std::size_t unit) const {
        return nlohmann::json::parse(SavedAreaText())["UnitsDatas"][area]["Data"][unit]["UnitState"].get<int>();
    }

    // The idle upgrade of the record (filled from the designed list at start-up).
    game::IdleIncrementalData& Idle(IdleIncrementalTypes type) { return *Upgrades().GetIdleIncrementalData(type); }
    // A new star of `type`, as a purchase that completes one announces it.
    void GiveStar(IdleIncrementalTypes type) {
        ++Idle(type).StarCount;
        Upgrades().IdleIncrementalStarUnlocked(type);
    }

    engine::MemoryRemoteConfig Remote;

private:
    template <class T>
    T& AddManager(const char* name) {
        return Scene.CreateGameObject(name, &Hub.GetTransform()).AddComponent<T>();
    }
};

// Which state object a unit shows: the index of the one active, -1 when none is.
inline int ShownStateObject(const game::Unit& unit) {
    int shown = -1;
    for (std::size_t i = 0; i < unit.StateObjects.size(); ++i)
        if (unit.StateObjects[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}

} // namespace game::testing
