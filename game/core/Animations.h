#pragma once

namespace game {

// Animator parameter names.
struct Animations {
    // Float parameter of the throwing hand; receives the runner's fire rate.
    static constexpr const char* FIRE_RATE = "FireRate";
};

} // namespace game
