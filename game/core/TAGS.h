#pragma once

namespace game {

// Tags given to scene objects and compared on trigger contact.
struct TAGS {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* INTERACTABLE = "Interactable";
    static constexpr const char* MILESTONE = "Milestone";
    static constexpr const char* BOX = "Box";
    static constexpr const char* RUNNER_LUGGAGE = "RunnerLuggage";
    static constexpr const char* LEVEL_END = "LevelEnd";
    static constexpr const char* BORDER = "Border";
};

} // namespace game
