// The remote values as the game reads them at start-up. The input is up to five lines:
// the values of IsTweakerOn, GateHealthMultiplierList, IdlePassengerSlowMultiplier and
// PassengerSpawnCooldown as the service would send them (a missing line: the service has
// no value for the key), then a level number. Whatever the service sends, the game gets
// usable values: the switch as sent when it reads as one (else off), the gate list as
// sent when it is a list of finite numbers (else the default list), never empty, a finite
// multiplier for every level, a slow-down of 1 or more and a cooldown of 0 or more.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Services.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigKeys.h"
#include "game/core/RemoteConfigManager.h"

namespace {

struct Hub {
    engine::Scene Scene{"fuzz"};
    game::GameManager& Manager = Scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    game::RemoteConfigManager& Remote =
        Scene.CreateGameObject("RemoteConfigManager").AddComponent<game::RemoteConfigManager>();
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < 5) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    TheHub();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    static const char* const keys[] = {game::RemoteConfigKeys::REMOTE_IS_TWEAKER_ON,
        game::RemoteConfigKeys::GATE_HEALTH_MULTIPLIER_LIST, game::RemoteConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER,
        game::RemoteConfigKeys::PASSENGER_SPAWN_COOLDOWN};
    engine::MemoryRemoteConfig service;
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i) service.Set(keys[i], lines[i]);
    int askedLevel = 1;
    if (lines.size() > 4) std::from_chars(lines[4].data(), lines[4].data() + lines[4].size(), askedLevel);

    engine::Services::InstallRemoteConfig(&service);
    Hub& hub = TheHub();
    hub.Remote.Initialize(hub.Manager);
    engine::Services::InstallRemoteConfig(nullptr);
    const game::RemoteConfigManager& remote = hub.Remote;

    if (lines.size() > 0) {
        const std::string& sent = lines[0];
        const bool on = sent == "true" || sent == "1";
        fuzz::Check(remote.IsTweakerOn() == on, "the switch is on only when the service sends it on");
    }

    const std::vector<float>& gates = remote.GateBaseMultiplierList();
    fuzz::Check(!gates.empty(), "the gate list is never empty");
    for (float g : gates) fuzz::Check(std::isfinite(g), "every gate multiplier is finite");
    if (lines.size() > 1) {
        fuzz::Check(remote.RawGateList() == lines[1], "the gate list as received is kept");
        std::vector<float> sent;
        if (game::RemoteConfigManager::ParseGateList(lines[1], sent))
            fuzz::Check(gates == sent, "a gate list that reads is used as sent");
        else
            fuzz::Check(gates == std::vector<float>{1.0f, 1.0f}, "a gate list that does not read gives the default");
    }
    const int last = static_cast<int>(gates.size());
    for (int level : {askedLevel, 1, 2, last, last + 1, 0, -1, std::numeric_limits<int>::max(),
             std::numeric_limits<int>::min()}) {
        const float m = remote.GetGateHealthMultiplier(level);
        fuzz::Check(std::isfinite(m), "every level gets a finite gate multiplier");
        const float expected = level <= 1 ? gates.front() : level >= last ? gates.back() : gates[level - 1];
        fuzz::Check(m == expected, "a level gets its entry, the first or the last");
    }

    const float slow = remote.GetIdlePassengerSlowMultiplier();
    fuzz::Check(std::isfinite(slow) && slow >= 1.0f, "the airport's slow-down is finite and 1 or more");
    const float cooldown = remote.GetIdlePassengerSpawnCooldown();
    fuzz::Check(std::isfinite(cooldown) && cooldown >= 0.0f, "the spawn cooldown is finite and 0 or more");
    return 0;
}
