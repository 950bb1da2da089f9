#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/play/Autoplay.h"
#include "content/play/RunSummary.h"
#include "game/runner/Door.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/Player.h"
#include "game/runner/SawStatic.h"
#include "game/save/RewardManager.h"
#include "tests/scenario/GameScenario.h"

namespace scenario {
namespace {

// What one level played by the bot came to.
struct PlayedLevel {
    int Passengers = 0;    // the reward manager's count when the level completed
    int GatesTaken = 0;    // gates the character ran through, over the level
    int StandsEmptied = 0; // stands it ran into, over the level
    int Stands = 0;        // stands of the level still ahead when the countdown let go of the runner
    float SawMiss = 99.0f; // the least sideways distance to a saw the character ran past
};

// The bot plays the designed levels one after the other, as `--autoplay` does.
class AutoplayRun : public GameScenario {
protected:
    std::vector<PlayedLevel> Play(int levels, int maxFrames) {
        Build();
        content::Autoplay bot(Hub());
        bot.IdleSeconds = 1.0; // straight back to the runner after each level
        std::vector<PlayedLevel> played;
        int gatesAtStart = Hub().Statistics.GatesTaken;
        std::vector<game::LuggageStand*> stands;
        int emptied = 0;
        float sawMiss = 99.0f;
        int standsAhead = 0; // counted when input is first accepted in a level
        bool counted = false;
        auto sub = Hub().OnLevelCompleted.Subscribe([&] {
            PlayedLevel level;
            level.Passengers = Hub().RewardManager->PassengerCount;
            level.GatesTaken = Hub().Statistics.GatesTaken - gatesAtStart;
            level.StandsEmptied = emptied;
            level.Stands = standsAhead;
            counted = false;
            level.SawMiss = sawMiss;
            played.push_back(level);
            sawMiss = 99.0f;
            gatesAtStart = Hub().Statistics.GatesTaken;
        });
        for (int frame = 0; frame < maxFrames && static_cast<int>(played.size()) < levels; ++frame) {
            bot.BeforeFrame();
            Frame();
            // The level's stands, read again whenever a new layout is built.
            std::vector<game::LuggageStand*> now = Scene->FindObjectsOfType<game::LuggageStand>();
            if (now.size() >= stands.size() || now.empty()) {
                stands = now;
                emptied = 0;
                for (game::LuggageStand* s : stands) emptied += s->Emptied() ? 1 : 0;
            }
            if (game::Player* runner = Runner(); runner && !counted && Hub().InputManager->Interactable) {
                // The countdown runs while the character already runs; the bot steers from "GO!".
                counted = true;
                standsAhead = 0;
                for (game::LuggageStand* s : stands)
                    standsAhead += s->GetTransform().Position().z > runner->GetTransform().Position().z + 3.0f ? 1 : 0;
            }
            if (game::Player* runner = Runner())
                for (game::SawStatic* saw : Scene->FindObjectsOfType<game::SawStatic>()) {
                    const glm::vec3 d = runner->GetTransform().Position() - saw->GetTransform().Position();
                    if (std::abs(d.z) < 0.3f) sawMiss = std::min(sawMiss, std::abs(d.x));
                }
        }
        return played;
    }
};

TEST_F(AutoplayRun, TheBotPlaysFiveLevelsInARowTakingGatesEmptyingStandsAndCollectingPassengers) {
    const std::vector<PlayedLevel> played = Play(5, 60 * 60 * 6);
    ASSERT_EQ(played.size(), 5u) << "five levels in six simulated minutes";
    for (std::size_t i = 0; i < played.size(); ++i) {
        const PlayedLevel& level = played[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GT(level.Passengers, 0) << "the mini game threw luggage that stayed";
        EXPECT_GE(level.GatesTaken, 1) << "it steered through a gate";
        EXPECT_GE(level.StandsEmptied, level.Stands) << "it ran into every stand it could still reach";
        EXPECT_GE(level.SawMiss, 0.8f) << "it kept clear of the saws";
    }
}

} // namespace
} // namespace scenario
