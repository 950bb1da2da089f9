/*
 * Checks the tower that ends the track and two obstacles. Tickets count the tower's value down
 * until it sinks, while a runner who reaches it standing completes the level. A saw must turn at a
 * steady pace once the game has started, and contact with a saw or with money must change nothing.
 * Tests call the interaction methods directly, without any collision, and run frames where a
 * movement has to play out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/runner/CollectableMoney.h"
#include "game/runner/SawStatic.h"
#include "game/runner/Tower.h"
#include "tests/game/runner/track/TrackScene.h"

namespace game {
namespace {

using testing::TrackScene;

class TowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.Start();
        auto& go = mGame.Scene.CreateGameObject("Tower");
        go.Tag = TAGS::INTERACTABLE;
        go.GetTransform().SetLocalPosition({0.0f, 0.0f, 20.0f});
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        mTower = &go.AddComponent<Tower>();
        // Value and the label are set before Initialize. 20 is not a multiple of the 6 used per
        // hit, so the last hit overshoots.
        mTower->Value = 20;
        mTower->ValueText = &mGame.Scene.CreateGameObject("Value", &go.GetTransform()).AddComponent<engine::TextLabel>();
        auto& money = mGame.Scene.CreateGameObject("Money", &go.GetTransform());
        mTower->CollectableMoney = &money.AddComponent<CollectableMoney>();
        mTower->Initialize(mGame.Hub);
    }

    TrackScene mGame;
    Tower* mTower = nullptr;
};

TEST_F(TowerTest, TicketsCountTheTowerDownUntilItSinksAndFlyOn) {
    auto* ticket = mGame.Pool().SpawnItem<Ticket>(ObjectTypes::Ticket, {0, 1, 18}, nullptr, true);
    ASSERT_NE(ticket, nullptr);
    ticket->CanFly = true;
    const int sunkBefore = mGame.Hub.Statistics.TowersSunk;
    // Each hit takes 6 off: 20 becomes 14, 8 and 2. The tower keeps its collider as long as
    // something is left.
    for (const char* expected : {"14", "8", "2"}) {
        mTower->InteractedWithBullet(6);
        mTower->BulletInteraction(*ticket);
        EXPECT_EQ(mTower->ValueText->Text, expected);
        EXPECT_TRUE(mTower->BoxCollider()->Enabled());
    }
    EXPECT_TRUE(ticket->GetGameObject().ActiveSelf()); // the tower never takes a ticket
    EXPECT_TRUE(ticket->CanFly);

    // 2 - 6 would be -4, but the value stops at 0. The sunk state, the collider and the statistic
    // change in the same call; the movement follows over the next frames.
    mTower->InteractedWithBullet(6);
    EXPECT_EQ(mTower->Value, 0);
    EXPECT_EQ(mTower->ValueText->Text, "0");
    EXPECT_TRUE(mTower->IsSunk());
    EXPECT_FALSE(mTower->BoxCollider()->Enabled());
    EXPECT_EQ(mGame.Hub.Statistics.TowersSunk, sunkBefore + 1);
    mGame.Frames(15); // 0.25 s: the 0.2 s sink is over
    EXPECT_NEAR(mTower->GetTransform().LocalPosition().y, Tower::SunkHeight, 1e-4f);

    mTower->InteractedWithBullet(6); // a late ticket neither raises the count nor sinks it twice
    EXPECT_EQ(mGame.Hub.Statistics.TowersSunk, sunkBefore + 1);
}

TEST_F(TowerTest, ReachingAStandingTowerCompletesTheLevel) {
    int completed = 0;
    auto sub = mGame.Hub.OnLevelCompleted.Subscribe([&] { ++completed; });
    // The tower still has its full value of 20 here, so contact completes the level exactly once
    // and the level number reads 2.
    mTower->InteractedWithPlayer();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mGame.Players().GetLevelNumber(), 2);
}

TEST(ObstacleTest, ASawSpinsFromTheStartOfTheGameOneTurnPerRotateSpeed) {
    TrackScene game;
    game.Start();
    auto& go = game.Scene.CreateGameObject("Saw");
    auto& saw = go.AddComponent<SawStatic>();
    // RotateSpeed is the time of one turn in seconds, so a larger value makes a slower saw: at 2.0
    // half a second gives 360 / 4 = 90 degrees.
    saw.RotateSpeed = 2.0f;
    auto& blade = game.Scene.CreateGameObject("Blade", &go.GetTransform());
    saw.Blade = &blade.GetTransform();
    saw.Initialize(game.Hub);

    // The scene is running but StartGame has not been called yet, so the blade must stay still.
    game.Frames(30);
    EXPECT_NEAR(blade.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f); // not before the start

    game.Hub.StartGame();
    // Where the blade's own x axis points after some more frames, in degrees about z.
    auto angleAfter = [&](int frames) {
        // Each call moves time on, so the checks below build on one another: 30, 60, 120 and 270
        // frames after the start. Reordering them changes what they measure.
        game.Frames(frames);
        const glm::vec3 x = blade.GetTransform().LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        return glm::degrees(std::atan2(x.y, x.x));
    };
    EXPECT_NEAR(angleAfter(30), -90.0f, 1.0f);              // 0.5 s: a quarter turn, clockwise
    // At half a turn atan2 can give 180 or -180 depending on rounding, so the sign is dropped.
    EXPECT_NEAR(std::abs(angleAfter(30)), 180.0f, 1.0f);    // 1 s: half a turn
    EXPECT_NEAR(angleAfter(60), 0.0f, 1.0f);                // 2 s: one full turn
    // 4.5 s at 2 s per turn are 2.25 turns, which leaves a quarter turn. A spin that stopped or
    // paused after one turn would miss this angle.
    EXPECT_NEAR(angleAfter(150), -90.0f, 1.0f);             // 4.5 s: the spin goes on at the same pace
    EXPECT_TRUE(engine::Tweens::IsTweening(blade.GetTransform()));
}

TEST(ObstacleTest, RunningIntoASawOrMoneyChangesNothing) {
    TrackScene game;
    game.Start();
    auto& saw = game.Scene.CreateGameObject("Saw").AddComponent<SawStatic>();
    auto& money = game.Scene.CreateGameObject("Money").AddComponent<CollectableMoney>();
    money.Value = 10.0f;
    saw.Initialize(game.Hub);
    money.Initialize(game.Hub);
    int completed = 0;
    auto sub = game.Hub.OnLevelCompleted.Subscribe([&] { ++completed; });
    // Read before the contacts, so the later comparison holds whatever the starting balance is.
    const float coins = game.Players().GetTotalCoinCount();
    saw.InteractedWithPlayer();
    money.InteractedWithPlayer();
    money.InteractedWithBullet(3);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(game.Players().GetTotalCoinCount(), coins);
    EXPECT_FLOAT_EQ(money.Value, 10.0f);
    EXPECT_TRUE(money.GetGameObject().ActiveSelf());
    // Money leaves the scene through an explicit Deactivate; the contacts and the hit above left
    // it active.
    money.Deactivate();
    EXPECT_FALSE(money.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game
