/*
 * Ties the areas, their boards and the stored airport record together. Load hands stored records
 * to the units before the areas initialise, and Save collects the records from the units again, so
 * the units hold the live state and AreaData is the form in which it is written. ResetAirport
 * clears the passengers, resets the areas and then saves the result. Lookups by level share one
 * helper that reports a bad index and still returns a usable value.
 */
#include "game/airport/AreaManager.h"

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Services.h"
#include "engine/platform/Settings.h"
#include "game/airport/Area.h"
#include "game/airport/AreaBoard.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Unit.h"
#include "game/core/GameManager.h"
#include "game/save/JsonRecordReader.h"

namespace game {

namespace {

// The entry at `index`; an index outside the list is a fault of the data: one error line,
// and the nearest entry (the fallback for an empty list).
template <class T>
T EntryAt(const std::vector<T>& list, int index, const char* listName, T fallback) {
    // In a list of three entries, index 1 returns the second one, -1 logs an error and returns the
    // first, and 7 logs an error and returns the last.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
    engine::Log::Error(std::string("AreaManager: ") + listName + " has no entry " + std::to_string(index) + " (" +
                       std::to_string(list.size()) + " entries)");
    if (list.empty()) return fallback;
    return index < 0 ? list.front() : list.back();
}

} // namespace

void AreaManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    for (const auto& ref : AreaBoards)
        if (AreaBoard* board = ref.Get()) board->Initialize(gameManager);
    // Loading comes before the areas initialise, because their tier checks must see the stored
    // unit records and not those of the scene.
    Load();
    for (const auto& ref : AirportArea.AreaList)
        if (Area* area = ref.Get()) area->Initialize(gameManager);
    // The clicker boost reaches the particles through OnClickerStateChanged, called by
    // the clicker's owner.
}

// --- lookups

Area* AreaManager::GetAreaByType(AreaType type) const {
    // If two areas had the same type, the earlier one in the list would be returned.
    for (const auto& ref : AirportArea.AreaList)
        if (Area* area = ref.Get(); area && area->AreaType == type) return area;
    return nullptr;
}

Unit* AreaManager::GetFirstUnitByAreaType(AreaType type) const {
    const Area* area = GetAreaByType(type);
    return area ? area->GetFirstUnit() : nullptr;
}

int AreaManager::UnlockedUnitCount() const {
    // Units that are only PartiallyUnlocked do not count, and null areas or units add nothing.
    int unlocked = 0;
    for (const auto& area : AirportArea.AreaList)
        if (area)
            for (const engine::Ref<game::Unit>& unit : area->UnitList)
                unlocked += unit && unit->GetUnitState() == game::UnitState::Unlocked ? 1 : 0;
    return unlocked;
}

// The level is used directly as the index, so level 0 reads the first entry; an empty list gives
// an income of 0.
float AreaManager::GetIncomeByLevel(int level) const { return EntryAt(IncomeList, level, "IncomeList", 0.0f); }

glm::vec4 AreaManager::GetBrightColorByLevel(int level) const {
    return EntryAt(BrightColors, level, "BrightColors", glm::vec4(1.0f));
}

glm::vec4 AreaManager::GetPaleColorByLevel(int level) const {
    return EntryAt(PaleColors, level, "PaleColors", glm::vec4(1.0f));
}

// --- the record

void AreaManager::Save() {
    // Cleared first, since the loop below appends and a second save would otherwise store every
    // area twice.
    AreaData.UnitsDatas.clear();
    for (const auto& ref : AirportArea.AreaList) {
        const Area* area = ref.Get();
        if (!area) continue;
        game::UnitsData entry;
        entry.AreaType = area->AreaType;
        for (const auto& unitRef : area->UnitList)
            if (const Unit* unit = unitRef.Get()) entry.Data.push_back(unit->UnitData);
        AreaData.UnitsDatas.push_back(std::move(entry));
    }
    engine::Settings& settings = engine::Services::GetSettings();
    settings.SetString(AREA_DATA, AreaData.ToJsonText());
    settings.Save();
}

void AreaManager::Load() {
    engine::Settings& settings = engine::Services::GetSettings();
    // With no stored record, or an empty one, the units keep their scene records and nothing is
    // logged.
    if (!settings.HasKey(AREA_DATA)) return;
    const std::string text = settings.GetString(AREA_DATA);
    if (text.empty()) return;

    std::vector<std::string> problems;
    std::optional<game::AreaData> record = game::AreaData::FromJsonText(text, problems);
    if (!record) {
        // Keep the unreadable text for inspection; the units keep their scene records and
        // the next save writes a good record over it.
        settings.SetString(CorruptKey(), text);
        settings.Save();
        engine::Log::Error("Airport record is not readable JSON; kept it under \"" + CorruptKey() +
                           "\" and started from the airport's starting layout");
        return;
    }
    // Single bad values do not reject the record; they are only logged, and the rest is still
    // used.
    if (!problems.empty())
        engine::Log::Warning("Airport record: unusable values of " + JsonRecordReader::JoinPaths(problems) + " read as defaults");
    AreaData = std::move(*record);

    // Matched by position only: entry i is area i, entry j of it is unit j.
    const auto& areas = AirportArea.AreaList;
    // The shorter list sets the limit: with four areas and three stored entries, the fourth area
    // keeps its scene records. The same holds for units within an area, and a null stored entry is
    // passed over so that no unit loses its record.
    for (std::size_t i = 0; i < areas.size() && i < AreaData.UnitsDatas.size(); ++i) {
        Area* area = areas[i].Get();
        if (!area) continue;
        const auto& stored = AreaData.UnitsDatas[i].Data;
        for (std::size_t j = 0; j < area->UnitList.size() && j < stored.size(); ++j)
            if (Unit* unit = area->UnitList[j].Get(); unit && stored[j]) unit->UnitData = stored[j];
    }
}

void AreaManager::ResetAirport() {
    // Passengers go back to the pool before the areas reset, because ResetArea takes only
    // despawned passengers out of the queues; in the other order they would stay counted.
    if (game::GameManager* hub = GameManager())
        if (PassengerSpawnerManager* spawner = hub->PassengerSpawnerManager.Get()) spawner->DespawnAllPassengers();
    for (const auto& ref : AirportArea.AreaList)
        if (Area* area = ref.Get()) area->ResetArea();
    // Saved once after all areas are reset, so the stored record never holds a half-reset airport.
    Save();
}

// The state is not remembered here; it is passed straight on to each particle system that is set.
void AreaManager::OnClickerStateChanged(bool state) {
    for (const auto& ref : AirportClickerParticles) {
        engine::ParticleSystem* particle = ref.Get();
        if (!particle) continue;
        if (state) particle->Play();
        else particle->Stop();
    }
}

} // namespace game
