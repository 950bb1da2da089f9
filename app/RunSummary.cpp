/*
 * Collects what a run did and writes it as one JSON object. Counts come in three ways: event
 * subscriptions made in the constructor, the ticket count AfterFrame polls from the current hand,
 * and totals ToJson reads from the game's managers when it is called. Totals that may already
 * stand above zero when the run begins are noted in the constructor and subtracted at the end.
 * Managers that are absent are skipped, and their fields fall back to zero, false or empty text.
 */
#include "app/RunSummary.h"

#include "app/Autoplay.h"
#include "app/FrameTimings.h"
#include "game/ui/UIManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/feedback/Confetti.h"
#include "game/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/ClickerManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/InWorldButtonInput.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/RightHand.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace app {

// The managers have to be in the hub by now: one that is still null gets no subscription, and its
// counts do not move for the whole run. The callbacks capture this, so the object must stay where
// it is while they are subscribed.
RunSummary::RunSummary(game::GameManager& hub, const Autoplay* bot)
    : mHub(&hub), mBot(bot), mStartTime(engine::Time::UnscaledTimePrecise()) {
    // Has to run before the next handler, which takes a count of 1 to mean that the first level
    // has just ended.
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] { ++mLevelsCompleted; });
    // Subscribed after the reward manager, so its multiplier is the completed level's.
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] {
        game::GameManager* h = mHub.Get();
        if (const game::RewardManager* rewards = h ? h->RewardManager.Get() : nullptr) {
            mPassengersCollected += rewards->PassengerCount;
            // The first level sets the minimum and later ones can only lower it: levels with 7, 4
            // and 9 passengers give 7, 4 and 4.
            mMinPassengersPerLevel = mLevelsCompleted == 1 ? rewards->PassengerCount
                                                           : std::min(mMinPassengersPerLevel, rewards->PassengerCount);
            mLastMultiplier = rewards->Multiplier;
        }
    });
    // The event reports both on and off; only a switch to on counts as a boost.
    if (game::ClickerManager* clicker = hub.ClickerManager.Get())
        mSubscriptions += clicker->OnClickerStateChanged.Subscribe([this](bool on) { mBoosts += on ? 1 : 0; });
    if (game::IncrementalManager* upgrades = hub.IncrementalManager.Get()) {
        mSubscriptions += upgrades->OnIncrementalPurchased.Subscribe([this](game::IncrementalTypes, int) { ++mRunnerUpgrades; });
        mSubscriptions += upgrades->OnIdleIncrementalPurchased.Subscribe([this](game::IdleIncrementalTypes, int) { ++mIdleUpgrades; });
        mSubscriptions += upgrades->OnMergePurchased.Subscribe([this](int) { ++mMerges; });
    }
    // Starting values for the differences in ToJson, so that units already unlocked and track
    // totals already reached are not credited to this run.
    mUnlockedAtStart = UnlockedUnits();
    mGatesTakenAtStart = hub.Statistics.GatesTaken;
    mLuggageStackedAtStart = hub.Statistics.LuggageStacked;
    mTowersSunkAtStart = hub.Statistics.TowersSunk;
}

RunSummary::~RunSummary() = default;

// A hand knows only its own throws, so its latest count is kept and added to the earlier total
// once another hand appears. If one hand ends at 12 and the next has thrown 5, the total is 12 + 5
// = 17. Throws made after the last call on a hand that is then replaced would be lost, which is
// why this runs after every frame.
void RunSummary::AfterFrame() {
    ++mFrames;
    game::GameManager* hub = mHub.Get();
    game::PlayerManager* players = hub ? hub->PlayerManager.Get() : nullptr;
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    game::RightHand* hand = player ? player->RightHand.Get() : nullptr;
    // Without a hand the frame still counts, and the last hand's number stays until a new hand
    // moves it to the earlier total.
    if (!hand) return;
    if (hand != mHand.Get()) {
        mThrownByEarlierHands += mThrownByHand;
        mHand = hand;
    }
    mThrownByHand = hand->TicketsThrown();
}

int RunSummary::PlanesDeparted() const {
    game::GameManager* hub = mHub.Get();
    game::AreaManager* airport = hub ? hub->AreaManager.Get() : nullptr;
    game::Area* gates = airport ? airport->GetAreaByType(game::AreaType::Ticket) : nullptr;
    if (!gates) return 0;
    int departed = 0;
    // The area's list can hold other kinds of unit and gates without a plane; both are passed
    // over.
    for (const engine::Ref<game::Unit>& unit : gates->UnitList)
        if (auto* gate = dynamic_cast<game::TicketUnit*>(unit.Get()); gate && gate->Plane)
            departed += gate->Plane->DepartureCount();
    return departed;
}

int RunSummary::UnlockedUnits() const {
    game::GameManager* hub = mHub.Get();
    game::AreaManager* airport = hub ? hub->AreaManager.Get() : nullptr;
    if (!airport) return 0;
    int unlocked = 0;
    for (const auto& area : airport->AirportArea.AreaList)
        if (area)
            for (const engine::Ref<game::Unit>& unit : area->UnitList)
                unlocked += unit && unit->GetUnitState() == game::UnitState::Unlocked ? 1 : 0;
    return unlocked;
}

// The ordered JSON type keeps fields in the order they are assigned here, so moving a line changes
// the printed order.
std::string RunSummary::ToJson() const {
    game::GameManager* hub = mHub.Get();
    game::PlayerManager* players = hub ? hub->PlayerManager.Get() : nullptr;
    nlohmann::ordered_json out;
    out["levelNumber"] = players ? players->GetLevelNumber() : 0;
    out["coins"] = players ? players->GetTotalCoinCount() : 0.0f;
    out["frames"] = mFrames;
    out["simulatedSeconds"] = engine::Time::UnscaledTimePrecise() - mStartTime;
    out["levelsCompleted"] = mLevelsCompleted;
    out["ticketsThrown"] = TicketsThrown();
    const game::PassengerSpawnerManager* spawner = hub ? hub->PassengerSpawnerManager.Get() : nullptr;
    out["passengersSpawned"] = spawner ? spawner->SpawnedCount() : 0;
    out["passengersServed"] = spawner ? spawner->BoardedCount() : 0;
    out["planesDeparted"] = PlanesDeparted();
    const game::RunStatistics track = hub ? hub->Statistics : game::RunStatistics{};
    // The hub's totals may include what came before this summary: 5 gates at the start and 8 now
    // give 3.
    out["gatesTaken"] = track.GatesTaken - mGatesTakenAtStart;
    out["luggageStacked"] = track.LuggageStacked - mLuggageStackedAtStart;
    out["towersSunk"] = track.TowersSunk - mTowersSunkAtStart;
    out["boosts"] = mBoosts;
    out["passengersCollected"] = mPassengersCollected;
    out["lastMultiplier"] = mLastMultiplier;
    out["minPassengersPerLevel"] = mMinPassengersPerLevel;
    // A bot's own count comes first, then the cycle callback if one is set, else zero.
    out["cycles"] = mBot ? mBot->CyclesCompleted() : mCycles ? mCycles() : 0;
    std::string lastPanel;
    if (const game::UIManager* ui = hub ? hub->UIManager.Get() : nullptr)
        for (std::size_t i = 0; i < ui->UIPanels.size(); ++i)
            if (ui->UIPanels[i] && ui->UIPanels[i] == ui->CurrentUIPanel)
                lastPanel = std::string(game::ToString(static_cast<game::Panels>(i)));
    out["lastPanel"] = lastPanel;
    const game::InWorldButtonInput* world = hub ? hub->GetScene().FindObjectOfType<game::InWorldButtonInput>(true) : nullptr;
    const int planeUpgrades = world ? world->PlaneUpgradesBought() : 0;
    out["upgradesBought"] = {{"runner", mRunnerUpgrades}, {"idle", mIdleUpgrades}, {"plane", planeUpgrades}, {"merge", mMerges}};
    out["unitsUnlocked"] = UnlockedUnits() - mUnlockedAtStart;
    const game::UIManager* screens = hub ? hub->UIManager.Get() : nullptr;
    const auto* tutorial = screens ? screens->GetPanel<game::TutorialPanel>(game::Panels::Tutorial) : nullptr;
    out["tutorialShown"] = tutorial && tutorial->WasShown();
    const game::Confetti* confetti = hub ? hub->Confetti.Get() : nullptr;
    out["confettiBursts"] = confetti ? confetti->BurstCount() : 0;
    out["saved"] = mSaved;
    // Without timings these fields are left out altogether, not written as zero. Rounding turns
    // 16.66667 into 16.667. RunReplay::IsTimingField knows such fields by name alone, so a new one
    // needs an "Ms", "MsMax" or "MsP" and digits ending to be recognised.
    if (mTimings) {
        // Milliseconds, to the microsecond.
        auto ms = [](double value) { return std::round(value * 1000.0) / 1000.0; };
        out["updateMsP50"] = ms(mTimings->UpdateMsPercentile(0.5));
        out["updateMsP99"] = ms(mTimings->UpdateMsPercentile(0.99));
        out["frameMsP50"] = ms(mTimings->FrameMsPercentile(0.5));
        out["frameMsP99"] = ms(mTimings->FrameMsPercentile(0.99));
        out["frameMsMax"] = ms(mTimings->FrameMsMax());
        out["startupMs"] = ms(mTimings->StartupMs());
        out["loadingOverrunMs"] = ms(mTimings->LoadingOverrunMs());
    }
    // Without an indent argument dump gives compact text on a single line.
    return out.dump();
}

} // namespace app
