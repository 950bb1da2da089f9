#pragma once

namespace game {

// Animator triggers set when the runner and its throwing hand change state.
struct StateMachines {
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* RUN = "Run";
    static constexpr const char* DIE = "Die";
    static constexpr const char* WIN = "Win";
    static constexpr const char* FAIL = "Fail";
};

} // namespace game
