#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// The designed runner levels and the templates they share, from content/data/levels/:
//   level_01.json, level_02.json, ...  one file per designed level, in play order
//   runner.json                        the ticket template and the steering input
//
// A level file:
//   {
//     "Player":     { "Position": [0, 0, 2], "Speed": 5, "SwipeSpeed": 1 },
//     "Track":      { "Length": 60, "Width": 4.4 },
//     "FinishLine": { "Z": 56 }
//   }
// Positions are world units along the track: x across (the runner keeps to -1.8..1.8),
// y up, z forward from the start of the track.

// The runner character of a level.
struct LevelPlayerData {
    glm::vec3 Position{0.0f};  // where it stands at the start
    float Speed = 5.0f;        // forward speed, units per second
    float SwipeSpeed = 1.0f;   // steering gain of its swipe controller
};

// The floor the level runs on, from z = 0 to z = Length, centred on x = 0.
struct LevelTrackData {
    float Length = 60.0f;
    float Width = 4.4f;
};

// A finish line across the track at `Z`.
struct LevelFinishLineData {
    float Z = 0.0f;
};

// --- track pieces: gate sets, towers, luggage stands, saws and money
//   "GateSets": [ { "Z": 14, "Gates": [ { "Name": "Fire Rate", "Type": "Rate", "Health": 4, "Value": 2, "X": -1 },
//                                       { "Name": "Range", "Type": "Range", "Health": 6, "Value": 3, "X": 1 } ] } ],
//   "Stands":   [ { "X": 2.9, "Z": 22, "Passengers": 4, "StackLimit": 5 } ],
//   "Towers":   [ { "X": 0, "Z": 60, "Value": 30 } ],
//   "Saws":     [ { "X": -1, "Z": 30, "RotateSpeed": 1 } ],
//   "Money":    [ { "X": 1, "Z": 18, "Value": 10 } ]
// Gates and towers stand on the track (x within -1.8..1.8), stands beside it (|x| from
// 2.2 to 4), everything between the runner's start and the track's end.

// One gate of a set: its caption, kind (Rate or Range), template health (0: open from
// the start), starting value and where it stands across the track.
struct LevelGateData {
    std::string Name;
    std::string Type = "Rate";
    int Health = 0;
    int Value = 0;
    float X = 0.0f;
};

// A set of gates across the track at `Z`, of which only one can be taken.
struct LevelGateSetData {
    float Z = 0.0f;
    std::vector<LevelGateData> Gates;
};

// A luggage stand beside the track with its queue of passengers (four to eight) and the
// capacity of each of its luggage stacks.
struct LevelStandData {
    float X = 2.9f;
    float Z = 0.0f;
    int Passengers = 4;
    int StackLimit = 5;
};

// A tower that swallows tickets until its value is used up; reaching it completes the level.
struct LevelTowerData {
    float X = 0.0f;
    float Z = 0.0f;
    int Value = 10;
};

// A saw on the track; its blade turns once every RotateSpeed seconds.
struct LevelSawData {
    float X = 0.0f;
    float Z = 0.0f;
    float RotateSpeed = 1.0f;
};

// A money collectable lying on the track.
struct LevelMoneyData {
    float X = 0.0f;
    float Z = 0.0f;
    float Value = 10.0f;
};

// --- belt, milestones and level end
//   "Belt":       { "FromZ": 10, "ToZ": 70, "Speed": 0.8 },
//   "Milestones": [ { "Z": 70 } ],
//   "LevelEnd":   { "Z": 90, "CostList": [5, 10, 15, 20] }
// The belt runs beside the track on both sides and carries the stands' luggage to the
// milestones ahead; each milestone is drawn from the milestone templates when the level
// is built; the level end's steps ask CostList[i] tickets of each stand of step i.

struct LevelBeltData {
    float FromZ = 0.0f;
    float ToZ = 0.0f;
    float Speed = 0.8f; // the belt's speed factor (5.5 units per second at 1)
};

struct LevelMilestoneData {
    float Z = 0.0f;
};

struct LevelEndData {
    float Z = 0.0f;
    std::vector<int> CostList;
};

struct LevelData {
    std::string File; // the file it came from, for messages
    std::optional<LevelBeltData> Belt;
    std::vector<LevelMilestoneData> Milestones;
    std::optional<LevelEndData> LevelEnd;
    LevelPlayerData Player;
    LevelTrackData Track;
    std::optional<LevelFinishLineData> FinishLine;
    std::vector<LevelGateSetData> GateSets;
    std::vector<LevelStandData> Stands;
    std::vector<LevelTowerData> Towers;
    std::vector<LevelSawData> Saws;
    std::vector<LevelMoneyData> Money;
};

// The pooled ticket's template data.
struct TicketData {
    float Speed = 16.0f;           // units per second
    float BaseRotateSpeed = 540.0f; // degrees per second
    bool CanActivateTrail = true;
    std::vector<glm::vec4> Colors; // colour of level i + 1 at entry i
};

// The pooled runner luggage's colours by level (entry i for level i + 1), body and label.
struct RunnerLuggageData {
    std::vector<glm::vec4> Colors;
    std::vector<glm::vec4> TextColors;
};

// Runner data shared by every level.
struct RunnerData {
    TicketData Ticket;
    RunnerLuggageData RunnerLuggage;
    float MinimumSwipeDistanceInViewportPoint = 0.2f; // the input manager's swipe threshold
};

struct LevelDataResult {
    bool Ok = false;
    std::string Error; // one line: file, field, what is wrong
    LevelData Data;
};

struct RunnerDataResult {
    bool Ok = false;
    std::string Error;
    RunnerData Data;
};

struct LevelSet {
    RunnerData Runner;
    std::vector<LevelData> Levels; // in play order
};

struct LevelSetResult {
    bool Ok = false;
    std::string Error;
    LevelSet Data;
};

// Reads and checks one level. Besides the JSON types: every field a loader needs is
// there and nothing unknown is; the track is 1 to 5000 units long and 1 to 50 wide; the
// character starts on the track (x within -1.8..1.8, z from 0 to before the track's end)
// with a speed above 0 and a swipe speed of 0 or more; the level can be completed (it
// has a finish line, ahead of the character and on the track).
//
// A level is also bounded, so that it always builds and plays quickly: a file of at most
// 1 MiB; at most 50 gate sets of 1 to 4 gates, 100 stands, 20 towers, 100 saws and 100
// money pieces, 300 pieces in all; stacks of 1 to 50 luggage; gate health 0 to 10000 and
// values -1000 to 1000; towers worth 1 to 100000 tickets; money worth 0 to 100000.
LevelDataResult ParseLevelData(std::string_view text, const std::string& file);
LevelDataResult LoadLevelData(const std::string& path);

// Reads and checks runner.json: ticket speed above 0, a spin of 0 or more, one to
// sixteen ticket colours written "#RRGGBB" (or a colour name), a swipe distance from 0
// to 1.
RunnerDataResult ParseRunnerData(std::string_view text, const std::string& file);
RunnerDataResult LoadRunnerData(const std::string& path);

// Reads runner.json and every level_NN.json of a folder. The levels are numbered from
// 01 without gaps (a missing number or a stray level file name is a fault, so a level
// never silently drops out of the play order), with two to four digits; one to a
// thousand levels.
LevelSetResult LoadLevelSet(const std::string& directory);

// content/data/levels (under DataDirectory()).
std::string LevelsDirectory();

} // namespace content
