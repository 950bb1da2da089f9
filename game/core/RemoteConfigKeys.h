#pragma once

namespace game {

// Key names asked of the remote configuration service. Defaults: DefaultConfigKeys.
struct RemoteConfigKeys {
    static constexpr const char* REMOTE_IS_TWEAKER_ON = "IsTweakerOn";
    static constexpr const char* GATE_HEALTH_MULTIPLIER_LIST = "GateHealthMultiplierList";
    static constexpr const char* IDLE_PASSENGER_SLOW_MULTIPLIER = "IdlePassengerSlowMultiplier";
    static constexpr const char* PASSENGER_SPAWN_COOLDOWN = "PassengerSpawnCooldown";
};

} // namespace game
