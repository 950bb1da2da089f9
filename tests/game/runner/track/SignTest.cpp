/*
 * Checks the money sign and the passenger sign: how an amount becomes a caption, and how a spawned
 * sign rises, fades and returns to the pool after one second. Each sign is spawned from the pool
 * and then activated with its value, which fills the label.
 */
#include <gtest/gtest.h>

#include "tests/game/runner/track/TrackScene.h"

namespace game {
namespace {

using testing::TrackScene;

TEST(RewardSignTest, TheMoneySignReadsTheShortAmountRisesFadesAndLeavesAfterASecond) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c : {Case{1500.0f, "$1.5K"}, Case{12.5f, "$12.5"}, Case{3.0f, "$3"}})
        EXPECT_EQ(RewardSign::Caption(c.value), c.text) << c.value;

    TrackScene game;
    game.Start();
    auto* sign = game.Pool().SpawnItem<RewardSign>(ObjectTypes::RewardSign, {0, 1, 0}, nullptr, true);
    ASSERT_NE(sign, nullptr);
    sign->Activate(1500.0f);
    EXPECT_EQ(sign->RewardText->Text, "$1.5K");
    // Half of the sign's second: it is about one unit above its start at y = 1 and partly faded.
    game.Frames(30);
    EXPECT_NEAR(sign->GetTransform().Position().y, 2.0f, 0.6f);
    EXPECT_LT(sign->RewardText->Color.a, 0.9f);
    EXPECT_GT(sign->RewardText->Color.a, 0.1f);
    // 30 + 29 = 59 frames are just short of a second; two more make 61, just past it.
    game.Frames(29);
    EXPECT_TRUE(sign->GetGameObject().ActiveSelf());
    game.Frames(2);
    EXPECT_FALSE(sign->GetGameObject().ActiveSelf());

    // Used again, it starts opaque.
    auto* again = game.Pool().SpawnItem<RewardSign>(ObjectTypes::RewardSign, {0, 1, 0}, nullptr, true);
    // The pool hands back the very same object, so the faded alpha of its first use would remain
    // if Activate did not reset it.
    ASSERT_EQ(again, sign);
    again->Activate(2.0f);
    EXPECT_FLOAT_EQ(again->RewardText->Color.a, 1.0f);
}

TEST(PassengerRewardSignTest, ThePassengerSignShowsPlusNAtDoubleScaleForOneSecond) {
    EXPECT_EQ(PassengerRewardSign::Caption(3), "+3");
    EXPECT_EQ(PassengerRewardSign::Caption(1500), "+1.5K");

    TrackScene game;
    game.Start();
    auto* sign = game.Pool().SpawnItem<PassengerRewardSign>(ObjectTypes::PassengerRewardSign, {0, 1, 0}, nullptr, true);
    ASSERT_NE(sign, nullptr);
    // The double scale is in place on spawning, before Activate.
    EXPECT_EQ(sign->GetTransform().LocalScale(), glm::vec3(2.0f));
    sign->Activate(3);
    EXPECT_EQ(sign->RewardText->Text, "+3");
    game.Frames(30);
    EXPECT_NEAR(sign->GetTransform().Position().y, 2.0f, 0.6f);
    EXPECT_NEAR(sign->GetTransform().EulerAngles().y, 180.0f, 0.5f);
    EXPECT_LT(sign->PassengerIcon->GetMaterial()->GetBaseColor().a, 0.9f);
    game.Frames(31);
    EXPECT_FALSE(sign->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game
