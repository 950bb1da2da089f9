#pragma once
#include <string>
#include <vector>

namespace content {

// The level validator behind `skyport --check-levels [FILE...]`. Each file is read with
// the loader the game uses (so every fault the game would stop on is found), then the
// level is checked as a whole: a stand with no belt beside it, a belt that ends at no
// milestone, a milestone no belt feeds while stands wait for one, parts lying past the
// level end. The milestone templates' data is checked too. Each problem is one line that
// names the file and the field.
struct LevelCheckResult {
    int FilesChecked = 0;
    std::vector<std::string> Problems;
};

// The given files; with none, every designed level of the levels folder.
LevelCheckResult CheckLevels(const std::vector<std::string>& files);

} // namespace content
