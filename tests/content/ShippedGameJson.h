#pragma once
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameData.h"

namespace content {

// The game.json the game ships, parsed, for a test to change and parse again.
inline nlohmann::json ShippedGameJson() {
    std::ifstream in(GameDataPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

} // namespace content
