#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/runner/MilestoneValues.h"

namespace content {

// The milestones and the level end, from content/data/milestones.json:
//   {
//     "MilestoneValues": [ { "FloorLimit": 0, "CeilLimit": 10, "ThrowRate": 1.0, "ThrowCount": 1,
//                            "LevelDesc": "Rookie", "TimerDesc": "1 bag" }, ... ],
//     "MilestoneTemplates": [ { "Name": "MilestoneSquare", "Width": 4, "Depth": 6, "Color": "#F3F4F6",
//                               "AreaCount": 6, "FreeAreas": 4, "Stacks": [ { "X": 3.0, "Z": -1 } ],
//                               "Targets": [ [ { "X": 0, "Z": 1 } ], ... one layout per throw count 1 to 4 ],
//                               "EntryZ": -2.8, "ExitZ": 2.8, "PlayerStartZ": -1.5, "AimZ": 1.2 } ],
//     "LevelEnd": { "StepLenght": 1.2, "StepCount": 10, "MultiplierInreaseAmount": 0.2,
//                   "StepColors": ["#3DDC97", "#FF5E7E"], "StandsPerStep": 2, "UpperLuggageLimit": 60 }
//   }
// Positions of a template are local to the milestone's centre: x across, z along the track.

struct SpotData {
    float X = 0.0f;
    float Z = 0.0f;
};

struct MilestoneTemplateData {
    std::string Name;
    float Width = 4.0f;          // platform size across the track
    float Depth = 6.0f;          // and along it
    std::string Color = "#F3F4F6";
    int AreaCount = 6;           // area blockers on the platform
    int FreeAreas = 4;           // of which these are free stacking areas (inactive blockers)
    std::vector<SpotData> Stacks; // the stacks that take luggage from the belt
    std::vector<std::vector<SpotData>> Targets; // entry n - 1: the n spots of a volley of n
    float EntryZ = -2.8f;        // the character's entry trigger
    float ExitZ = 2.8f;          // and exit trigger
    float PlayerStartZ = -1.5f;  // where the character glides to
    float AimZ = 1.2f;           // the aim point ahead of it
};

struct LevelEndTemplateData {
    float StepLenght = 1.2f;
    int StepCount = 10;
    float MultiplierInreaseAmount = 0.2f;
    glm::vec4 StepColorFrom{1.0f};
    glm::vec4 StepColorTo{1.0f};
    int StandsPerStep = 2;
    int UpperLuggageLimit = 60;
};

struct MilestoneSetData {
    std::vector<game::MilestoneValues> Bands;
    std::vector<MilestoneTemplateData> Templates;
    LevelEndTemplateData LevelEnd;
};

struct MilestoneDataResult {
    bool Ok = false;
    std::string Error; // one line: file, field, what is wrong
    MilestoneSetData Data;
};

// The most luggage one volley throws (one crosshair picture per count).
inline constexpr int MaxThrowCount = 4;

// Reads and checks the file. Besides the JSON types: at least two bands, in ascending
// order without overlaps, each with CeilLimit above FloorLimit, a throw count from 1 to 4
// and a throw rate of at least 0.3 s (the cycle's own steps); at least one template,
// names unique, the platform 1 to 20 units in each direction, free areas within the
// area count, at least one stack, one target layout per throw count with as many spots
// as that count, all spots on the platform, the entry trigger before the exit; a level
// end with a positive step length and step count.
MilestoneDataResult ParseMilestoneData(std::string_view text, const std::string& file);
MilestoneDataResult LoadMilestoneData(const std::string& path);
// milestones.json in the data directory.
std::string MilestoneDataPath();

} // namespace content
