#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
} // namespace engine

namespace game {

// One value band of the milestones' tier table. The level manager holds the table in
// ascending order; entry k (1-based) is tier k, except the last entry, which only
// supplies the floor that ends the highest tier.
struct MilestoneValues {
    int FloorLimit = 0;             // lowest total value of the band (inclusive)
    int CeilLimit = 0;              // upper end of the band (exclusive)
    float ThrowRate = 1.0f;         // seconds: base length of one throw cycle of the hands
    int ThrowCount = 1;             // luggage thrown per volley; at least 1
    std::string LevelDesc;          // the tier's description on the board
    std::shared_ptr<engine::Texture> ThrowCountImage; // the throw-count icon (may be null)
    std::string TimerDesc;          // the text of the timer label
};

} // namespace game
