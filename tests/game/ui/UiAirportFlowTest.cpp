/*
 * Checks how the hub, UI manager, HUD and passenger spawner work together when a runner level
 * hands its passengers to the airport. A minimal UI is built by hand around the airport scene,
 * then the mode is switched and frames are run to see people arrive. The HUD's counter must show
 * the total.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/ui/HudPanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/airport/passengers/PassengerScene.h"

namespace game::testing {
namespace {

// The airport with its people and a HUD whose passenger counter the spawner reaches
// through the UI manager.
class UiAirportFlowTest : public ::testing::Test {
protected:
    UiAirportFlowTest() {
        auto& ui = mAirport.Scene.CreateGameObject("UIManager", &mAirport.Hub.GetTransform())
                       .AddComponent<game::UIManager>();
        // The hub is the link from the airport to the UI, so the manager has to be set on it
        // before the airport starts.
        mAirport.Hub.UIManager = &ui;
        engine::GameObject& hudObject = mAirport.Scene.CreateGameObject("Hud");
        hudObject.AddComponent<engine::CanvasGroup>();
        mHud = &hudObject.AddComponent<game::HudPanel>();
        auto& counter = mAirport.Scene.CreateGameObject("HudCounter", &hudObject.GetTransform())
                            .AddComponent<game::ActivePassengerCounter>();
        counter.PassencerCounterText = &counter.GetGameObject().AddComponent<engine::UIText>();
        mHud->ActivePassengerCounter = &counter;
        // The HUD sits at index 2, where the lookup for it expects to find it. The two slots
        // before it stay empty.
        ui.UIPanels = {nullptr, nullptr, mHud};
    }
    game::ActivePassengerCounter& HudCounter() { return *mHud->ActivePassengerCounter; }

    PassengerScene mAirport;
    game::HudPanel* mHud = nullptr;
};

TEST_F(UiAirportFlowTest, ContinuingFromARunnerLevelStartsTheBroughtPassengersArrivingWithoutPlay) {
    mAirport.Player().CurrentGameMode = GameMode::Runner;
    mAirport.StartAirport();
    mAirport.Frames(10);
    EXPECT_EQ(mAirport.Spawner().SpawnedCount(), 0) << "the airport waits while the runner plays";

    // The count must be in place before the mode change, because that event is what brings the
    // passengers into the airport.
    mAirport.Rewards().FinalPassengerCount = 5;
    mAirport.Hub.GameModeChanged(GameMode::Idle); // the finish panel's continue
    const int total = mAirport.Spawner().GetTotalPassengerCount();
    // Nobody has walked in yet, so the total consists entirely of passengers still to come.
    EXPECT_EQ(total, mAirport.Spawner().RemainingPassenger);
    mAirport.Frames(3);
    // One passenger appears per frame: three frames, three spawned. The counter below still shows
    // the full total, as spawning doesn't reduce it.
    EXPECT_EQ(mAirport.Spawner().SpawnedCount(), 3);
    EXPECT_EQ(HudCounter().ShownCount(), total);
    EXPECT_EQ(HudCounter().PassencerCounterText->Text, std::to_string(total));
    EXPECT_EQ(mAirport.Spawner().ActivePassengerCounter->ShownCount(), 0) << "the HUD's counter is the one shown";
}

} // namespace
} // namespace game::testing
