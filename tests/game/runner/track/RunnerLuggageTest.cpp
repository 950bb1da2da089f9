/*
 * Throws pooled luggage pieces onto a small platform and checks how each landing ends: staying
 * with a sign, merging into the piece below, resting on a wrong piece, or turning red and
 * returning to the pool. Throw covers the flight and the landing test, after which a case runs
 * more frames to watch what follows. The last test leaves the platform out and follows a holder
 * that stacks pieces and carries them to the belt. Frame counts are chosen just before and just
 * after an expected moment, so changing a duration in the game means changing them too.
 */
#include <gtest/gtest.h>

#include "tests/game/runner/track/TrackScene.h"

namespace game {
namespace {

using testing::TrackScene;
using Landing = RunnerLuggage::Landing;

// A milestone platform with a box spot and a border, the runner luggage pool and the
// passenger signs. Frames are 1/60 s.
class RunnerLuggageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Start, which puts the runner into the scene.
        mGame.PlayerStart = {0.0f, 0.0f, -50.0f}; // the runner's capsule stays out of the landing tests
        mGame.Start();
        // Centred at y = -0.5 and 1 high, the platform has its top at y = 0 and covers x from -2
        // to 2 and z from -3 to 3.
        AddSolid("Platform", "Untagged", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 6.0f});
        // The box spot and the border are 0.1 high and centred at 0.05, so they stand on the
        // platform with their tops at y = 0.1, the height at which the bad landing cases aim.
        AddSolid("BoxSpot", TAGS::BOX, {1.5f, 0.05f, 2.0f}, {0.8f, 0.1f, 0.8f});
        AddSolid("Border", TAGS::BORDER, {-1.8f, 0.05f, 2.0f}, {0.4f, 0.1f, 0.8f});
    }

    void AddSolid(const char* name, const char* tag, const glm::vec3& at, const glm::vec3& size) {
        auto& go = mGame.Scene.CreateGameObject(name);
        go.Tag = tag;
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    // Throws a piece of `level` from above onto `spot` and lets it land.
    RunnerLuggage& Throw(int level, const glm::vec3& spot) {
        // Starts 3 above and 2 in front of the spot on the z axis. The piece is switched to the
        // mini game before Place sends it off. The flight takes 0.35 * 60 = 21 frames, so 23 leave
        // two for the landing to be decided.
        RunnerLuggage& luggage = mGame.SpawnLuggage(level, spot + glm::vec3(0.0f, 3.0f, -2.0f));
        luggage.SetLuggageToMiniGame();
        luggage.Place(spot);
        mGame.Frames(23); // the 0.35 s flight and the frame of the test
        return luggage;
    }

    std::vector<PassengerRewardSign*> Signs() {
        return mGame.Scene.FindObjectsOfType<PassengerRewardSign>();
    }
    // The pool keeps returned pieces as inactive objects, so a reference from Throw can still be
    // read after the piece has gone back.
    static bool InPool(const RunnerLuggage& l) { return !l.GetGameObject().ActiveSelf(); }

    TrackScene mGame;
};

TEST_F(RunnerLuggageTest, ColourClampsToTheListAndTheLabelShowsTheLevel) {
    // The template has four colours and level n uses entry n - 1, so level 2 takes entry 1 while
    // level 6 is held at the last entry, 3. The label still shows the real level.
    RunnerLuggage& luggage = mGame.SpawnLuggage(6, {0, 1, 0});
    EXPECT_EQ(luggage.BodyColor(), luggage.Colors[3]);
    EXPECT_EQ(luggage.PassengerCount->Text, "+6");
    EXPECT_EQ(luggage.PassengerCount->Color, luggage.TextColors[3]);
    // Activating the same piece again must recolour both the small and the big mesh, whichever of
    // them is showing.
    luggage.Activate(2);
    EXPECT_EQ(luggage.BodyColor(), luggage.Colors[1]);
    EXPECT_EQ(luggage.LuggageMesh->GetPropertyBlock().GetColor("_BaseColor"), luggage.Colors[1]);
    EXPECT_EQ(luggage.BigLuggageMesh->GetPropertyBlock().GetColor("_BaseColor"), luggage.Colors[1]);
}

TEST_F(RunnerLuggageTest, APieceOnThePlatformStaysAndSendsUpItsSign) {
    RunnerLuggage& luggage = Throw(2, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(luggage.LastLanding(), Landing::Landed);
    EXPECT_FALSE(luggage.Wrong);
    EXPECT_TRUE(luggage.BoxCollider()->Enabled());
    EXPECT_NEAR(luggage.GetTransform().Position().y, 0.0f, 1e-4f);
    ASSERT_EQ(Signs().size(), 1u);
    EXPECT_EQ(Signs()[0]->RewardText->Text, "+2");
    // Two seconds are longer than a wrong piece needs to vanish, so a piece still active here is
    // staying.
    mGame.Frames(120);
    EXPECT_FALSE(InPool(luggage));
}

TEST_F(RunnerLuggageTest, BadLandingsTurnRedAndGoBackToThePool) {
    struct Case {
        const char* what;
        glm::vec3 spot;
        Landing expected;
        // The drop of 0.3 s is 18 frames, and one more lets the change show. A piece on the border
        // is red as soon as it lands, hence 0.
        int framesToRed; // a dying piece first drops to 0.25 in 0.3 s
    };
    const Case cases[] = {
        {"box spot", {1.5f, 0.1f, 2.0f}, Landing::Died, 19},
        {"border", {-1.8f, 0.1f, 2.0f}, Landing::Fell, 0},
        {"nothing below", {30.0f, 0.0f, 0.0f}, Landing::Died, 19},
    };
    for (const Case& c : cases) {
        RunnerLuggage& luggage = Throw(1, c.spot);
        EXPECT_EQ(luggage.LastLanding(), c.expected) << c.what;
        mGame.Frames(c.framesToRed);
        EXPECT_TRUE(luggage.Wrong) << c.what;
        EXPECT_EQ(luggage.GetGameObject().Layer, engine::Layers::WrongLuggage) << c.what;
        EXPECT_FALSE(luggage.Rigidbody()->IsKinematic()) << c.what;
        EXPECT_TRUE(luggage.CapsuleCollider()->Enabled()) << c.what;
        // The return to the pool is caught between two checks: 84 frames are 1.4 s and 84 + 12 =
        // 96 frames are 1.6 s after turning red.
        mGame.Frames(84); // 1.4 s after turning red: still shrinking away
        EXPECT_FALSE(InPool(luggage)) << c.what;
        mGame.Frames(12); // 1.6 s
        EXPECT_TRUE(InPool(luggage)) << c.what;
        // The pool restored it.
        EXPECT_FALSE(luggage.Wrong) << c.what;
        EXPECT_TRUE(luggage.Rigidbody()->IsKinematic()) << c.what;
        EXPECT_EQ(luggage.GetGameObject().Layer, engine::Layers::RunnerLuggage) << c.what;
        EXPECT_EQ(luggage.GetTransform().LocalScale(), glm::vec3(1.0f)) << c.what;
    }
    EXPECT_TRUE(Signs().empty());
}

TEST_F(RunnerLuggageTest, ADyingPieceDropsToQuarterHeightFirst) {
    RunnerLuggage& luggage = Throw(1, {1.5f, 1.0f, 2.0f});
    ASSERT_EQ(luggage.LastLanding(), Landing::Died);
    // 15 frames are 0.25 s of the 0.3 s drop: the piece is almost down from y = 1 but must not
    // have turned red yet.
    mGame.Frames(15);
    EXPECT_NEAR(luggage.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_FALSE(luggage.Wrong);
}

TEST_F(RunnerLuggageTest, APieceOnAWrongPieceStaysWithoutASign) {
    RunnerLuggage& below = Throw(3, {0.0f, 0.0f, 0.0f});
    // Clears the sign of the lower piece, so that the empty list checked later speaks for the
    // upper piece alone.
    for (PassengerRewardSign* s : Signs()) s->DeSpawn();
    // Set by hand, which marks the piece as wrong while it stays in place with its box on, ready
    // to be landed on.
    below.Wrong = true;
    RunnerLuggage& top = Throw(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(top.LastLanding(), Landing::StayedOnWrong);
    EXPECT_EQ(below.Level, 3);
    EXPECT_TRUE(top.BoxCollider()->Enabled());
    EXPECT_TRUE(Signs().empty());
    mGame.Frames(60);
    EXPECT_FALSE(InPool(top));
}

TEST_F(RunnerLuggageTest, ThrownPiecesMergeIntoThePieceBelowWhateverTheLevels) {
    RunnerLuggage& below = Throw(3, {0.0f, 0.0f, 0.0f});
    RunnerLuggage& thrown = Throw(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(thrown.LastLanding(), Landing::Merged);
    // The lower piece takes in the thrown one: 3 + 1 = 4, and its label and colour (entry 4 - 1 =
    // 3) follow at once.
    EXPECT_EQ(below.Level, 4);
    EXPECT_EQ(below.PassengerCount->Text, "+4");
    EXPECT_EQ(below.BodyColor(), below.Colors[3]);
    // The merged piece loses its box straight away, although it stays visible while it shrinks.
    EXPECT_FALSE(thrown.BoxCollider()->Enabled());
    mGame.Frames(24);
    EXPECT_FALSE(InPool(thrown));
    mGame.Frames(6);
    EXPECT_TRUE(InPool(thrown)); // shrunk away in 0.5 s
}

TEST_F(RunnerLuggageTest, MergesChainOnTheSameSpot) {
    const glm::vec3 spot{0.5f, 0.0f, -1.0f};
    RunnerLuggage& first = Throw(1, spot);
    EXPECT_EQ(first.LastLanding(), Landing::Landed);
    RunnerLuggage& second = Throw(1, spot);
    EXPECT_EQ(second.LastLanding(), Landing::Merged);
    EXPECT_EQ(first.Level, 2);
    // Lets the second piece finish shrinking (0.5 s is 30 frames) before the third is thrown at
    // the same spot.
    mGame.Frames(31);
    RunnerLuggage& third = Throw(1, spot);
    EXPECT_EQ(third.LastLanding(), Landing::Merged);
    EXPECT_EQ(first.Level, 3);
    EXPECT_FALSE(InPool(first));
}

TEST(LuggageHolderTest, PiecesStackFifthOfAUnitApartAndRideTheBeltOnceThere) {
    TrackScene game;
    game.Start();
    auto& holder = game.Scene.CreateGameObject("Holder").AddComponent<LuggageHolder>();
    holder.Initialize(game.Hub);
    holder.GetTransform().SetPosition({2.9f, 0.5f, 10.0f});
    std::vector<RunnerLuggage*> pieces;
    // Different levels show that the spacing does not depend on them: the pieces rest at heights
    // 0, 0.2 and 0.4.
    for (int level : {1, 2, 3}) {
        pieces.push_back(&game.SpawnLuggage(level, {0, 3, 0}));
        holder.AddLuggage(*pieces.back());
    }
    game.Frames(10);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetTransform().Parent(), &holder.GetTransform());
        EXPECT_NEAR(pieces[i]->GetTransform().LocalPosition().y, 0.2f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(pieces[i]->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    }

    holder.MoveToBelt({4.2f, 0.8f, 10.0f});
    // The holder changes parent at once, before a frame has run; the move itself takes time.
    EXPECT_EQ(holder.GetTransform().Parent(), &game.Layout()->GetTransform());
    // 17 frames are 0.28 s and 19 are 0.32 s, on either side of the arrival. Pieces start sliding
    // on arrival, not when the holder sets off.
    game.Frames(17);
    EXPECT_FALSE(pieces[0]->isSliding);
    game.Frames(2);
    EXPECT_TRUE(holder.OnBelt());
    EXPECT_NEAR(holder.GetTransform().Position().x, 4.2f, 1e-4f);
    EXPECT_NEAR(holder.GetTransform().Position().y, 0.8f, 1e-4f);
    for (RunnerLuggage* piece : pieces) EXPECT_TRUE(piece->isSliding);
}

} // namespace
} // namespace game
