#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RemoteConfigSchema.h"
#include "game/core/CustomBehaviour.h"

namespace game {

// The balancing values that the publisher can change without a new build. Read once from
// the platform's remote configuration at the very start of start-up (first manager), kept
// and handed out; a change on the service side takes effect at the next launch.
class RemoteConfigManager : public CustomBehaviour {
public:
    // Stores the hub, then reads the four values: the debug-panel switch, the gate health
    // multipliers, the runner-mode slow-down of the airport and the extra passengers'
    // spawn interval.
    void Initialize(game::GameManager& gameManager) override;

    bool IsTweakerOn() const { return mIsTweakerOn; }
    // The multiplier of a runner level (counted from 1): the list entry level − 1, the
    // last entry for every level beyond the list, the first for levels below 1.
    float GetGateHealthMultiplier(int level) const;
    // How much slower the airport runs while the player is in runner mode; never below 1.
    float GetIdlePassengerSlowMultiplier() const;
    // Real seconds between extra passengers once the runner's passengers are used up;
    // never below 0.
    float GetIdlePassengerSpawnCooldown() const;

    const std::vector<float>& GateBaseMultiplierList() const { return mGateBaseMultiplierList; }
    // The gate list as received.
    const std::string& RawGateList() const { return temp; }

    // Reads "1,1.2,1.5" (point as the decimal separator, spaces around pieces allowed)
    // into `out`. False, with `out` untouched, when the text is empty or a piece is not a
    // finite number.
    static bool ParseGateList(std::string_view text, std::vector<float>& out);

    // The four keys with the type each is read as, for the remote configuration backend
    // to refuse a document that gives one of them a value of another type.
    static engine::RemoteConfigSchema RemoteKeyTypes();

private:
    bool mIsTweakerOn = false;
    std::vector<float> mGateBaseMultiplierList{1.0f, 1.0f};
    float mIdlePassengerSlowMultiplier = 5.0f;
    float mPassengerSpawnCooldown = 4.0f;
    std::string temp;
};

} // namespace game
