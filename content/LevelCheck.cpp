/*
 * Looks for faults in level files and collects them as lines of text instead of stopping at the
 * first bad file. CheckLevels picks the files, loads each one with LoadLevelData, and passes those
 * that load to CheckWhole, which compares parts of one level with each other. With no files given
 * it takes the designed levels from the levels folder and checks the milestone data as well.
 */
#include "content/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "content/LevelData.h"
#include "content/MilestoneData.h"

namespace content {

namespace {

constexpr float MilestoneReach = 4.0f; // a belt ends at a milestone when it ends this close to it

std::string Indexed(const char* list, std::size_t i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}

void CheckWhole(const LevelData& level, std::vector<std::string>& problems) {
    const std::string& file = level.File;
    for (std::size_t i = 0; i < level.Stands.size(); ++i) {
        const LevelStandData& s = level.Stands[i];
        // Both ends of the belt count as beside it: with a belt from 10 to 60, stands at 10 and 60
        // pass and one at 61 is reported. Without a belt every stand is reported.
        if (!level.Belt || s.Z < level.Belt->FromZ || s.Z > level.Belt->ToZ)
            problems.push_back(file + ": " + Indexed("Stands", i, "Z") + ": the stand stands beside no belt");
    }
    if (level.Belt) {
        const float end = level.Belt->ToZ;
        // The distance is taken to the milestone's Z in either direction. For a belt ending at 60,
        // a milestone at 57 or 64 feeds it, one at 65 does not.
        const bool fed = std::any_of(level.Milestones.begin(), level.Milestones.end(),
            [end](const LevelMilestoneData& m) { return std::abs(m.Z - end) <= MilestoneReach; });
        if (!fed) problems.push_back(file + ": Belt.ToZ: the belt ends at no milestone (within 4 units)");
    }
    if (level.LevelEnd) {
        const float z = level.LevelEnd->Z;
        for (std::size_t i = 0; i < level.GateSets.size(); ++i)
            if (level.GateSets[i].Z >= z) problems.push_back(file + ": " + Indexed("GateSets", i, "Z") + ": lies past the level end");
        for (std::size_t i = 0; i < level.Stands.size(); ++i)
            if (level.Stands[i].Z >= z) problems.push_back(file + ": " + Indexed("Stands", i, "Z") + ": lies past the level end");
        if (level.FinishLine && level.FinishLine->Z < z)
            problems.push_back(file + ": FinishLine.Z: ends the level before its level end");
    }
}

std::vector<std::string> DesignedLevels() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // If the folder cannot be opened, the error code keeps the iterator from throwing and the loop
    // runs zero times; CheckLevels then reports the empty list.
    std::error_code ec;
    const std::regex name(R"(level_\d{2,4}\.json)"); // as the game names them
    for (const auto& entry : fs::directory_iterator(LevelsDirectory(), ec))
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), name))
            files.push_back(entry.path().string());
    // Directory order is unspecified, so sorting keeps the report's order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

LevelCheckResult CheckLevels(const std::vector<std::string>& files) {
    LevelCheckResult result;
    const std::vector<std::string> list = files.empty() ? DesignedLevels() : files;
    if (files.empty()) {
        if (list.empty()) result.Problems.push_back(LevelsDirectory() + ": no designed level (level_01.json, ...)");
        const MilestoneDataResult milestones = LoadMilestoneData(MilestoneDataPath());
        if (!milestones.Ok) result.Problems.push_back(milestones.Error);
    }
    for (const std::string& file : list) {
        ++result.FilesChecked;
        const LevelDataResult level = LoadLevelData(file);
        if (!level.Ok) {
            result.Problems.push_back(level.Error.empty() ? file + ": cannot be read" : level.Error);
            // A level that failed to load may be half filled, so the whole-level checks would
            // report misleading follow-up problems.
            continue;
        }
        CheckWhole(level.Data, result.Problems);
    }
    return result;
}

} // namespace content
