/*
 * Checks the short animated message shown through the UI manager: its text, the scale of its label
 * over one second, and the hiding of the panel at the end. Time is stepped by hand, with samples
 * on both sides of each expected end.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

class MessageBroadcastPanelTest : public ::testing::Test {
protected:
    void SetUp() override { mUi.Start(); }
    float LabelScale() const { return mUi.Message->TextMessage->GetTransform().LocalScale().x; }
    UiScene mUi;
};

TEST_F(MessageBroadcastPanelTest, PopGrowsAndShrinkShrinksTheMessageInASecondThenThePanelHides) {
    struct Case {
        MessageAnimation animation;
        float from;
        float to;
    };
    // Each animation is sampled at 0, 0.5 and 1.05 seconds: the start scale exactly, somewhere
    // strictly between 0 and 1, then the end scale with the panel hidden.
    for (const Case& c : {Case{MessageAnimation::Pop, 0.0f, 1.0f}, Case{MessageAnimation::Shrink, 1.0f, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.animation));
        mUi.Ui().ShowBroadcastMessageTo("GREAT!", c.animation);
        EXPECT_TRUE(UiScene::Shown(*mUi.Message));
        EXPECT_EQ(mUi.Message->TextMessage->Text, "GREAT!");
        EXPECT_EQ(LabelScale(), c.from);
        mUi.Seconds(0.5f);
        EXPECT_GT(LabelScale(), 0.0f);
        EXPECT_LT(LabelScale(), 1.0f);
        EXPECT_TRUE(UiScene::Shown(*mUi.Message));
        mUi.Seconds(0.55f);
        EXPECT_EQ(LabelScale(), c.to);
        EXPECT_FALSE(UiScene::Shown(*mUi.Message));
    }
}

TEST_F(MessageBroadcastPanelTest, ANewMessageCutsTheRunningOneShortAndItsEndNeverHidesThePanel) {
    mUi.Ui().ShowBroadcastMessageTo("FIRST", MessageAnimation::Pop);
    mUi.Seconds(0.5f);
    mUi.Ui().ShowBroadcastMessageTo("SECOND", MessageAnimation::Shrink);
    EXPECT_EQ(LabelScale(), 1.0f);
    // Now 1.1 seconds after FIRST but only 0.6 into SECOND. If the first animation's end were
    // still pending, it would have hidden the panel by now.
    mUi.Seconds(0.6f); // past the end the first message would have had
    EXPECT_TRUE(UiScene::Shown(*mUi.Message));
    EXPECT_EQ(mUi.Message->TextMessage->Text, "SECOND");
    EXPECT_GT(LabelScale(), 0.0f);
    // Brings SECOND to 1.1 seconds, past its own end.
    mUi.Seconds(0.5f);
    EXPECT_FALSE(UiScene::Shown(*mUi.Message));
}

TEST_F(MessageBroadcastPanelTest, AnAnimationThatIsNoMemberShowsNothing) {
    // Called on the panel itself with the enum's end marker. The request has to be dropped before
    // anything changes: the object stays inactive as start-up left it, and the menu remains the
    // current panel.
    mUi.Message->OutputMessage("NOTHING", MessageAnimation::MAX);
    EXPECT_FALSE(mUi.Message->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mUi.Message->TextMessage->Text.empty());
    EXPECT_EQ(mUi.Ui().CurrentUIPanel.Get(), mUi.Menu);
}

} // namespace
} // namespace game::testing
