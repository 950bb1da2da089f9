/*
 * Follows a ticket from the pool to the runner's hand, through its flight and hits, and back to
 * the pool. The fixture throws through the right hand, steps the scene frame by frame and compares
 * positions, flags and renderers with values worked out by hand. Target walls write to one shared
 * journal, so a test can check which calls arrived and in what order. A ticket reference is still
 * read after the ticket has gone back, because the pool parks the object and hands it out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/runner/IInteractable.h"
#include "tests/game/runner/RunnerScene.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using testing::RunnerScene;

// An interactable that writes what it received to a journal, and may take the ticket.
class Target : public CustomBehaviour, public IInteractable {
public:
    // Must be set before a ticket arrives, since both bullet methods write through it unchecked;
    // AddTarget does this.
    std::vector<std::string>* Journal = nullptr;
    bool TakesTickets = false;

    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithPlayer() override {}
    void InteractedWithBullet(int value) override {
        Journal->push_back(GetGameObject().Name() + " hit by " + std::to_string(value));
    }
    void BulletInteraction(Ticket& ticket) override {
        // CanFly is read before the ticket is given back, because despawning clears it and the
        // entry would then say "a parked".
        Journal->push_back(GetGameObject().Name() + " got " + (ticket.CanFly ? "a flying" : "a parked") + " ticket");
        if (TakesTickets) GameManager()->PoolManager->DeSpawnItem(&ticket);
    }
};

class TicketTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.PlayerStart = {0.0f, 0.0f, 8.8f}; // the spawn point stands 1.2 above, 0.5 ahead: z = 9.3
        mGame.Start();
    }

    Player& Runner() { return *mGame.CurrentPlayer(); }

    // A ticket of `level` in the hand, thrown at once.
    Ticket& Throw(int level = 1) {
        // The power is set before spawning and firing, so that this throw carries it: Throw(3)
        // reaches a target as "hit by 3".
        Runner().TicketPower = level;
        RightHand& hand = *Runner().RightHand;
        hand.SpawnTicket();
        // Taken while the ticket is still in the hand, so the reference names the ticket that Fire
        // sends off.
        Ticket& ticket = *hand.CurrentTicket();
        hand.Fire();
        return ticket;
    }

    bool Parked(const Ticket& t) { return mGame.Pool().GetPoolController(RunnerScene::TicketTemplate).IsParked(t); }

    // Initialize hands over the hub, which a target needs to reach the pool when it takes a
    // ticket.
    Target& AddTarget(const std::string& name, float z, bool takes = false) {
        engine::GameObject& wall = mGame.AddWall(name, z);
        auto& target = wall.AddComponent<Target>();
        target.Initialize(mGame.Hub);
        target.Journal = &mJournal;
        target.TakesTickets = takes;
        return target;
    }

    RunnerScene mGame{1};
    std::vector<std::string> mJournal;
};

TEST_F(TicketTest, ATicketFliesToTheRangeEndOfItsThrowAndThenGoesBackToThePool) {
    Ticket& ticket = Throw();
    // The end is fixed at the throw: 9.3 + 7.0 = 16.3, and the later range gain must not move it.
    EXPECT_FLOAT_EQ(ticket.Destination().z, 9.3f + 7.0f) << "range measured from the spawn point";
    Runner().IncreaseInLevelRange(20.0f); // applies to later throws only

    float lastZ = ticket.GetTransform().Position().z;
    int frames = 0;
    // At 12 units a second and 60 frames a second, 7 units take about 35 frames. The cap of 200
    // ends the loop if the ticket never lands, and the assertion after it then fails.
    while (!Parked(ticket) && frames < 200) {
        // Read before each frame, so it keeps the last place seen in flight and not the place of
        // the parked ticket.
        lastZ = ticket.GetTransform().Position().z;
        mGame.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(Parked(ticket));
    EXPECT_GE(lastZ, 16.3f - 0.01f) << "it came back once no more than 0.01 short of its end";
    // One frame moves the ticket 12 / 60 = 0.2, which is the furthest it may overshoot.
    EXPECT_LE(lastZ, 16.3f + 12.0f / 60.0f);
    EXPECT_FALSE(ticket.CanFly);
    EXPECT_FALSE(ticket.GetGameObject().ActiveSelf());
    EXPECT_FALSE(ticket.TrailRenderer->Emitting);
}

TEST_F(TicketTest, FlightIsAlongWorldForwardWhateverTheTicketFaces) {
    Ticket& ticket = Throw();
    // Turned by 90 degrees, a ticket that followed its own forward would drift along x and leave z
    // unchanged.
    ticket.GetTransform().SetEulerAngles({0.0f, 90.0f, 30.0f});
    const glm::vec3 start = ticket.GetTransform().Position();
    mGame.Frames(6);
    const glm::vec3 now = ticket.GetTransform().Position();
    EXPECT_NEAR(now.z - start.z, 12.0f * 6.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.y, start.y, 1e-4f);
}

TEST_F(TicketTest, ATicketWhoseEndIsNotAheadLandsInItsFirstStep) {
    // Each point is worth 0.2 of range, so -35 takes away the whole 7.0.
    Runner().IncreaseInLevelRange(-35.0f); // range 0: the end point is the spawn point
    Ticket& ticket = Throw();
    // Standing 0.005 short of the end is inside the 0.01 tolerance, so one step must be enough to
    // land.
    ticket.GetTransform().SetPosition(Runner().TicketSpawnPos->Position() - glm::vec3(0.0f, 0.0f, 0.005f));
    mGame.Frames(1);
    EXPECT_TRUE(Parked(ticket));
}

TEST_F(TicketTest, ATicketHitsOnlyTheFirstInteractableAndKeepsFlyingUnlessTaken) {
    Target& tower = AddTarget("Tower", 11.0f);
    AddTarget("Stand", 12.0f);
    Ticket& ticket = Throw(3);
    // 30 frames cover 6 units, from 9.3 to 15.3: past both targets, but still short of the range
    // end at 16.3.
    mGame.Frames(30);

    const std::vector<std::string> expected = {"Tower hit by 3", "Tower got a flying ticket"};
    EXPECT_EQ(mJournal, expected) << "first the strength, then the ticket; the second target is never hit";
    EXPECT_TRUE(ticket.CanFly) << "an ignored ticket flies on to its range end";
    EXPECT_FALSE(ticket.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 1);
    (void)tower;
}

TEST_F(TicketTest, ATicketTakenByTheInteractableIsBackInThePoolAtOnce) {
    AddTarget("Gate", 11.0f, true);
    Ticket& ticket = Throw();
    int frames = 0;
    while (mJournal.empty() && frames++ < 60) mGame.Frames(1);
    // The loop stops at the first frame that leaves an entry, so finding two shows that the hit
    // and the ticket arrive in the same frame.
    ASSERT_EQ(mJournal.size(), 2u);
    EXPECT_TRUE(Parked(ticket));
    EXPECT_FALSE(ticket.CanFly);
}

TEST_F(TicketTest, ATicketInTheHandNeverHits) {
    AddTarget("Gate", 10.0f);
    Runner().TicketPower = 1;
    Runner().RightHand->SpawnTicket();
    Ticket& held = *Runner().RightHand->CurrentTicket();
    // The overlap alone must not count as a hit: the collider of a held ticket stays off until it
    // is thrown.
    held.GetTransform().SetPosition({0.0f, 1.0f, 10.0f}); // right inside the gate
    mGame.Frames(3);
    EXPECT_TRUE(mJournal.empty());
    EXPECT_FALSE(held.GetComponent<engine::BoxCollider>()->Enabled());
}

struct ColorCase {
    int Level;
    int ColorIndex; // into the template's five colours
};

class TicketColorTest : public TicketTest, public ::testing::WithParamInterface<ColorCase> {};

// The colour index is the level minus one, held within 0 to 4: level 7 gives 6 and so 4, level -2
// gives -3 and so 0. The label keeps the raw level, so these read "+7" and "+-2".
TEST_P(TicketColorTest, TheLevelPicksAColourWithinTheListAndShowsUnclamped) {
    const ColorCase& c = GetParam();
    Ticket& ticket = Throw(c.Level);
    const glm::vec4 expected = mGame.TicketColors[static_cast<std::size_t>(c.ColorIndex)];
    const auto* renderer = ticket.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->GetPropertyBlock().GetColor(engine::Material::BaseColor), expected);
    EXPECT_EQ(ticket.LevelText->Text, "+" + std::to_string(c.Level));
    EXPECT_EQ(ticket.TrailRenderer->ColorAt(0.0f), expected) << "the trail starts in the ticket's colour";
    EXPECT_EQ(ticket.TrailRenderer->ColorAt(1.0f), glm::vec4(expected.r, expected.g, expected.b, 0.0f))
        << "and fades out behind it";
}

INSTANTIATE_TEST_SUITE_P(Levels, TicketColorTest,
    ::testing::Values(ColorCase{1, 0}, ColorCase{3, 2}, ColorCase{5, 4}, ColorCase{7, 4}, ColorCase{0, 0},
        ColorCase{-2, 0}),
    [](const auto& info) { return "Level" + tests::NumberName(info.param.Level); });

TEST_F(TicketTest, ARecycledTicketComesBackInItsPooledShape) {
    Ticket& ticket = Throw();
    // A scale the pooled ticket never has, so the check below can tell that spawning restored 1.7,
    // 1, 1.
    ticket.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    mGame.Pool().DeSpawnItem(&ticket);
    Runner().RightHand->SpawnTicket();
    ASSERT_EQ(Runner().RightHand->CurrentTicket(), &ticket) << "the pool hands the same ticket out again";
    EXPECT_EQ(ticket.GetTransform().LocalScale(), glm::vec3(1.7f, 1.0f, 1.0f));
    EXPECT_FALSE(ticket.CanFly);
    EXPECT_FALSE(ticket.GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(TicketTest, WithoutTrailActivationTheTrailIsSwitchedOff) {
    Ticket& ticket = Throw();
    ticket.CanActivateTrail = false;
    ticket.Activate(2);
    EXPECT_FALSE(ticket.TrailRenderer->Enabled());
    ticket.CanActivateTrail = true;
    // Switched back on by hand, so that the last check fails if Activate turns the trail off
    // again.
    ticket.TrailRenderer->SetEnabled(true);
    ticket.Activate(3);
    EXPECT_TRUE(ticket.TrailRenderer->Enabled()) << "with trail activation the trail is left as it is";
}

} // namespace
} // namespace game
