/*
 * Checks a luggage stand in a scene wired by hand: hits pile pieces into stacks and send the front
 * passenger hopping to the back of the queue, and contact with the runner tips the stacks onto the
 * belt. The fixture creates the stand's points, passengers and counter, then initializes the
 * stand. Tests call its hit and contact methods directly and step time in frames of 1/60 s, so 15
 * frames are 0.25 s. Build has to run before Hit, Group or Spot, because the stand pointer is null
 * until then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/runner/track/TrackScene.h"

namespace game {
namespace {

using testing::TrackScene;

// A stand beside the track at x = 2.9 facing the runner, with its passengers, queue
// spots, pipe and belt points (the belt at x = 4.2).
class LuggageStandTest : public ::testing::Test {
protected:
    static constexpr float StandX = 2.9f;
    static constexpr float BeltX = 4.2f;

    // Makes as many queue spots as passengers, so spot i and passenger i start as a pair. A small
    // stackLimit lets a test fill several stacks with few hits.
    void Build(int passengers = 4, int stackLimit = 5) {
        mGame.Start();
        engine::Scene& s = mGame.Scene;
        auto& root = s.CreateGameObject("Stand", &mGame.Layout()->GetTransform());
        root.Tag = TAGS::INTERACTABLE;
        root.GetTransform().SetPosition({StandX, 0.0f, 20.0f});
        // The half turn about y makes the stand's local -z point along the track's +z, which
        // decides where the queue spots below end up in the world.
        root.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        mStand = &root.AddComponent<LuggageStand>();
        mStand->UpperStackLimit = stackLimit;
        mStand->LuggageGroupPrefab = TrackScene::GroupTemplate;
        mStand->LuggageCounter = &s.CreateGameObject("Counter", &root.GetTransform()).AddComponent<engine::TextLabel>();
        mStand->Pipe = &s.CreateGameObject("Pipe", &root.GetTransform()).GetTransform();
        auto& spawn = s.CreateGameObject("LuggageSpawn", &root.GetTransform());
        spawn.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        mStand->LuggageTransform = &spawn.GetTransform();
        // The belt points have no parent, so they keep their world positions while the stand
        // itself moves and tilts towards them.
        mStand->BeltMovePoint = &s.CreateGameObject("BeltMoveP").GetTransform();
        mStand->BeltMovePoint->SetPosition({BeltX, 0.0f, 20.0f});
        mStand->BeltLuggagePoint = &s.CreateGameObject("BeltLugP").GetTransform();
        mStand->BeltLuggagePoint->SetPosition({BeltX, 0.6f, 20.0f});

        // One controller is shared by the animators of both figures of each passenger; it knows
        // the single trigger "Push".
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddTrigger("Push");
        for (int i = 0; i < passengers; ++i) {
            auto& spot = s.CreateGameObject("Spot " + std::to_string(i), &root.GetTransform());
            // With the stand at z = 20 and turned around, local z = -1.0 - 0.6 * i is world z = 21
            // + 0.6 * i: spot 0 is at 21.0, spot 1 at 21.6, spot 2 at 22.2.
            spot.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f - 0.6f * static_cast<float>(i)});
            mStand->PassengerPoints.push_back(&spot.GetTransform());
            auto& go = s.CreateGameObject("Passenger " + std::to_string(i), &root.GetTransform());
            auto& passenger = go.AddComponent<LuggageStandPassenger>();
            for (const char* figure : {"Man", "Woman"}) {
                auto& f = s.CreateGameObject(figure, &go.GetTransform());
                f.AddComponent<engine::Animator>().Controller = controller;
                passenger.PassengerObjects.push_back(&f);
            }
            mStand->Passengers.push_back(&passenger);
        }
        // Comes last, so that the stand sees its points, passengers, template and stack limit
        // already set.
        mStand->Initialize(mGame.Hub);
    }

    // Bypasses tickets and collisions. No frame passes between the hits, so hops started by
    // earlier ones are still running when the later ones arrive.
    void Hit(int level, int times = 1) {
        for (int i = 0; i < times; ++i) mStand->InteractedWithBullet(level);
    }
    // Uses at(), so asking for a stack that was never started throws and fails the test instead of
    // reading past the list.
    LuggageGroup& Group(std::size_t i) { return *mStand->LuggageGroups.at(i); }
    Player& Runner() { return *mGame.CurrentPlayer(); }
    // The index is not checked here: i must be below the passenger count given to Build.
    glm::vec3 Spot(std::size_t i) { return mStand->PassengerPoints[i]->Position(); }

    TrackScene mGame;
    LuggageStand* mStand = nullptr;
};

TEST_F(LuggageStandTest, FullStacksMoveBackAsNewOnesStart) {
    Build(4, 5);
    const int stackedBefore = mGame.Hub.Statistics.LuggageStacked;
    // Twelve pieces with a limit of 5 split into stacks of 5, 5 and 2, so a new stack starts at
    // the 6th and the 11th hit.
    Hit(1, 12);
    ASSERT_EQ(mStand->LuggageGroups.size(), 3u);
    EXPECT_EQ(Group(0).Count(), 5);
    EXPECT_EQ(Group(1).Count(), 5);
    EXPECT_EQ(Group(2).Count(), 2);
    // A stack moves back by 1.03 when a newer one starts: the first has moved twice (2 * -1.03 =
    // -2.06), the second once, the third not yet. No frame has run, so the positions must hold
    // right after the hits.
    EXPECT_NEAR(Group(0).GetTransform().LocalPosition().z, -2.06f, 1e-4f);
    EXPECT_NEAR(Group(1).GetTransform().LocalPosition().z, -1.03f, 1e-4f);
    EXPECT_NEAR(Group(2).GetTransform().LocalPosition().z, 0.0f, 1e-4f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Group(i).UpperLuggageLimit, 5);
    EXPECT_EQ(mStand->LuggageCounter->Text, "12");
    EXPECT_EQ(mGame.Hub.Statistics.LuggageStacked, stackedBefore + 12);
}

TEST_F(LuggageStandTest, EachTicketBecomesAPieceOfItsLevel) {
    Build();
    Hit(2);
    Hit(3, 2);
    const auto& held = Group(0).LuggageHolder->Luggages;
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0]->Level, 2);
    EXPECT_EQ(held[1]->Level, 3);
    EXPECT_EQ(held[2]->Level, 3);
    // The total adds up levels, not pieces: 2 + 3 + 3 = 8 for three pieces. The counter label
    // shows the same sum.
    EXPECT_EQ(mStand->TotalLuggageCount(), 8);
    EXPECT_EQ(mStand->LuggageCounter->Text, "8");
}

TEST_F(LuggageStandTest, TheFrontPassengerHopsTwiceAroundAndWaitsHiddenAtTheBack) {
    Build(5);
    // A rate of 2 gives hops of 0.5 s, or 30 frames, so 15 frames reach the middle and 15 + 16 =
    // 31 frames are just past the end.
    Runner().FireRate = 2.0f;
    LuggageStandPassenger& front = *mStand->Passengers[0];
    Hit(1);
    // The others moved up one spot.
    ASSERT_EQ(mStand->RotPass.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mStand->RotPass[i].Get(), mStand->Passengers[i + 1].Get());
    EXPECT_NEAR(glm::distance(mStand->Passengers[1]->GetTransform().Position(), Spot(0)), 0.0f, 1e-4f);

    mGame.Frames(15); // 0.25 s: half way up, one turn done
    EXPECT_NEAR(front.GetTransform().Position().y, 1.5f, 0.11f);
    EXPECT_TRUE(front.GetGameObject().ActiveSelf());
    mGame.Frames(16); // past 0.5 s
    EXPECT_FALSE(front.GetGameObject().ActiveSelf());
    EXPECT_NEAR(glm::distance(front.GetTransform().Position(), Spot(4) + glm::vec3(0.0f, 3.0f, 0.0f)), 3.0f, 3.0f);
    EXPECT_NEAR(front.GetTransform().Position().x, Spot(4).x, 1e-4f);
    EXPECT_NEAR(front.GetTransform().Position().z, Spot(4).z, 1e-4f);
    EXPECT_EQ(mStand->RotPass.back().Get(), &front);

    // It shows up again on the next hit, square to the stand.
    Hit(1);
    EXPECT_TRUE(front.GetGameObject().ActiveSelf());
    EXPECT_NEAR(glm::distance(front.GetTransform().Position(), Spot(2)), 0.0f, 1e-4f); // 1, 2, 3 hopped in turn
}

TEST_F(LuggageStandTest, AfterFourHitsTheFirstPassengerIsInFrontAgain) {
    Build(4);
    Runner().FireRate = 4.0f;
    LuggageStandPassenger& first = *mStand->Passengers[0];
    for (int i = 0; i < 4; ++i) {
        Hit(1);
        // At a rate of 4 a hop takes 15 frames, so 20 leave a margin of 5. Each passenger is back
        // in the queue before the next hit, and four hits bring the order round to where it began.
        mGame.Frames(20); // each hop of 0.25 s is over before the next hit
    }
    ASSERT_EQ(mStand->RotPass.size(), 4u);
    EXPECT_EQ(mStand->RotPass.front().Get(), &first);
    Hit(1);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf()) << "hopping again";
    EXPECT_EQ(mStand->RotPass.size(), 3u);
}

TEST_F(LuggageStandTest, HitsWhileEveryPassengerIsHoppingStillStackTheirLuggage) {
    Build(4);
    Runner().FireRate = 1.0f; // hops of a second
    // The first four hits use up the queue; the fifth and sixth find it empty and must still add
    // their pieces, giving stacks of 5 and 1.
    Hit(1, 6);
    EXPECT_TRUE(mStand->RotPass.empty());
    EXPECT_EQ(Group(0).Count(), 5);
    EXPECT_EQ(Group(1).Count(), 1);
    EXPECT_EQ(mStand->LuggageCounter->Text, "6");
    // The hops of 60 frames are over by now, so the four passengers are queued again and the next
    // hit can take one.
    mGame.Frames(70);
    EXPECT_EQ(mStand->RotPass.size(), 4u);
    Hit(1);
    EXPECT_EQ(mStand->RotPass.size(), 3u);
}

TEST_F(LuggageStandTest, HopsNeverLastForeverWhenTheFireRateIsZero) {
    EXPECT_FLOAT_EQ(LuggageStand::HopDuration(2.0f), 0.5f);
    // The duration falls as the rate rises, and a plain 1 / rate would be infinite at 0. A
    // passenger with such a hop would never come back to the queue.
    EXPECT_TRUE(std::isfinite(LuggageStand::HopDuration(0.0f)));
    EXPECT_GT(LuggageStand::HopDuration(0.0f), 0.0f);
}

TEST_F(LuggageStandTest, TheRunnerTipsTheStandOntoTheBeltInOnePointThreeFiveSeconds) {
    Build(4);
    Hit(1, 7);
    mGame.Frames(45); // the hops are over
    Hit(1);           // one passenger hops again, three wait at the front spots
    LuggageHolder& holder = *Group(0).LuggageHolder;
    auto& t = mStand->GetTransform();
    // Reads the lean from where the stand's up axis points, which avoids the several Euler triples
    // that can describe one rotation. At (0, 180, -30) up.x is -0.5, and asin(0.5) is 30 degrees.
    // The clamp keeps rounding from pushing the value outside the range of asin, which would give
    // NaN.
    auto tilt = [&] {
        const glm::vec3 up = t.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        return glm::degrees(std::asin(std::clamp(-up.x, -1.0f, 1.0f))); // 30 when tipped to (0, 180, -30)
    };
    LuggageStandPassenger& waiting = *mStand->RotPass[0];
    const float waitingY = waiting.GetTransform().Position().y;

    mStand->InteractedWithPlayer();
    EXPECT_FALSE(mStand->BoxCollider()->Enabled());

    // The frame counts add up from the contact: 6, 36, 51, 71, 80 and 94 frames. Changing one step
    // shifts the time of every check after it.
    mGame.Frames(6); // 0.1 s: not moved yet; the passengers stand in the layout now
    // Hanging under the layout instead of the stand, the passengers are not carried along when the
    // stand slides and tips.
    EXPECT_EQ(mStand->Passengers[0]->GetTransform().Parent(), &mGame.Layout()->GetTransform());
    EXPECT_NEAR(t.Position().x, StandX, 0.02f);
    mGame.Frames(30); // 0.6 s: at the belt
    EXPECT_NEAR(t.Position().x, BeltX, 0.02f);
    EXPECT_NEAR(tilt(), 0.0f, 1.0f);
    EXPECT_NEAR(waiting.GetTransform().Position().y, waitingY - 0.4f, 0.15f) << "the passengers left at 0.5 s";
    mGame.Frames(15); // 0.85 s: tipped over; the stacks leave for the belt
    EXPECT_NEAR(std::abs(tilt()), 30.0f, 1.5f);
    EXPECT_EQ(holder.GetTransform().Parent(), &mGame.Layout()->GetTransform());
    mGame.Frames(20); // 1.18 s: the stacks are on the belt
    EXPECT_TRUE(holder.OnBelt());
    EXPECT_NEAR(holder.GetTransform().Position().x, BeltX, 1e-3f);
    EXPECT_NEAR(holder.GetTransform().Position().y, 0.6f, 1e-3f);
    // This check at 80 frames and the next at 94 lie on either side of the 1.35 s mark, frame 81,
    // so the bases must still have full size here and be gone there.
    mGame.Frames(9); // 1.33 s: nearly upright again, the bases still stand
    EXPECT_NEAR(tilt(), 0.0f, 1.5f);
    EXPECT_NEAR(Group(0).GetTransform().LocalScale().x, 1.0f, 1e-3f);
    mGame.Frames(14); // 1.57 s: the stack bases have shrunk away, the passengers are gone
    EXPECT_NEAR(Group(0).GetTransform().LocalScale().x, 0.0f, 1e-3f);
    EXPECT_EQ(mGame.Scene.FindObjectsOfType<LuggageStandPassenger>().size(), 0u);

    // A second contact cannot start it again.
    mStand->InteractedWithPlayer();
    EXPECT_TRUE(mStand->Emptied());
}

} // namespace
} // namespace game
