/*
 * Reads level files and runner.json into plain structs and refuses data outside the limits set
 * here, with a message naming the file and field. The Parse functions work on text, and the Load
 * functions read a file and hand it to them. Inside a level, order matters: the track and the
 * player come first, because the track's length and the runner's start bound the other parts, and
 * milestones come before the level end that must lie behind them. LoadLevelSet reads the runner
 * data, settles the file names and numbering, and only then loads the levels in play order.
 */
#include "content/LevelData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "content/GameData.h"
#include "engine/render/Color.h"
#include "game/core/Enums.h"

namespace content {

namespace {

// Shared by the player's start and by CheckOnTrack. The messages in both places spell out 1.8, so
// they have to change together with this value.
constexpr float TrackHalfWidth = 1.8f; // where the steering keeps the runner
constexpr float MaxTrackLength = 5000.0f; // the longest designed track is 185
constexpr float MaxTrackWidth = 50.0f;
constexpr std::size_t MaxTicketColors = 16;
// A level file at every limit below, written out as the designed ones are, takes some
// 50 KB (the designed ones take 2 KB); a bigger file is refused before it is parsed.
constexpr std::uintmax_t MaxLevelFileBytes = 1024 * 1024;

// The designed levels are ten; the folder may hold up to a thousand.
constexpr std::size_t MaxLevels = 1000;
// Four digits are enough for level 1000, the highest number the limit above allows, and keep the
// number well inside an int for std::stoi.
constexpr std::size_t MaxLevelNumberDigits = 4;

// Used by LoadLevelData, which knows the size from the file system, and by ParseLevelData, which
// knows it from the text, so both refuse with the same words.
std::string TooBigError(const std::string& file, std::uintmax_t bytes) {
    return file + ": the file is " + std::to_string(bytes) + " bytes long; a level file is at most " +
           std::to_string(MaxLevelFileBytes) + " bytes (1 MiB)";
}

// A JSON list of three numbers, [x, y, z].
bool ReadVector(DataReader& r, const nlohmann::json& object, const char* name, glm::vec3& out, bool required) {
    // After an earlier failure nothing more is read and `out` keeps its value.
    if (r.Failed()) return false;
    auto it = object.find(name);
    // An absent optional field counts as success and leaves `out` at whatever default the caller
    // put there.
    if (it == object.end()) return required ? r.Fail(name, "missing required field") : true;
    // Whole numbers and fractions both count as numbers, so [0, 0, 5] is as good as [0.0, 0.0,
    // 5.0]. The whole list is checked before the first component is written, so a bad list never
    // leaves a half-changed vector.
    if (!it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); }))
        return r.Fail(name, "expected a list of three numbers [x, y, z]");
    for (int i = 0; i < 3; ++i) out[i] = (*it)[static_cast<std::size_t>(i)].template get<float>();
    return true;
}

// A JSON list of colours, each "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ReadColors(DataReader& r, const nlohmann::json& object, const char* name, std::vector<glm::vec4>& out) {
    if (r.Failed()) return false;
    auto it = object.find(name);
    if (it == object.end()) return r.Fail(name, "missing required field");
    if (!it->is_array()) return r.Fail(name, "expected a list of colours");
    // The file's colours replace any defaults in the list rather than adding to them. An empty
    // JSON list gets through here; callers that need at least one colour check for that
    // themselves.
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        glm::vec4 color(1.0f);
        // Carries the index so that the message points at the entry: a bad third colour is
        // reported as "Colors[2]".
        const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
        if (!entry.is_string() || !engine::Color::TryParse(entry.get<std::string>(), color))
            return r.Fail(field, "expected a colour such as \"#FFD84D\"");
        out.push_back(color);
    }
    return true;
}

// Takes the raw JSON object beside its reader because ReadVector looks the position up in the JSON
// itself. Both must stand for the same "Player" object.
void ReadPlayer(DataReader& r, const nlohmann::json& j, LevelPlayerData& player) {
    r.OnlyFields({"Position", "Speed", "SwipeSpeed"});
    ReadVector(r, j, "Position", player.Position, true);
    r.Float("Speed", player.Speed);
    r.Float("SwipeSpeed", player.SwipeSpeed, false);
    // The ranges below are tested only when all three fields were read; otherwise they would judge
    // defaults instead of the file's values. SwipeSpeed may be absent and then keeps the struct's
    // default.
    if (r.Failed()) return;
    if (player.Position.x < -TrackHalfWidth || player.Position.x > TrackHalfWidth)
        r.Fail("Position", "x must be within -1.8 and 1.8, where the runner can be steered");
    else if (!(player.Speed > 0.0f))
        r.Fail("Speed", "must be above 0, or the runner never reaches the end");
    else if (player.SwipeSpeed < 0.0f)
        r.Fail("SwipeSpeed", "must not be negative");
}

void ReadTrack(DataReader& r, LevelTrackData& track) {
    r.OnlyFields({"Length", "Width"});
    r.Float("Length", track.Length);
    r.Float("Width", track.Width, false);
    if (r.Failed()) return;
    // Written as a negated range, so a value that fails every comparison, such as NaN, is refused
    // too. Later checks use Length as the far limit for what lies on the track.
    if (!(track.Length >= 1.0f && track.Length <= MaxTrackLength))
        r.Fail("Length", "must be between 1 and " + std::to_string(static_cast<int>(MaxTrackLength)));
    else if (!(track.Width >= 1.0f && track.Width <= MaxTrackWidth))
        r.Fail("Width", "must be between 1 and " + std::to_string(static_cast<int>(MaxTrackWidth)));
}

// --- track pieces

constexpr float StandMinSide = 2.2f; // stands keep clear of the track
// Together with the minimum this leaves a band on each side of the track, from 2.2 to 4, clear of
// the 1.8 the runner can reach. The message in ReadStands repeats both numbers.
constexpr float StandMaxSide = 4.0f;
constexpr int MinStandPassengers = 4;
constexpr int MaxStandPassengers = 8;

// How much a level may hold. The largest designed level has 5 gate sets of 2 gates,
// 7 stands with stacks of up to 6 luggage, 2 towers, 7 saws and 3 money pieces, 27 pieces
// in all; each limit leaves a designer ten times that or more, and keeps building and
// running a level quick (every piece is a scene object with its own collider, and a few
// thousand stands already take seconds to build).
constexpr std::size_t MaxGateSets = 50;
constexpr std::size_t MaxGatesPerSet = 4;
constexpr std::size_t MaxStands = 100;
constexpr std::size_t MaxTowers = 20;
constexpr std::size_t MaxSaws = 100;
constexpr std::size_t MaxMoneyPieces = 100;
// This is tighter than the separate limits added up: 50 sets of 4 gates, 100 stands, 20 towers,
// 100 saws and 100 money pieces would make 520. A level can therefore respect each list's limit
// and still be refused for its total.
constexpr std::size_t MaxPieces = 300; // gates, stands, towers, saws and money together
constexpr int MaxStackLimit = 50;
constexpr int MaxGateHealth = 10000;
constexpr int MaxGateValue = 1000;
constexpr int MaxTowerValue = 100000;
constexpr float MaxMoneyValue = 100000.0f;

// Counts single gates, not gate sets, and sees just what has been stored in the level so far. The
// total therefore grows as ReadTrackPieces works through the lists.
std::size_t PieceCount(const LevelData& level) {
    std::size_t gates = 0;
    for (const LevelGateSetData& set : level.GateSets) gates += set.Gates.size();
    return gates + level.Stands.size() + level.Towers.size() + level.Saws.size() + level.Money.size();
}

// A list holds at most `most` entries. Checked before any entry is read, so an absurd
// list is refused at once.
bool CheckListSize(DataReader& r, const char* name, const char* what, std::size_t count, std::size_t most) {
    // A reader that has already failed gives false as well, so the calling function stops before
    // reading entries.
    if (r.Failed()) return false;
    if (count <= most) return true;
    return r.Fail(name, "at most " + std::to_string(most) + " " + what + " fit a level, found " + std::to_string(count));
}

// `added` more pieces keep the level within MaxPieces.
bool CheckPieceTotal(DataReader& r, const char* name, std::size_t added, const LevelData& level) {
    if (r.Failed()) return false;
    // The pieces of the current list are not stored yet, so they are added here. With 200 gates
    // and 90 stands stored, a list of 20 towers makes 310 and is refused under the name "Towers",
    // although 20 towers alone would be allowed.
    const std::size_t total = PieceCount(level) + added;
    if (total <= MaxPieces) return true;
    return r.Fail(name, "brings the level's pieces (gates, stands, towers, saws, money) to " + std::to_string(total) +
                            "; at most " + std::to_string(MaxPieces) + " fit a level");
}

// Z of a piece: ahead of the runner's start and on the track.
void CheckAlongTrack(DataReader& r, float z, const LevelData& level) {
    if (r.Failed()) return;
    // The start itself is excluded and the track's end included: with a start at 0 and a length of
    // 185, a piece at 0 is refused and one at 185 accepted. Needs Player and Track to have been
    // read already.
    if (!(z > level.Player.Position.z)) r.Fail("Z", "must lie ahead of the runner's start");
    else if (z > level.Track.Length) r.Fail("Z", "must lie on the track (at most Track.Length)");
}

// X of a piece that stands on the track, where the runner can reach it.
void CheckOnTrack(DataReader& r, float x) {
    if (!r.Failed() && (x < -TrackHalfWidth || x > TrackHalfWidth))
        r.Fail("X", "must be within -1.8 and 1.8, where the runner can reach it");
}

// A list of track pieces: within its own limit and within the level's.
bool CheckPieceList(DataReader& r, const char* name, const char* what, std::size_t count, std::size_t most,
    const LevelData& level) {
    // The list's own limit is tested first; when it is exceeded, the total is not looked at.
    return CheckListSize(r, name, what, count, most) && CheckPieceTotal(r, name, count, level);
}

void ReadGateSets(DataReader& r, LevelData& level) {
    // A level without this list simply has no gates; the other piece lists are optional in the
    // same way.
    if (!r.Has("GateSets")) return;
    auto sets = r.ObjectList("GateSets");
    // Only the number of sets is checked here. The pieces are the gates inside, so each set adds
    // its own gates to the level's total further down.
    if (!sets || !CheckListSize(r, "GateSets", "gate sets", sets->size(), MaxGateSets)) return;
    for (DataReader& set : *sets) {
        LevelGateSetData data;
        set.OnlyFields({"Z", "Gates"});
        set.Float("Z", data.Z);
        CheckAlongTrack(set, data.Z, level);
        if (auto gates = set.ObjectList("Gates")) {
            if (gates->empty()) set.Fail("Gates", "a gate set needs at least one gate");
            else if (gates->size() > MaxGatesPerSet)
                set.Fail("Gates", "at most " + std::to_string(MaxGatesPerSet) + " gates fit across the track, found " +
                                      std::to_string(gates->size()));
            else
                CheckPieceTotal(set, "Gates", gates->size(), level);
            for (DataReader& gate : *gates) {
                LevelGateData g;
                gate.OnlyFields({"Name", "Type", "Health", "Value", "X"});
                gate.String("Name", g.Name);
                // The type is read as an enumeration member and stored as text again: Range
                // becomes "Range" and any other member "Rate".
                game::GateType type = game::GateType::Rate;
                gate.Enum("Type", type);
                g.Type = type == game::GateType::Range ? "Range" : "Rate";
                gate.Int("Health", g.Health);
                gate.Int("Value", g.Value);
                gate.Float("X", g.X);
                // Both ends of each range are allowed. Value may be negative, down to -1000, while
                // Health may not.
                if (!gate.Failed() && (g.Health < 0 || g.Health > MaxGateHealth))
                    gate.Fail("Health", "must be from 0 (open from the start) to " + std::to_string(MaxGateHealth));
                else if (!gate.Failed() && (g.Value < -MaxGateValue || g.Value > MaxGateValue))
                    gate.Fail("Value", "must be from -" + std::to_string(MaxGateValue) + " to " + std::to_string(MaxGateValue));
                CheckOnTrack(gate, g.X);
                data.Gates.push_back(std::move(g));
            }
        }
        // Storing the set makes its gates count in PieceCount, which leaves less room for the
        // lists read after it.
        level.GateSets.push_back(std::move(data));
    }
}

void ReadStands(DataReader& r, LevelData& level) {
    if (!r.Has("Stands")) return;
    auto stands = r.ObjectList("Stands");
    if (!stands || !CheckPieceList(r, "Stands", "luggage stands", stands->size(), MaxStands, level)) return;
    for (DataReader& stand : *stands) {
        LevelStandData data;
        stand.OnlyFields({"X", "Z", "Passengers", "StackLimit"});
        stand.Float("X", data.X);
        stand.Float("Z", data.Z);
        // Passengers and StackLimit may be left out; the struct's defaults then go through the
        // same range checks as values from the file.
        stand.Int("Passengers", data.Passengers, false);
        stand.Int("StackLimit", data.StackLimit, false);
        CheckAlongTrack(stand, data.Z, level);
        if (!stand.Failed()) {
            // The absolute value lets a stand be on either side: -3 and 3 pass, 2 is too near the
            // track and -4.5 too far out.
            if (std::abs(data.X) < StandMinSide || std::abs(data.X) > StandMaxSide)
                stand.Fail("X", "a stand stands beside the track: |x| from 2.2 to 4");
            else if (data.Passengers < MinStandPassengers || data.Passengers > MaxStandPassengers)
                stand.Fail("Passengers", "must be from 4 to 8 (the queue rotates four of them)");
            else if (data.StackLimit < 1 || data.StackLimit > MaxStackLimit)
                stand.Fail("StackLimit", "must be from 1 to " + std::to_string(MaxStackLimit) + " luggage");
        }
        level.Stands.push_back(data);
    }
}

void ReadTowers(DataReader& r, LevelData& level) {
    if (!r.Has("Towers")) return;
    auto towers = r.ObjectList("Towers");
    if (!towers || !CheckPieceList(r, "Towers", "towers", towers->size(), MaxTowers, level)) return;
    for (DataReader& tower : *towers) {
        LevelTowerData data;
        tower.OnlyFields({"X", "Z", "Value"});
        tower.Float("X", data.X);
        tower.Float("Z", data.Z);
        tower.Int("Value", data.Value);
        CheckAlongTrack(tower, data.Z, level);
        CheckOnTrack(tower, data.X);
        // A tower must be worth at least one ticket, whereas a money piece may have the value 0.
        if (!tower.Failed() && (data.Value < 1 || data.Value > MaxTowerValue))
            tower.Fail("Value", "must be from 1 to " + std::to_string(MaxTowerValue) + " tickets");
        level.Towers.push_back(data);
    }
}

void ReadSaws(DataReader& r, LevelData& level) {
    if (!r.Has("Saws")) return;
    auto saws = r.ObjectList("Saws");
    if (!saws || !CheckPieceList(r, "Saws", "saws", saws->size(), MaxSaws, level)) return;
    for (DataReader& saw : *saws) {
        LevelSawData data;
        saw.OnlyFields({"X", "Z", "RotateSpeed"});
        saw.Float("X", data.X);
        saw.Float("Z", data.Z);
        saw.Float("RotateSpeed", data.RotateSpeed);
        CheckAlongTrack(saw, data.Z, level);
        CheckOnTrack(saw, data.X);
        // The value is the time of one turn, so a larger number means a slower saw: 2 takes twice
        // as long as 1.
        if (!saw.Failed() && !(data.RotateSpeed > 0.0f)) saw.Fail("RotateSpeed", "must be above 0 (seconds per turn)");
        level.Saws.push_back(data);
    }
}

void ReadMoney(DataReader& r, LevelData& level) {
    if (!r.Has("Money")) return;
    auto money = r.ObjectList("Money");
    if (!money || !CheckPieceList(r, "Money", "money pieces", money->size(), MaxMoneyPieces, level)) return;
    for (DataReader& item : *money) {
        LevelMoneyData data;
        item.OnlyFields({"X", "Z", "Value"});
        item.Float("X", data.X);
        item.Float("Z", data.Z);
        item.Float("Value", data.Value);
        CheckAlongTrack(item, data.Z, level);
        CheckOnTrack(item, data.X);
        if (!item.Failed() && (data.Value < 0.0f || data.Value > MaxMoneyValue))
            item.Fail("Value", "must be from 0 to " + std::to_string(static_cast<int>(MaxMoneyValue)));
        level.Money.push_back(data);
    }
}

// --- belt, milestones and level end

constexpr float MilestoneHalfDepth = 3.0f; // a milestone platform reaches this far each way
// With a track of 185, the level end can start at 172 at the latest, since 172 + 13 = 185. The
// message in ReadLevelEnd repeats the 13.
constexpr float LevelEndReach = 13.0f;     // the steps and the finish piece behind them
constexpr std::size_t MaxMilestones = 10;
constexpr std::size_t MaxLevelEndSteps = 50;
constexpr int MaxStepCost = 100000;
constexpr float MaxBeltSpeed = 10.0f;

void ReadBelt(DataReader& r, LevelData& level) {
    if (!r.Has("Belt")) return;
    auto belt = r.Object("Belt");
    if (!belt) return;
    LevelBeltData data;
    belt->OnlyFields({"FromZ", "ToZ", "Speed"});
    belt->Float("FromZ", data.FromZ);
    belt->Float("ToZ", data.ToZ);
    belt->Float("Speed", data.Speed, false);
    // Stops before the range checks when a field could not be read, so that no belt is stored in
    // that case.
    if (belt->Failed()) return;
    // The belt's start is held against 0, not against the runner's start, so a belt may begin
    // beside or behind the runner.
    if (data.FromZ < 0.0f)
        belt->Fail("FromZ", "must not be negative");
    else if (!(data.ToZ > data.FromZ))
        belt->Fail("ToZ", "must lie ahead of FromZ");
    else if (data.ToZ > level.Track.Length)
        belt->Fail("ToZ", "must lie on the track (at most Track.Length)");
    else if (!(data.Speed > 0.0f && data.Speed <= MaxBeltSpeed))
        belt->Fail("Speed", "must be above 0 and at most 10");
    level.Belt = data;
}

void ReadMilestones(DataReader& r, LevelData& level) {
    if (!r.Has("Milestones")) return;
    auto milestones = r.ObjectList("Milestones");
    if (!milestones) return;
    // Milestones have this limit alone; PieceCount does not include them, so they take nothing
    // from the level's 300 pieces.
    if (milestones->size() > MaxMilestones) {
        r.Fail("Milestones", "at most 10 milestones fit a level");
        return;
    }
    for (DataReader& m : *milestones) {
        LevelMilestoneData data;
        m.OnlyFields({"Z"});
        m.Float("Z", data.Z);
        if (m.Failed()) return;
        // The whole platform has to fit, not just its centre. With a start at 0 and a track of
        // 185, Z must be above 3 and at most 182. The spacing rule, 2 * 3 + 2 = 8, leaves 2 units
        // between neighbouring platforms: after one at 50 the next may lie at 58. A milestone
        // listed out of order gives a negative distance and is refused too, so the list is
        // ascending.
        if (!(data.Z - MilestoneHalfDepth > level.Player.Position.z))
            m.Fail("Z", "the milestone's platform must lie ahead of the runner's start");
        else if (data.Z + MilestoneHalfDepth > level.Track.Length)
            m.Fail("Z", "the milestone's platform must lie on the track (3 units before Track.Length)");
        else if (!level.Milestones.empty() && data.Z - level.Milestones.back().Z < 2.0f * MilestoneHalfDepth + 2.0f)
            m.Fail("Z", "must lie at least 8 units ahead of the milestone before it");
        level.Milestones.push_back(data);
    }
}

void ReadLevelEnd(DataReader& r, LevelData& level) {
    if (!r.Has("LevelEnd")) return;
    auto end = r.Object("LevelEnd");
    if (!end) return;
    LevelEndData data;
    end->OnlyFields({"Z", "CostList"});
    end->Float("Z", data.Z);
    end->IntList("CostList", data.CostList);
    if (end->Failed()) return;
    // The last entry of Milestones can stand for the farthest one because ReadMilestones enforces
    // ascending order. For a last milestone at 100 the level end must lie at 103 or beyond, behind
    // the platform's far edge.
    if (!(data.Z > level.Player.Position.z))
        end->Fail("Z", "must lie ahead of the runner's start");
    else if (data.Z + LevelEndReach > level.Track.Length)
        end->Fail("Z", "the steps and the finish piece need 13 units of track after Z");
    else if (data.CostList.empty() || data.CostList.size() > MaxLevelEndSteps)
        end->Fail("CostList", "needs 1 to 50 steps");
    else if (std::any_of(data.CostList.begin(), data.CostList.end(), [](int c) { return c < 1 || c > MaxStepCost; }))
        end->Fail("CostList", "every cost must be from 1 to 100000 tickets");
    else if (!level.Milestones.empty() && data.Z < level.Milestones.back().Z + MilestoneHalfDepth)
        end->Fail("Z", "must lie after the last milestone");
    level.LevelEnd = data;
}

// The order decides which list is blamed when the total is too high: the one that crosses the
// limit, not necessarily the longest.
void ReadTrackPieces(DataReader& r, LevelData& level) {
    ReadGateSets(r, level);
    ReadStands(r, level);
    ReadTowers(r, level);
    ReadSaws(r, level);
    ReadMoney(r, level);
}

} // namespace

LevelDataResult ParseLevelData(std::string_view text, const std::string& file) {
    LevelDataResult result;
    // Repeated here because the text may come from a caller that never went through LoadLevelData.
    // It has to stand before the parse, which would otherwise build the whole JSON tree first.
    if (text.size() > MaxLevelFileBytes) {
        result.Error = TooBigError(file, text.size());
        return result;
    }
    nlohmann::json root;
    if (!ParseDataRoot(text, file, root, result.Error)) return result;

    DataReader r(root, file);
    LevelData& level = result.Data;
    level.File = file;
    r.OnlyFields({"Player", "Track", "FinishLine", "GateSets", "Stands", "Towers", "Saws", "Money", "Belt", "Milestones",
        "LevelEnd"});
    // Track and Player are read before the rest whatever their order in the file, since the checks
    // on the other parts compare with Track.Length and the runner's start.
    if (auto track = r.Object("Track")) ReadTrack(*track, level.Track);
    // Indexing the root is fine at this point: the reader has just found "Player", so the lookup
    // does not add a new entry.
    if (auto player = r.Object("Player")) ReadPlayer(*player, root["Player"], level.Player);
    if (r.Has("FinishLine")) {
        if (auto finish = r.Object("FinishLine")) {
            finish->OnlyFields({"Z"});
            LevelFinishLineData line;
            // The position is compared only if it was read. A finish line at the runner's start is
            // refused, one exactly at the track's end accepted.
            if (finish->Float("Z", line.Z)) {
                if (!(line.Z > level.Player.Position.z))
                    finish->Fail("Z", "must lie ahead of the runner's start");
                else if (line.Z > level.Track.Length)
                    finish->Fail("Z", "must lie on the track (at most Track.Length)");
            }
            level.FinishLine = line;
        }
    }
    // Each stage runs only if the reader has not failed, because it relies on values the stages
    // before it have checked.
    if (!r.Failed()) ReadTrackPieces(r, level);
    if (!r.Failed()) ReadBelt(r, level);
    if (!r.Failed()) ReadMilestones(r, level);
    if (!r.Failed()) ReadLevelEnd(r, level);
    if (!r.Failed()) {
        // The start may be 0 but not the track's end, where no room to run would be left. The
        // second rule accepts either way of ending a level, or both.
        if (level.Player.Position.z < 0.0f || level.Player.Position.z >= level.Track.Length)
            r.Fail("Player.Position", "z must lie on the track, from 0 to before Track.Length");
        else if (!level.FinishLine && !level.LevelEnd)
            r.Fail("", "the level has no FinishLine nor LevelEnd, so the runner could never complete it");
    }

    // `level` refers into `result`, so it must not be used once the result has been moved away
    // here.
    return FinishParse(r, std::move(result));
}

LevelDataResult LoadLevelData(const std::string& path) {
    // Not even read when it is too big.
    std::error_code ec;
    // When the size cannot be found, for example because the file does not exist, `ec` is set and
    // the path goes on to LoadDataFile, so this test speaks up about size alone.
    if (const std::uintmax_t bytes = std::filesystem::file_size(path, ec); !ec && bytes > MaxLevelFileBytes) {
        LevelDataResult result;
        result.Error = TooBigError(path, bytes);
        return result;
    }
    return LoadDataFile<LevelDataResult>(path, ParseLevelData);
}

RunnerDataResult ParseRunnerData(std::string_view text, const std::string& file) {
    RunnerDataResult result;
    nlohmann::json root;
    if (!ParseDataRoot(text, file, root, result.Error)) return result;

    DataReader r(root, file);
    RunnerData& data = result.Data;
    r.OnlyFields({"Ticket", "InputManager", "RunnerLuggage"});
    if (auto ticket = r.Object("Ticket")) {
        ticket->OnlyFields({"Speed", "BaseRotateSpeed", "CanActivateTrail", "Colors"});
        ticket->Float("Speed", data.Ticket.Speed);
        ticket->Float("BaseRotateSpeed", data.Ticket.BaseRotateSpeed);
        ticket->Bool("CanActivateTrail", data.Ticket.CanActivateTrail);
        ReadColors(*ticket, root["Ticket"], "Colors", data.Ticket.Colors);
        // Read errors come first; the ranges are tested only for a ticket whose fields were all
        // read.
        if (!ticket->Failed()) {
            if (!(data.Ticket.Speed > 0.0f))
                ticket->Fail("Speed", "must be above 0, or a thrown ticket never arrives");
            else if (data.Ticket.BaseRotateSpeed < 0.0f)
                ticket->Fail("BaseRotateSpeed", "must not be negative");
            else if (data.Ticket.Colors.empty() || data.Ticket.Colors.size() > MaxTicketColors)
                ticket->Fail("Colors", "must hold 1 to " + std::to_string(MaxTicketColors) + " colours");
        }
    }
    // This section is optional, and without it the luggage keeps the colours its struct starts
    // with.
    if (r.Has("RunnerLuggage"))
        if (auto luggage = r.Object("RunnerLuggage")) {
            luggage->OnlyFields({"Colors", "TextColors"});
            ReadColors(*luggage, root["RunnerLuggage"], "Colors", data.RunnerLuggage.Colors);
            ReadColors(*luggage, root["RunnerLuggage"], "TextColors", data.RunnerLuggage.TextColors);
            // More label colours than body colours are accepted, fewer are not: 3 bodies with 2
            // labels fail, 3 with 4 pass.
            if (!luggage->Failed() && data.RunnerLuggage.Colors.empty())
                luggage->Fail("Colors", "must hold at least one colour");
            else if (!luggage->Failed() && data.RunnerLuggage.TextColors.size() < data.RunnerLuggage.Colors.size())
                luggage->Fail("TextColors", "needs a label colour for every body colour");
        }
    if (auto input = r.Object("InputManager")) {
        input->OnlyFields({"MinimumSwipeDistanceInViewportPoint"});
        float& distance = data.MinimumSwipeDistanceInViewportPoint;
        // The distance is a share of the screen, so 0.1 means a tenth of it; 0 and 1 themselves
        // are allowed.
        if (input->Float("MinimumSwipeDistanceInViewportPoint", distance) && !(distance >= 0.0f && distance <= 1.0f))
            input->Fail("MinimumSwipeDistanceInViewportPoint", "must be between 0 and 1 (the screen's size)");
    }

    return FinishParse(r, std::move(result));
}

RunnerDataResult LoadRunnerData(const std::string& path) {
    return LoadDataFile<RunnerDataResult>(path, ParseRunnerData);
}

LevelSetResult LoadLevelSet(const std::string& directory) {
    namespace fs = std::filesystem;
    LevelSetResult result;

    // Read before the folder is listed, so a fault in runner.json is reported ahead of any fault
    // in the levels.
    RunnerDataResult runner = LoadRunnerData((fs::path(directory) / "runner.json").string());
    if (!runner.Ok) {
        result.Error = runner.Error;
        return result;
    }

    // level_NN.json by number; anything else that starts with "level_" is a misnamed level.
    std::map<int, std::string> files;
    std::error_code ec;
    // Opening and advancing both report through `ec` instead of throwing. An error ends the loop
    // and is picked up right after it, so a partly listed folder is not taken for a complete one.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("level_", 0) != 0) continue;
        // The 11 is the six characters of "level_" plus the five of ".json". "level_07.json" has
        // 13, so two characters from position 6 give "07". The length test also keeps the unsigned
        // subtraction from wrapping around for short names.
        const std::string digits = name.size() > 11 ? name.substr(6, name.size() - 11) : std::string();
        const bool wellNamed = name.size() > 11 && name.compare(name.size() - 5, 5, ".json") == 0 &&
                               digits.size() >= 2 && digits.size() <= MaxLevelNumberDigits &&
                               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!wellNamed) {
            result.Error = it->path().string() + ": a level file is named level_NN.json (two to four digits)";
            return result;
        }
        // Cannot throw, since the name test left two to four plain digits. Leading zeros do not
        // make it octal: "08" is 8.
        const int number = std::stoi(digits);
        // Different names can mean the same number: level_10.json and level_010.json are both
        // level 10. The emplace keeps the first and reports the second.
        if (!files.emplace(number, it->path().string()).second) {
            result.Error = it->path().string() + ": level " + std::to_string(number) + " has two files";
            return result;
        }
    }
    if (ec) {
        result.Error = directory + ": cannot list the level files (" + ec.message() + ")";
        return result;
    }
    if (files.empty()) {
        result.Error = directory + ": no level files (level_01.json, level_02.json, ...)";
        return result;
    }
    if (files.size() > MaxLevels) {
        result.Error = directory + ": " + std::to_string(files.size()) + " level files; the game plays at most " +
                       std::to_string(MaxLevels);
        return result;
    }
    // The map walks its numbers upwards, so the first mismatch is the first gap. With files 01, 02
    // and 04, the third step expects 3, finds 4 and reports level 3 as missing, naming the file of
    // level 4.
    int expected = 1;
    for (const auto& [number, path] : files) {
        if (number != expected) {
            result.Error = path + ": levels are numbered from 01 without gaps, but level " + std::to_string(expected) +
                           " is missing";
            return result;
        }
        ++expected;
    }

    result.Data.Runner = runner.Data;
    for (const auto& [number, path] : files) {
        LevelDataResult level = LoadLevelData(path);
        if (!level.Ok) {
            result.Error = level.Error;
            // Drops the runner data and the levels loaded before the bad one, so the caller never
            // receives a partial set.
            result.Data = LevelSet{};
            return result;
        }
        // Levels are added in ascending number without gaps, so index i holds level i + 1, the
        // same numbering LevelTemplateName uses.
        result.Data.Levels.push_back(std::move(level.Data));
    }
    // Set only after the last level has loaded; each earlier return fills in Error instead.
    result.Ok = true;
    return result;
}

std::string LevelsDirectory() { return (std::filesystem::path(DataDirectory()) / "levels").string(); }

} // namespace content
