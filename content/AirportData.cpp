/*
 * Reads the airport description from JSON and refuses it unless it keeps the rules the builder
 * relies on. The text becomes a JSON tree that is walked section by section: a DataReader checks
 * field names, reads simple values and records errors, while the Read functions here take vectors,
 * colours and number lists from the raw JSON beside it. Limits on counts and ranges follow, then
 * rules that span several fields, such as known unit IDs and the order of the areas. After a
 * failure later steps stop or do nothing, so values count only once no error is recorded.
 */
#include "content/AirportData.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "content/GameData.h"
#include "engine/render/Color.h"

namespace content {

namespace {

using json = nlohmann::json;

// How much an airport may hold. The designed airport has areas of 2 to 4 units, 11
// obstacles on a 26 x 78 m floor, waiting zones of 10, lines of 4, 6 unit and 4 plane
// upgrade levels, flights of 30 s, 10 income levels and 6 colours. Each limit leaves a
// designer five to ten times that or more and keeps the airport quick to build and run:
// every unit, plane and passenger is a scene object, the navigation mesh covers the
// floor, and the passengers of all zones walk in one crowd.
constexpr std::size_t MaxObstacles = 200;
constexpr float MaxBoxSide = 200.0f;            // metres; a 200 x 200 m floor meshes in under a second
constexpr std::size_t MaxUnitsPerArea = 20;     // also the tiers of an area and the units of a tier
constexpr std::size_t MaxUpgradeLevels = 100;   // prices of a unit or a plane
constexpr int MaxInitialLevel = 100;
constexpr int MaxPassengersOnTheLine = 50;
constexpr int MaxWaitingLimit = 100;
constexpr int MaxInitialRemaining = 1'000'000;
constexpr int MaxFlightSeconds = 3600;
constexpr std::size_t MaxIncomeLevels = 1000;
constexpr std::size_t MaxColors = 64;

// A list `name` of `count` entries holds at most `most`. Checked before its entries are read.
bool CheckListSize(DataReader& r, const std::string& name, std::size_t count, std::size_t most) {
    // An earlier failure also gives false, so callers can stop on the result alone. The limit
    // itself is allowed: with a limit of 200, 200 entries pass and 201 fail.
    if (r.Failed() || count <= most) return !r.Failed();
    return r.Fail(name, "holds " + std::to_string(count) + " entries; at most " + std::to_string(most));
}

// The size of the JSON list `name` of `object` (0 when it is no list).
std::size_t ListSize(const json& object, const char* name) {
    // A missing or mistyped field counts as 0 and so passes the size check, which leaves the
    // complaint about it to the list reader called next.
    auto it = object.find(name);
    return it != object.end() && it->is_array() ? it->size() : 0;
}

// Gives the raw value that belongs to a section's DataReader. A missing field yields a shared
// empty object, which is static because the caller gets a reference and a local would be gone by
// then. If the parent is no object, find gives end and the result is the same.
const json& Child(const json& object, const char* name) {
    static const json empty = json::object();
    auto it = object.find(name);
    return it == object.end() ? empty : *it;
}

// A number of the file as a float; false when it is beyond the float range (or not finite).
bool ToFloat(const json& v, float& out) {
    // Goes through double so that an overflow can be seen before the cast: 1e39 is a valid double
    // but exceeds the largest float, about 3.4e38, and is refused. On failure out is left
    // unchanged.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// A missing optional field leaves out at its default and counts as success. Components are written
// one by one, so a failure at the third leaves the first two changed.
bool ReadVec3(DataReader& r, const json& object, const char* name, glm::vec3& out, bool required = true) {
    if (r.Failed()) return false;
    auto it = object.find(name);
    if (it == object.end()) return required ? r.Fail(name, "missing required field") : true;
    if (!it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
        return r.Fail(name, "expected a list of three numbers [x, y, z]");
    for (std::size_t i = 0; i < 3; ++i)
        if (!ToFloat((*it)[i], out[static_cast<int>(i)])) return r.Fail(name, "number out of range");
    return true;
}

// Names the faulty entry, so a bad third point is reported as Path[2]. An empty list passes here;
// ReadPlane checks for the number of points it needs.
bool ReadVec3List(DataReader& r, const json& object, const char* name, std::vector<glm::vec3>& out) {
    if (r.Failed()) return false;
    auto it = object.find(name);
    if (it == object.end()) return r.Fail(name, "missing required field");
    if (!it->is_array()) return r.Fail(name, "expected a list of points [x, y, z]");
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        if (!p.is_array() || p.size() != 3 || !std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); }))
            return r.Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a list of three numbers [x, y, z]");
        glm::vec3 point{0.0f};
        for (int k = 0; k < 3; ++k)
            if (!ToFloat(p[static_cast<std::size_t>(k)], point[k]))
                return r.Fail(std::string(name) + "[" + std::to_string(i) + "]", "number out of range");
        out.push_back(point);
    }
    return true;
}

// The size is checked before values are copied; then each must fit a float and must not be
// negative. Zero is allowed and so is an empty list, so a unit may have no upgrade prices.
bool ReadFloatList(DataReader& r, const json& object, const char* name, std::vector<float>& out, std::size_t most) {
    if (r.Failed()) return false;
    auto it = object.find(name);
    if (it == object.end()) return r.Fail(name, "missing required field");
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
        return r.Fail(name, "expected a list of numbers");
    if (!CheckListSize(r, name, it->size(), most)) return false;
    out.clear();
    for (const json& v : *it) {
        float f = 0.0f;
        if (!ToFloat(v, f)) return r.Fail(name, "number out of range");
        if (f < 0.0f) return r.Fail(name, "must not hold negative numbers");
        out.push_back(f);
    }
    return true;
}

bool ReadColors(DataReader& r, const json& object, const char* name, std::vector<glm::vec4>& out) {
    if (r.Failed()) return false;
    auto it = object.find(name);
    if (it == object.end()) return r.Fail(name, "missing required field");
    if (!it->is_array()) return r.Fail(name, "expected a list of colours");
    if (!CheckListSize(r, name, it->size(), MaxColors)) return false;
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        glm::vec4 color(1.0f);
        const json& entry = (*it)[i];
        if (!entry.is_string() || !engine::Color::TryParse(entry.get<std::string>(), color))
            return r.Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a colour such as \"#2F80ED\"");
        out.push_back(color);
    }
    return true;
}

bool PositiveSize(DataReader& r, const char* name, const glm::vec3& size) {
    // The negated form also rejects a side that is not a number, which a test such as size.x <= 0
    // would let through. A side of exactly 200 is accepted.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) return r.Fail(name, "every side must be greater than 0");
    if (size.x > MaxBoxSide || size.y > MaxBoxSide || size.z > MaxBoxSide)
        return r.Fail(name, "every side must be at most " + std::to_string(static_cast<int>(MaxBoxSide)) + " metres");
    return true;
}

// The reader and the JSON object must be two views of the same box: one checks field names and
// records errors, the other supplies the vectors. The size is judged only after successful reads,
// as it might otherwise be a default.
void ReadBox(DataReader& r, const json& object, BoxData& box) {
    r.OnlyFields({"Center", "Size"});
    ReadVec3(r, object, "Center", box.Center);
    ReadVec3(r, object, "Size", box.Size);
    if (!r.Failed()) PositiveSize(r, "Size", box.Size);
}

void ReadPlane(DataReader& r, const json& object, PlaneData& plane) {
    r.OnlyFields({"Position", "Yaw", "BoardingPoint", "Path", "UpgradePrices", "CooldownList", "ButtonPosition"});
    ReadVec3(r, object, "Position", plane.Position);
    r.Float("Yaw", plane.Yaw, false);
    ReadVec3(r, object, "BoardingPoint", plane.BoardingPoint);
    ReadVec3List(r, object, "Path", plane.Path);
    if (!r.Failed() && plane.Path.size() != 4)
        r.Fail("Path", "expected 4 points (departure 0 and 1, arrival start and end)");
    ReadFloatList(r, object, "UpgradePrices", plane.UpgradePrices, MaxUpgradeLevels);
    // One more than the price limit, because the level before the first upgrade needs a flight
    // time too: 100 prices lead to 101 levels.
    CheckListSize(r, "CooldownList", ListSize(object, "CooldownList"), MaxUpgradeLevels + 1);
    r.IntList("CooldownList", plane.CooldownList);
    ReadVec3(r, object, "ButtonPosition", plane.ButtonPosition, false);
    // With 4 prices the plane has 5 reachable levels, so 4 flight times fail and 5 or more pass.
    // Spare times must still lie from 1 to 3600, as the range test covers the whole list.
    if (r.Failed()) return;
    // The plane can reach every level up to the number of prices; each needs a flight time.
    if (plane.CooldownList.size() < plane.UpgradePrices.size() + 1)
        r.Fail("CooldownList", "needs one flight time per reachable level (" +
                                   std::to_string(plane.UpgradePrices.size() + 1) + "), found " +
                                   std::to_string(plane.CooldownList.size()));
    else if (std::any_of(plane.CooldownList.begin(), plane.CooldownList.end(),
                 [](int s) { return s < 1 || s > MaxFlightSeconds; }))
        r.Fail("CooldownList", "flight times must be from 1 to " + std::to_string(MaxFlightSeconds) + " seconds");
}

void ReadUnit(DataReader& r, const json& object, game::AreaType areaType, UnitLayoutData& unit) {
    r.OnlyFields({"ID", "Position", "EnterOffset", "ExitOffset", "InitialState", "InitialLevel",
        "PassengerCountOnTheLine", "UpgradePrices", "Plane"});
    r.Int("ID", unit.ID);
    ReadVec3(r, object, "Position", unit.Position);
    ReadVec3(r, object, "EnterOffset", unit.EnterOffset, false);
    ReadVec3(r, object, "ExitOffset", unit.ExitOffset);
    r.Enum("InitialState", unit.InitialState, false);
    r.Int("InitialLevel", unit.InitialLevel, false);
    r.Int("PassengerCountOnTheLine", unit.PassengerCountOnTheLine, false);
    ReadFloatList(r, object, "UpgradePrices", unit.UpgradePrices, MaxUpgradeLevels);
    // The range tests wait until reading has succeeded, so that they judge real values. An
    // optional field that was left out is tested with its default from UnitLayoutData.
    if (r.Failed()) return;
    if (unit.ID < 0) r.Fail("ID", "must be 0 or more");
    else if (unit.InitialLevel < 0 || unit.InitialLevel > MaxInitialLevel)
        r.Fail("InitialLevel", "must be from 0 to " + std::to_string(MaxInitialLevel));
    else if (unit.PassengerCountOnTheLine < 1 || unit.PassengerCountOnTheLine > MaxPassengersOnTheLine)
        r.Fail("PassengerCountOnTheLine", "must be from 1 to " + std::to_string(MaxPassengersOnTheLine));
    if (r.Failed()) return;
    const bool gate = areaType == game::AreaType::Ticket;
    if (gate) {
        if (auto plane = r.Object("Plane")) {
            unit.Plane.emplace();
            ReadPlane(*plane, Child(object, "Plane"), *unit.Plane);
        }
    } else if (r.Has("Plane")) {
        r.Fail("Plane", "only boarding gates (area Ticket) have a plane");
    }
}

// The set must already hold the IDs of the area's units, so this runs after they are read. It
// stops at the first unknown ID: with units 0, 1 and 2, the list [1, 5, 7] reports 5.
void ReadIdList(DataReader& r, const json& object, const char* name, const std::set<int>& ids, std::vector<int>& out) {
    CheckListSize(r, name, ListSize(object, name), MaxUnitsPerArea);
    r.IntList(name, out, false);
    if (r.Failed()) return;
    for (int id : out)
        if (!ids.count(id)) {
            r.Fail(name, "names unit ID " + std::to_string(id) + ", which the area does not have");
            return;
        }
}

// Units are read before InitialUnits and UnlockTiers, whatever their order in the file, because
// both lists are checked against the IDs gathered from them. AreaType is read earlier still, since
// ReadUnit needs it to decide whether a plane is allowed.
void ReadArea(DataReader& r, const json& object, AreaLayoutData& area) {
    r.OnlyFields({"AreaType", "NextArea", "BasePassengerInteractionSpeed", "WaitingZone", "WaitingLimit", "Units",
        "InitialUnits", "UnlockTiers"});
    r.Enum("AreaType", area.AreaType);
    r.Enum("NextArea", area.NextArea);
    r.Float("BasePassengerInteractionSpeed", area.BasePassengerInteractionSpeed);
    if (!r.Failed() && !(area.BasePassengerInteractionSpeed > 0.0f))
        r.Fail("BasePassengerInteractionSpeed", "must be greater than 0");
    if (auto zone = r.Object("WaitingZone")) ReadBox(*zone, Child(object, "WaitingZone"), area.WaitingZone);
    r.Int("WaitingLimit", area.WaitingLimit);
    if (!r.Failed() && (area.WaitingLimit < 1 || area.WaitingLimit > MaxWaitingLimit))
        r.Fail("WaitingLimit", "must be from 1 to " + std::to_string(MaxWaitingLimit));

    // Covers this area alone, so two areas may both have a unit 0. BuildAirport likewise looks up
    // IDs within one area.
    std::set<int> ids;
    if (auto units = r.ObjectList("Units")) {
        const json& list = Child(object, "Units");
        if (!r.Failed() && units->empty()) r.Fail("Units", "an area needs at least one unit");
        CheckListSize(r, "Units", units->size(), MaxUnitsPerArea);
        // The reader and the raw list are walked with one index, so both show the same unit. A
        // list that is too long has already set the failure, and the loop doesn't start.
        for (std::size_t i = 0; i < units->size() && !r.Failed(); ++i) {
            UnitLayoutData unit;
            ReadUnit((*units)[i], list[i], area.AreaType, unit);
            if (r.Failed()) break;
            // The second member tells whether the ID was new, so the error lands on the later of
            // two units with the same ID.
            if (!ids.insert(unit.ID).second) {
                (*units)[i].Fail("ID", "unit ID " + std::to_string(unit.ID) + " is used twice in the area");
                break;
            }
            area.Units.push_back(std::move(unit));
        }
    }
    if (r.Failed()) return;
    ReadIdList(r, object, "InitialUnits", ids, area.InitialUnits);
    if (r.Failed()) return;
    // A missing field arrives as the empty object from Child, which is no list; Has then tells it
    // apart from a value of the wrong type. Leaving the tiers out is allowed.
    const json& tiers = Child(object, "UnlockTiers");
    if (!tiers.is_array()) {
        if (r.Has("UnlockTiers")) r.Fail("UnlockTiers", "expected a list of lists of unit IDs");
        return;
    }
    if (!CheckListSize(r, "UnlockTiers", tiers.size(), MaxUnitsPerArea)) return;
    for (std::size_t t = 0; t < tiers.size(); ++t) {
        const std::string field = "UnlockTiers[" + std::to_string(t) + "]";
        const json& tier = tiers[t];
        // A number written as 2.0 is floating point to the JSON library and is refused, although
        // its value is whole. An empty tier passes.
        if (!tier.is_array() || !std::all_of(tier.begin(), tier.end(), [](const json& v) { return v.is_number_integer(); })) {
            r.Fail(field, "expected a list of unit IDs");
            return;
        }
        if (!CheckListSize(r, field, tier.size(), MaxUnitsPerArea)) return;
        std::vector<int> tierIds;
        for (const json& v : tier) {
            // An ID beyond the integers is no unit's (a plain get<int> would wrap it onto one).
            const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                                     : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
            // The 0 is a filler that is not looked up, because !fits is tested first; without that
            // test it could match a real unit 0. An ID of 4294967297 fails here, where wrapping to
            // 32 bits would have turned it into 1.
            const int id = fits ? static_cast<int>(v.get<std::int64_t>()) : 0;
            if (!fits || !ids.count(id)) {
                r.Fail(field, "names unit ID " + v.dump() + ", which the area does not have");
                return;
            }
            tierIds.push_back(id);
        }
        area.UnlockTiers.push_back(std::move(tierIds));
    }
}

} // namespace

// The root reader is asked for failures after the section readers have done their work, so an
// error met in a section has to show on the root as well. FinishParse receives that reader
// together with the result.
AirportDataResult ParseAirportData(std::string_view text, const std::string& file) {
    AirportDataResult result;
    json root;
    if (!ParseDataRoot(text, file, root, result.Error)) return result;

    DataReader r(root, file);
    AirportData& data = result.Data;
    r.OnlyFields({"Passengers", "AreaManager", "Floor", "Obstacles", "Areas"});

    if (auto passengers = r.Object("Passengers")) {
        const json& j = Child(root, "Passengers");
        passengers->OnlyFields({"SpawnPoint", "InitialRemaining", "AgentSpeed", "RadiusWithLuggage", "RadiusWithoutLuggage"});
        ReadVec3(*passengers, j, "SpawnPoint", data.SpawnPoint);
        passengers->Int("InitialRemaining", data.InitialRemainingPassengers, false);
        passengers->Float("AgentSpeed", data.AgentSpeed);
        passengers->Float("RadiusWithLuggage", data.RadiusWithLuggage);
        passengers->Float("RadiusWithoutLuggage", data.RadiusWithoutLuggage);
        // Ranges are judged only when the reads succeeded, so a leftover default does not cause a
        // second, misleading message. A radius of exactly 1 passes, 0 does not.
        if (!r.Failed()) {
            if (data.InitialRemainingPassengers < 0 || data.InitialRemainingPassengers > MaxInitialRemaining)
                passengers->Fail("InitialRemaining", "must be from 0 to " + std::to_string(MaxInitialRemaining));
            else if (!(data.AgentSpeed > 0.0f)) passengers->Fail("AgentSpeed", "must be greater than 0");
            else if (!(data.RadiusWithLuggage > 0.0f) || data.RadiusWithLuggage > 1.0f)
                passengers->Fail("RadiusWithLuggage", "must lie in (0, 1] metres");
            else if (!(data.RadiusWithoutLuggage > 0.0f) || data.RadiusWithoutLuggage > 1.0f)
                passengers->Fail("RadiusWithoutLuggage", "must lie in (0, 1] metres");
        }
    }

    if (auto manager = r.Object("AreaManager")) {
        const json& j = Child(root, "AreaManager");
        manager->OnlyFields({"IncomeList", "BrightColors", "PaleColors"});
        ReadFloatList(*manager, j, "IncomeList", data.IncomeList, MaxIncomeLevels);
        ReadColors(*manager, j, "BrightColors", data.BrightColors);
        ReadColors(*manager, j, "PaleColors", data.PaleColors);
        // With 6 bright colours, 5 pale ones fail while 6 or more pass.
        if (!r.Failed()) {
            if (data.BrightColors.size() < 2) manager->Fail("BrightColors", "needs at least two colours");
            else if (data.PaleColors.size() < data.BrightColors.size())
                manager->Fail("PaleColors", "needs at least as many colours as BrightColors");
        }
    }

    if (auto floor = r.Object("Floor")) ReadBox(*floor, Child(root, "Floor"), data.Floor);
    if (auto obstacles = r.ObjectList("Obstacles", false)) {
        const json& list = Child(root, "Obstacles");
        // Too many obstacles set the failure on the root reader, which keeps the loop below from
        // reading its first entry.
        CheckListSize(r, "Obstacles", obstacles->size(), MaxObstacles);
        for (std::size_t i = 0; i < obstacles->size() && !r.Failed(); ++i) {
            BoxData box;
            ReadBox((*obstacles)[i], list[i], box);
            data.Obstacles.push_back(box);
        }
    }

    if (auto areas = r.ObjectList("Areas")) {
        const json& list = Child(root, "Areas");
        // An area's place in the file must match its place in this route. The size check comes
        // before the loop, so the index stays within the four entries: with five areas the loop
        // doesn't start.
        static constexpr game::AreaType route[] = {game::AreaType::Xray, game::AreaType::Counter,
            game::AreaType::Escalator, game::AreaType::Ticket};
        if (!r.Failed() && areas->size() != 4)
            r.Fail("Areas", "expected the four areas in passenger order: Xray, Counter, Escalator, Ticket");
        for (std::size_t i = 0; i < areas->size() && !r.Failed(); ++i) {
            AreaLayoutData area;
            DataReader& ar = (*areas)[i];
            ReadArea(ar, list[i], area);
            if (r.Failed()) break;
            // For i = 1 the area must be Counter and its NextArea Escalator. The last area, i = 3,
            // has no successor to compare, so its NextArea may name a type of any kind. The gates
            // are looked at only once type and order fit, and the first one without a plane is
            // reported.
            if (area.AreaType != route[i])
                ar.Fail("AreaType", std::string("expected ") + std::string(game::ToString(route[i])) +
                                        " here (areas go in passenger order)");
            else if (i + 1 < 4 && area.NextArea != route[i + 1])
                ar.Fail("NextArea", std::string("expected ") + std::string(game::ToString(route[i + 1])));
            else if (area.AreaType == game::AreaType::Ticket)
                for (std::size_t u = 0; u < area.Units.size(); ++u)
                    if (!area.Units[u].Plane) {
                        ar.Fail("Units[" + std::to_string(u) + "].Plane", "a boarding gate needs its plane");
                        break;
                    }
            data.Areas.push_back(std::move(area));
        }
    }

    return FinishParse(r, std::move(result));
}

// LoadDataFile gets ParseAirportData as its parser, so a file goes through the same checks as text
// handed over directly.
AirportDataResult LoadAirportData(const std::string& path) {
    return LoadDataFile<AirportDataResult>(path, ParseAirportData);
}

std::string AirportDataPath() { return DataDirectory() + "/airport.json"; }

} // namespace content
