/*
 * Gathers the totals of a run and writes them out as one JSON object. Handlers subscribed in the
 * constructor count levels, boosts and purchases as they happen, AfterFrame polls the thrown
 * tickets, and the remaining figures are read from the live game objects when ToJson runs. Totals
 * that the game keeps for itself are noted at construction and subtracted at the end, so the
 * object has to exist before the play it is to measure. The managers are looked up through
 * references that are checked before use.
 */
#include "content/play/RunSummary.h"

#include "content/play/Autoplay.h"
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

namespace content {

RunSummary::RunSummary(game::GameManager& hub, const Autoplay* bot)
    : mHub(&hub), mBot(bot), mStartTime(engine::Time::UnscaledTimePrecise()) {
    mPlayerManager = hub.PlayerManager;
    mAreaManager = hub.AreaManager;
    mPassengerSpawnerManager = hub.PassengerSpawnerManager;
    mUIManager = hub.UIManager;
    mConfetti = hub.Confetti;
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] { ++mLevelsCompleted; });
    // Subscribed after the reward manager, so its multiplier is the completed level's.
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] {
        game::GameManager* h = mHub.Get();
        if (const game::RewardManager* rewards = h ? h->RewardManager.Get() : nullptr) {
            mPassengersCollected += rewards->PassengerCount;
            // Relies on the level handler subscribed above having run first: a count of 1 marks
            // the first level, whose passengers replace the initial 0 that a plain minimum could
            // never leave. Levels of 12, 9 and 15 passengers give 12, 9 and 9.
            mMinPassengersPerLevel = mLevelsCompleted == 1 ? rewards->PassengerCount
                                                           : std::min(mMinPassengersPerLevel, rewards->PassengerCount);
            mLastMultiplier = rewards->Multiplier;
        }
    });
    // The event carries the new state, and a boost is counted when it turns on; the switch back to
    // off adds 0.
    if (game::ClickerManager* clicker = hub.ClickerManager.Get())
        mSubscriptions += clicker->OnClickerStateChanged.Subscribe([this](bool on) { mBoosts += on ? 1 : 0; });
    if (game::IncrementalManager* upgrades = hub.IncrementalManager.Get()) {
        mSubscriptions += upgrades->OnIncrementalPurchased.Subscribe([this](game::IncrementalTypes, int) { ++mRunnerUpgrades; });
        mSubscriptions += upgrades->OnIdleIncrementalPurchased.Subscribe([this](game::IdleIncrementalTypes, int) { ++mIdleUpgrades; });
        mSubscriptions += upgrades->OnMergePurchased.Subscribe([this](int) { ++mMerges; });
    }
    // Reads through mAreaManager, so it has to come after that reference is set; before that it
    // would give 0 and every unit already open would count as unlocked by this run.
    mUnlockedAtStart = UnlockedUnits();
    mGatesTakenAtStart = hub.Statistics.GatesTaken;
    mLuggageStackedAtStart = hub.Statistics.LuggageStacked;
    mTowersSunkAtStart = hub.Statistics.TowersSunk;
}

RunSummary::~RunSummary() = default;

void RunSummary::AfterFrame() {
    ++mFrames;
    game::PlayerManager* players = mPlayerManager.Get();
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    game::RightHand* hand = player ? player->RightHand.Get() : nullptr;
    // While there is no character or hand, the last count read stays in place, so the total does
    // not drop between levels.
    if (!hand) return;
    if (hand != mHand.Get()) {
        // A hand counts its own throws, so the last count read from the old hand is banked before
        // the new one is followed. With 12 throws by the first hand and 5 by the second,
        // TicketsThrown gives 17.
        mThrownByEarlierHands += mThrownByHand;
        mHand = hand;
    }
    mThrownByHand = hand->TicketsThrown();
}

int RunSummary::PlanesDeparted() const {
    game::AreaManager* airport = mAreaManager.Get();
    game::Area* gates = airport ? airport->GetAreaByType(game::AreaType::Ticket) : nullptr;
    if (!gates) return 0;
    int departed = 0;
    for (const engine::Ref<game::Unit>& unit : gates->UnitList)
        if (auto* gate = dynamic_cast<game::TicketUnit*>(unit.Get()); gate && gate->Plane)
            departed += gate->Plane->DepartureCount();
    return departed;
}

int RunSummary::UnlockedUnits() const {
    const game::AreaManager* airport = mAreaManager.Get();
    return airport ? airport->UnlockedUnitCount() : 0;
}

std::string RunSummary::ToJson() const {
    game::PlayerManager* players = mPlayerManager.Get();
    nlohmann::ordered_json out;
    out["levelNumber"] = players ? players->GetLevelNumber() : 0;
    out["coins"] = players ? players->GetTotalCoinCount() : 0.0f;
    out["frames"] = mFrames;
    out["simulatedSeconds"] = engine::Time::UnscaledTimePrecise() - mStartTime;
    out["levelsCompleted"] = mLevelsCompleted;
    out["ticketsThrown"] = TicketsThrown();
    const game::PassengerSpawnerManager* spawner = mPassengerSpawnerManager.Get();
    out["passengersSpawned"] = spawner ? spawner->SpawnedCount() : 0;
    out["passengersServed"] = spawner ? spawner->BoardedCount() : 0;
    out["planesDeparted"] = PlanesDeparted();
    const game::RunStatistics track = mHub ? mHub->Statistics : game::RunStatistics{};
    out["gatesTaken"] = track.GatesTaken - mGatesTakenAtStart;
    out["luggageStacked"] = track.LuggageStacked - mLuggageStackedAtStart;
    out["towersSunk"] = track.TowersSunk - mTowersSunkAtStart;
    out["boosts"] = mBoosts;
    out["passengersCollected"] = mPassengersCollected;
    out["lastMultiplier"] = mLastMultiplier;
    out["minPassengersPerLevel"] = mMinPassengersPerLevel;
    // The bot's own count comes first; without a bot the function given to CountCyclesWith is
    // asked, and 0 is written when neither is there.
    out["cycles"] = mBot ? mBot->CyclesCompleted() : mCycles ? mCycles() : 0;
    std::string lastPanel;
    // A panel's index in the list is taken as its Panels value, which gives the name. Empty slots
    // are skipped, since otherwise they would match a null current panel.
    if (const game::UIManager* ui = mUIManager.Get())
        for (std::size_t i = 0; i < ui->UIPanels.size(); ++i)
            if (ui->UIPanels[i] && ui->UIPanels[i] == ui->CurrentUIPanel)
                lastPanel = std::string(game::ToString(static_cast<game::Panels>(i)));
    out["lastPanel"] = lastPanel;
    const game::InWorldButtonInput* world =
        mHub ? mHub->GetScene().FindObjectOfType<game::InWorldButtonInput>(true) : nullptr;
    const int planeUpgrades = world ? world->PlaneUpgradesBought() : 0;
    out["upgradesBought"] = {{"runner", mRunnerUpgrades}, {"idle", mIdleUpgrades}, {"plane", planeUpgrades}, {"merge", mMerges}};
    out["unitsUnlocked"] = UnlockedUnits() - mUnlockedAtStart;
    const game::UIManager* screens = mUIManager.Get();
    const auto* tutorial = screens ? screens->GetPanel<game::TutorialPanel>(game::Panels::Tutorial) : nullptr;
    out["tutorialShown"] = tutorial && tutorial->WasShown();
    const game::Confetti* confetti = mConfetti.Get();
    out["confettiBursts"] = confetti ? confetti->BurstCount() : 0;
    out["saved"] = mSaved;
    // These come last because ordered_json keeps the order of insertion. A name that is already in
    // the object replaces that field's value where it stands.
    if (mExtraFields)
        for (const auto& [name, value] : mExtraFields()) out[name] = value;
    return out.dump();
}

} // namespace content
