/*
 * Checks how gates get their health, unlock under ticket hits and pay out to the runner. A gate's
 * full health comes from its template health, the ticket power and a multiplier from the remote
 * list, fixed when the gates are initialised. Hits first wear the health down and, once the gate
 * is open, raise its value. Tests therefore set remote values and the stored level before the game
 * starts, and the ticket power before InitializeGates. Most then call the gate's interaction
 * methods directly, without flying a ticket or moving the runner.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/MemoryHaptics.h"
#include "tests/game/runner/track/TrackScene.h"

namespace game {
namespace {

using testing::TrackScene;

TEST(GateHealthTest, FullHealthScalesByTicketPowerAndRoundsHalvesToEven) {
    struct Case {
        int templateHealth, power;
        float multiplier;
        int expected;
    };
    // Exact halves go to the even neighbour: 12.5 becomes 12, 17.5 becomes 18 and 4.5 becomes 4. A
    // negative product, as in 4 x 2 x -1, ends at 0.
    const Case cases[] = {
        {10, 1, 1.0f, 10}, {10, 3, 1.0f, 30}, {10, 1, 1.25f, 12}, {10, 1, 1.75f, 18},
        {10, 1, 1.35f, 14}, {3, 1, 1.5f, 4}, {5, 1, 0.5f, 2}, {0, 5, 2.0f, 0}, {4, 2, -1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Door::FullHealth(c.templateHealth, c.power, c.multiplier), c.expected)
            << c.templateHealth << " x power " << c.power << " x " << c.multiplier;
}

class GateTest : public ::testing::Test {
protected:
    // Stands in place of SetUp, because the remote list and the level have to be stored before the
    // game starts. A null list leaves the remote value unset, and level 1 needs no storing.
    void Start(const char* multipliers = nullptr, int levelNumber = 1) {
        if (multipliers) mGame.Remote.Set("GateHealthMultiplierList", multipliers);
        if (levelNumber > 1) mGame.StoreLevels(levelNumber);
        mGame.Start();
    }
    void Hit(Door& gate, int level, int times = 1) {
        for (int i = 0; i < times; ++i) gate.InteractedWithBullet(level);
    }
    Player& Runner() { return *mGame.CurrentPlayer(); }

    TrackScene mGame;
};

TEST_F(GateTest, TenTicketsOfPowerThreeUnlockAThirtyHealthGate) {
    Start();
    mGame.SetTicketPower(3);
    // Each pair is the template health and the value, so this gate has health 10 and value 2.
    Door& gate = *mGame.AddGateSet("Set", {{10, 2}}).doors[0];
    mGame.InitializeGates();
    // 10 x power 3 x multiplier 1 = 30.
    EXPECT_EQ(gate.DefaultHealth, 30);
    EXPECT_EQ(gate.HealthText->Text, "0 / 30");

    Hit(gate, 3, 9);
    EXPECT_FALSE(gate.CanInteract);
    // Health counts down, but the label and the bar show the damage done: nine hits of 3 leave 3
    // health and read 27 of 30, a bar of 0.9.
    EXPECT_EQ(gate.HealthText->Text, "27 / 30");
    EXPECT_NEAR(gate.BarFillAmount(), 0.9f, 1e-5f);
    Hit(gate, 3);
    EXPECT_TRUE(gate.CanInteract);
    EXPECT_EQ(gate.Health, 0);
    EXPECT_EQ(gate.HealthText->Text, "30 / 30");
    EXPECT_FLOAT_EQ(gate.BarFillAmount(), 1.0f);
    EXPECT_EQ(gate.BarImage->Color, Door::UnlockedColor);
    EXPECT_EQ(gate.LockBG->Color, Door::SpentColor);
}

TEST_F(GateTest, TheRemoteListGivesEachLevelItsMultiplier) {
    struct Case {
        int level;
        int expectedHealth;
    };
    // Template health 10 with the list 1, 1.5, 2: levels beyond the list use its last entry.
    for (const Case c : {Case{1, 10}, Case{2, 15}, Case{3, 20}, Case{7, 20}}) {
        // A fresh game for each case, since the list and the level only take effect when the game
        // starts.
        TrackScene game;
        game.Remote.Set("GateHealthMultiplierList", "1,1.5,2");
        game.StoreLevels(c.level);
        game.Start();
        Door& gate = *game.AddGateSet("Set", {{10, 1}}).doors[0];
        game.InitializeGates();
        // Level 2 takes the second entry, 10 x 1.5 = 15; level 7 takes the last, 10 x 2 = 20.
        EXPECT_EQ(gate.DefaultHealth, c.expectedHealth) << "level " << c.level;
    }
}

TEST_F(GateTest, AMalformedRemoteListFallsBackToTheDefaultWithOneWarning) {
    for (const char* text : {"1,abc,2", ""}) {
        // Created before the game, so that it also catches warnings written during start-up.
        engine::LogCapture log;
        TrackScene game;
        game.Remote.Set("GateHealthMultiplierList", text);
        game.Start();
        Door& gate = *game.AddGateSet("Set", {{10, 1}}).doors[0];
        game.InitializeGates();
        EXPECT_FLOAT_EQ(gate.HardnessLevel(), 1.0f) << '"' << text << '"';
        EXPECT_EQ(gate.DefaultHealth, 10);
        int remoteWarnings = 0;
        // Only lines naming RemoteConfigManager are counted, so warnings from elsewhere do not
        // disturb the check for exactly one.
        for (const std::string& line : log.Warnings()) remoteWarnings += line.find("RemoteConfigManager") != std::string::npos;
        EXPECT_EQ(remoteWarnings, 1) << '"' << text << '"';
    }
}

TEST_F(GateTest, TheUnlockingHitsSurplusIsNotAddedToTheValue) {
    Start();
    Door& gate = *mGame.AddGateSet("Set", {{10, 3}}).doors[0];
    mGame.InitializeGates();
    Hit(gate, 3, 2); // 4 health left
    EXPECT_EQ(gate.Health, 4);
    // Takes the last 4 health; the 2 left over are lost and the value stays at 3. Only the next
    // hit, on the open gate, adds its full 6 and gives 9.
    Hit(gate, 6);
    EXPECT_TRUE(gate.CanInteract);
    EXPECT_EQ(gate.Health, 0);
    EXPECT_EQ(gate.Value, 3);
    EXPECT_EQ(gate.MultiplierText->Text, "+3");
    Hit(gate, 6);
    EXPECT_EQ(gate.Value, 9);
    EXPECT_EQ(gate.MultiplierText->Text, "+9");
}

TEST_F(GateTest, ValueZeroGatesBecomeWorthOneWithoutALabelChange) {
    Start();
    DoorGroup& set = mGame.AddGateSet("Set", {{10, 0}, {0, 0}});
    Door& locked = *set.doors[0];
    Door& open = *set.doors[1];
    mGame.InitializeGates();
    EXPECT_EQ(locked.MultiplierText->Text, "0");
    // One hit on the locked gate lifts its value from 0 to 1 although the gate stays locked, and
    // the label goes on showing "0".
    Hit(locked, 1);
    EXPECT_EQ(locked.Value, 1);
    EXPECT_EQ(locked.MultiplierText->Text, "0");

    // A gate without health starts unlocked with its header hidden; hits add to its value.
    EXPECT_TRUE(open.CanInteract);
    EXPECT_FALSE(open.HeaderCanvasGroup->GetGameObject().ActiveSelf());
    Hit(open, 2);
    // Ends at 2 and not 3: the step up to one does not come on top of what the hit adds.
    EXPECT_EQ(open.Value, 2);
}

TEST_F(GateTest, TakingAGateGivesItsValueAndGreysItsSet) {
    Start();
    DoorGroup& rates = mGame.AddGateSet("Rates", {{0, 5}, {0, 7}}, GateType::Rate);
    DoorGroup& ranges = mGame.AddGateSet("Ranges", {{0, 10}}, GateType::Range);
    mGame.InitializeGates();
    Door& taken = *rates.doors[0];
    Door& other = *rates.doors[1];

    taken.InteractedWithPlayer();
    ranges.doors[0]->InteractedWithPlayer();
    // A rate point is worth 0.1, so value 5 lifts the starting rate of 1.5 to 2.0.
    EXPECT_FLOAT_EQ(Runner().FireRate, 2.0f);
    EXPECT_FLOAT_EQ(Runner().FireRange, 9.0f);
    // One tick for each gate taken; greying the other gate of the set gives none.
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 2);

    // Taking one gate spends the whole set, so the untouched neighbour must show the same state as
    // the taken one.
    for (Door* gate : {&taken, &other}) {
        EXPECT_TRUE(gate->IsInteracted()) << gate->DoorName;
        EXPECT_FALSE(gate->BoxCollider()->Enabled()) << gate->DoorName;
        EXPECT_TRUE(gate->GrayObject->ActiveSelf()) << gate->DoorName;
        EXPECT_FALSE(gate->GateObjects[0]->ActiveSelf()) << gate->DoorName;
    }
    // A spent gate ignores tickets.
    Hit(other, 5);
    EXPECT_EQ(other.Value, 7);
}

TEST_F(GateTest, ALockedGateRefusesTheRunnerAndItsNeighboursStayOpen) {
    Start();
    DoorGroup& set = mGame.AddGateSet("Set", {{10, 5}, {0, 4}});
    mGame.InitializeGates();
    Door& locked = *set.doors[0];
    Door& neighbour = *set.doors[1];

    locked.InteractedWithPlayer();
    EXPECT_EQ(locked.CurrentColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(locked.RedObject->ActiveSelf());
    EXPECT_FALSE(locked.GateObjects[0]->ActiveSelf());
    // The collider stays on although the gate has turned red, unlike that of a taken gate.
    EXPECT_TRUE(locked.BoxCollider()->Enabled());
    EXPECT_FLOAT_EQ(Runner().FireRate, 1.5f);
    // Ten points would have opened this gate of health 10, but after refusing the runner it stays
    // locked for good.
    Hit(locked, 10);
    EXPECT_FALSE(locked.CanInteract);

    EXPECT_FALSE(neighbour.IsInteracted());
    neighbour.InteractedWithPlayer();
    // The refusal affects only the locked gate: its neighbour still pays out, 1.5 + 0.4 = 1.9.
    EXPECT_FLOAT_EQ(Runner().FireRate, 1.5f + 0.1f * 4.0f);
}

TEST_F(GateTest, TicketsThatHitAGateGoBackToThePool) {
    Start();
    Door& gate = *mGame.AddGateSet("Set", {{10, 1}}).doors[0];
    mGame.InitializeGates();
    auto* ticket = mGame.Pool().SpawnItem<Ticket>(ObjectTypes::Ticket, {0, 1, 5}, nullptr, true);
    ASSERT_NE(ticket, nullptr);
    // Called by hand in place of a collision, which shows that the gate itself returns the ticket.
    gate.BulletInteraction(*ticket);
    EXPECT_FALSE(ticket->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game
