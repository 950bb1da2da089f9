#pragma once

namespace game {

// The value of each remote configuration key when the service has none.
struct DefaultConfigKeys {
    static constexpr bool DEFAULT_IS_TWEAKER_ON = false;
    static constexpr const char* GATE_HEALTH_MULTIPLIER_LIST = "1,1";
    static constexpr float IDLE_PASSENGER_SLOW_MULTIPLIER = 5.0f;
    static constexpr float PASSENGER_SPAWN_COOLDOWN = 4.0f;
};

} // namespace game
