#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/airport/AirportArea.h"
#include "game/airport/AreaData.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Area;
class AreaBoard;
class Unit;

// The manager of the idle airport: initialises the areas and their boards once at
// start-up, keeps the state of every unit as one JSON record under "AreaData", answers
// lookups (area by type, colours and income by level), resets the airport when a new one
// is bought, and runs the airport's boost particles with the clicker boost.
//
// Stored text that is not JSON is never thrown away: it is kept under "AreaData.corrupt"
// (one error line) and the scene's unit records are used.
class AreaManager : public CustomBehaviour {
public:
    static constexpr const char* AREA_DATA = "AreaData";
    static constexpr const char* CorruptKeySuffix = ".corrupt";

    game::AirportArea AirportArea;
    game::AreaData AreaData; // built by Save, replaced by Load
    std::vector<float> IncomeList;
    std::vector<glm::vec4> BrightColors; // at least two, and no more than PaleColors
    std::vector<glm::vec4> PaleColors;
    std::vector<engine::Ref<engine::ParticleSystem>> AirportClickerParticles;
    std::vector<engine::Ref<game::AreaBoard>> AreaBoards;

    // Raised after a unit's unlock during play (not for a unit with ID 0) with the world z
    // the idle camera should move to. The camera manager listens.
    engine::Event<float> OnIdleCameraMoveRequested;

    // Boards, Load, then every area in list order.
    void Initialize(game::GameManager& gameManager) override;

    // --- lookups
    game::Area* GetAreaByType(AreaType type) const; // nullptr for a type no area has
    game::Unit* GetFirstUnitByAreaType(AreaType type) const;
    float GetIncomeByLevel(int level) const;
    glm::vec4 GetBrightColorByLevel(int level) const;
    glm::vec4 GetPaleColorByLevel(int level) const;
    // How many units of the airport are unlocked.
    int UnlockedUnitCount() const;

    // --- the record
    // Rebuilds the record from the units (the same objects) and commits it at once.
    void Save();
    // Reads the stored record; each unit with a stored entry at its position adopts it.
    void Load();
    static std::string CorruptKey() { return std::string(AREA_DATA) + CorruptKeySuffix; }

    // New airport: passengers back to the pool, every area reset, saved.
    void ResetAirport();

    // The clicker boost switched: every boost particle runs while it is on.
    void OnClickerStateChanged(bool state);

    // Asks the idle camera to move (see OnIdleCameraMoveRequested).
    void MoveIdleCameraTo(float z) { OnIdleCameraMoveRequested.Raise(z); }

private:
    engine::Subscriptions mSubscriptions;
};

} // namespace game
