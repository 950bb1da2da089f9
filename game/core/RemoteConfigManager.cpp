/*
 * Copies four remote values into members at Initialize, with DefaultConfigKeys as the fallback,
 * and serves them through getters. The gate list arrives as text and is parsed and checked up
 * front, while the two numbers are stored as received and only corrected when read.
 * DebuggingManager reads the panel flag in its own Initialize, so this manager has to run before
 * it.
 */
#include "game/core/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Services.h"
#include "game/core/DefaultConfigKeys.h"
#include "game/core/RemoteConfigKeys.h"

namespace game {

void RemoteConfigManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    const engine::RemoteConfig& remote = engine::Services::GetRemoteConfig();

    mIsTweakerOn = remote.GetBool(RemoteConfigKeys::REMOTE_IS_TWEAKER_ON, DefaultConfigKeys::DEFAULT_IS_TWEAKER_ON);

    // The raw text stays in temp even if parsing rejects it, so RawGateList can differ from the
    // list in use.
    temp = remote.GetString(RemoteConfigKeys::GATE_HEALTH_MULTIPLIER_LIST, DefaultConfigKeys::GATE_HEALTH_MULTIPLIER_LIST);
    std::vector<float> gates;
    if (!ParseGateList(temp, gates)) {
        // The gates need a list of numbers: a broken remote value must not break the runner.
        engine::Log::Warning("RemoteConfigManager: remote value \"" +
                             std::string(RemoteConfigKeys::GATE_HEALTH_MULTIPLIER_LIST) + "\" is not a list of numbers (\"" +
                             temp + "\"); using \"" + DefaultConfigKeys::GATE_HEALTH_MULTIPLIER_LIST + "\"");
        // gates is still empty here, as a failed parse leaves it alone; the default "1,1" gives
        // two entries of 1.
        ParseGateList(DefaultConfigKeys::GATE_HEALTH_MULTIPLIER_LIST, gates);
    }
    mGateBaseMultiplierList = std::move(gates);

    mIdlePassengerSlowMultiplier = remote.GetFloat(
        RemoteConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER, DefaultConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER);
    mPassengerSpawnCooldown =
        remote.GetFloat(RemoteConfigKeys::PASSENGER_SPAWN_COOLDOWN, DefaultConfigKeys::PASSENGER_SPAWN_COOLDOWN);
}

engine::RemoteConfigSchema RemoteConfigManager::RemoteKeyTypes() {
    using engine::RemoteValueType;
    // Each type has to match the getter Initialize uses for that key; a newly read key needs an
    // entry here as well.
    return {
        {RemoteConfigKeys::REMOTE_IS_TWEAKER_ON, RemoteValueType::Bool},
        {RemoteConfigKeys::GATE_HEALTH_MULTIPLIER_LIST, RemoteValueType::String},
        {RemoteConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER, RemoteValueType::Number},
        {RemoteConfigKeys::PASSENGER_SPAWN_COOLDOWN, RemoteValueType::Number},
    };
}

float RemoteConfigManager::GetGateHealthMultiplier(int level) const {
    if (mGateBaseMultiplierList.empty()) return 1.0f;
    // Clamped as a level first, so that no level number overflows on its way to an index.
    const int count = static_cast<int>(mGateBaseMultiplierList.size());
    // With three entries, level 7 clamps to 3 and takes index 2; level 0 clamps to 1 and takes
    // index 0.
    const int index = std::clamp(level, 1, count) - 1;
    return mGateBaseMultiplierList[static_cast<std::size_t>(index)];
}

float RemoteConfigManager::GetIdlePassengerSlowMultiplier() const {
    // NaN compares false everywhere; fall back to the default rather than hand it out.
    if (!std::isfinite(mIdlePassengerSlowMultiplier)) return DefaultConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER;
    return std::max(mIdlePassengerSlowMultiplier, 1.0f);
}

float RemoteConfigManager::GetIdlePassengerSpawnCooldown() const {
    if (std::isnan(mPassengerSpawnCooldown)) return DefaultConfigKeys::PASSENGER_SPAWN_COOLDOWN;
    return std::max(mPassengerSpawnCooldown, 0.0f);
}

bool RemoteConfigManager::ParseGateList(std::string_view text, std::vector<float>& out) {
    // Filled locally and moved to out only at the end, so a bad later piece cannot leave half a
    // list behind.
    std::vector<float> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
        // Catches empty text, "1,,2" and a trailing comma: after "1," the last piece is empty.
        if (piece.empty()) return false;
        float value = 0.0f;
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, value);
        // The ptr check rejects leftover characters: "1.2x" yields 1.2 but parsing stops at the x,
        // short of end.
        if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return false;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out = std::move(values);
    return true;
}

} // namespace game
