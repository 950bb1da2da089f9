/*
 * Checks the ranking and new item screens, which the ordinary test scene lacks. A derived scene
 * builds both and puts them in the UI manager's slots before start-up, so they are initialised and
 * hidden along with the other panels. The tests then call the screens directly, since the game
 * flow tried here opens neither. They cover the filling of rows and labels, out-of-range ranks,
 * and what becomes of running animations when a screen hides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"
#include "game/ui/NewItemPanel.h"
#include "game/ui/RankingPanel.h"
#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

// The screens with a four-row ranking and the new item screen in their slots.
class ReadyMadeScene : public UiScene {
public:
    ReadyMadeScene() {
        engine::GameObject& canvas = Canvas->GetGameObject();
        Ranking = &Panel<game::RankingPanel>("Ranking", canvas);
        for (int i = 0; i < 4; ++i) {
            // Rows are 160 high and 200 apart, at y = 300, 100, -100 and -300, which leaves a gap
            // of 40 between neighbours.
            engine::GameObject& row = Piece("Row", Ranking->GetGameObject(), {900.0f, 160.0f}, {0.0f, 300.0f - 200.0f * i});
            game::RankSlot slot;
            slot.Transform = &row.GetTransform();
            slot.Name = &Label("Name", row);
            slot.Coin = &Label("Coin", row);
            slot.Name->Text = "name" + std::to_string(i);
            slot.Coin->Text = "coin" + std::to_string(i);
            slot.PlayerBg = &Piece("PlayerBg", row);
            // The highlight starts off, so a test that finds it on knows a rank call turned it on.
            slot.PlayerBg->SetActive(false);
            Ranking->RankSlots.push_back(slot);
        }
        NewItem = &Panel<game::NewItemPanel>("NewItem", canvas);
        engine::GameObject& item = NewItem->GetGameObject();
        NewItem->HeaderText = &Label("HeaderText", item);
        NewItem->LeftText = &Label("LeftText", item);
        NewItem->RightText = &Label("RightText", item);
        NewItem->Icon = &Piece("Icon", item, {300.0f, 300.0f}).AddComponent<engine::Image>();
        NewItem->Claim = &Button("Claim", item, {0.0f, -500.0f});
        // Slots are indexed by the enum's value. They have to be filled before Start, which is
        // when the manager initialises its panels.
        Ui().UIPanels[static_cast<std::size_t>(Panels::Ranking)] = Ranking;
        Ui().UIPanels[static_cast<std::size_t>(Panels::NewItem)] = NewItem;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const game::RankSlot& slot : Ranking->RankSlots) out.push_back(slot.Name->Text);
        return out;
    }
    std::vector<std::string> Coins() const {
        std::vector<std::string> out;
        for (const game::RankSlot& slot : Ranking->RankSlots) out.push_back(slot.Coin->Text);
        return out;
    }

    game::RankingPanel* Ranking = nullptr;
    game::NewItemPanel* NewItem = nullptr;
};

using Strings = std::vector<std::string>;

class ReadyMadePanelTest : public ::testing::Test {
protected:
    void SetUp() override { ui.Start(); }
    ReadyMadeScene ui;
};

TEST_F(ReadyMadePanelTest, NothingOpensEitherScreen) {
    EXPECT_FALSE(UiScene::Shown(*ui.Ranking));
    EXPECT_FALSE(UiScene::Shown(*ui.NewItem));
    ui.Hub.StartGame();
    ui.Hub.LevelCompleted();
    ui.Hub.ResetToMainMenu();
    // Longer than the one-second delay before the finish card, so a screen opened late by the same
    // events would be caught too.
    ui.Seconds(1.5f);
    EXPECT_FALSE(UiScene::Shown(*ui.Ranking));
    EXPECT_FALSE(UiScene::Shown(*ui.NewItem));
}

TEST_F(ReadyMadePanelTest, TheRankingFillsItsRowsInOrder) {
    ui.Ranking->SetNames("Ann", "Bo", "Cy", "Di");
    ui.Ranking->SetRewardCoins(400, 300, 200, 100);
    EXPECT_EQ(ui.Names(), (Strings{"Ann", "Bo", "Cy", "Di"}));
    EXPECT_EQ(ui.Coins(), (Strings{"400", "300", "200", "100"}));

    // The third argument is the zero-based row of the player and the last one asks for the pulse.
    // Here row 2 gets the highlight and no tween starts.
    ui.Ranking->UpdateLabelsFromList({"E", "F", "G", "H"}, {8, 7, 6, -5}, 2, false);
    EXPECT_EQ(ui.Names(), (Strings{"E", "F", "G", "H"}));
    EXPECT_EQ(ui.Coins(), (Strings{"8", "7", "6", "-5"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui.Ranking->RankSlots[i].PlayerBg->ActiveSelf(), i == 2) << i;
    EXPECT_FALSE(ui.Ranking->PlayerScaleTween().IsActive());

    // Short lists fill the rows they reach; a player row outside the rows shows nothing.
    ui.Ranking->SetNames(Strings{"X"});
    // Two coins reach rows 0 and 1, which become 1 and 2, while rows 2 and 3 keep 6 and -5 from
    // the previous call. In the same way the single name replaces just row 0.
    ui.Ranking->SetRewardCoins(std::vector<int>{1, 2});
    // The valid rows are 0 to 3, so 4 and -1 are the nearest values outside on either side. Both
    // ask for the pulse, yet no tween may start.
    ui.Ranking->SetPlayerRank(4, true);
    ui.Ranking->SetPlayerRank(-1, true);
    EXPECT_EQ(ui.Names(), (Strings{"X", "F", "G", "H"}));
    EXPECT_EQ(ui.Coins(), (Strings{"1", "2", "6", "-5"}));
    EXPECT_FALSE(ui.Ranking->PlayerScaleTween().IsActive());
}

TEST_F(ReadyMadePanelTest, ThePlayersRowPulsesUntilTheRankingHides) {
    ui.Ranking->ShowPanel();
    ui.Ranking->SetPlayerRank(1, true);
    engine::Transform& row = *ui.Ranking->RankSlots[1].Transform;
    ui.Seconds(0.1f);
    const float mid = row.LocalScale().x;
    // The bounds are strict so that the sample must fall in the middle of a pulse between scale 1
    // and 1.2.
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 1.2f);
    ui.Seconds(0.5f); // endless: still going after two loops
    EXPECT_TRUE(ui.Ranking->PlayerScaleTween().IsActive());

    ui.Ranking->HidePanel();
    // Hiding stops the tween without resetting the row, so the scale is noted now and compared
    // after a further 0.2 seconds to show that nothing moves it any more.
    const float stopped = row.LocalScale().x;
    ui.Seconds(0.2f);
    EXPECT_FALSE(ui.Ranking->PlayerScaleTween().IsActive());
    EXPECT_FLOAT_EQ(row.LocalScale().x, stopped) << "stopped where it stood";
    EXPECT_FALSE(UiScene::Shown(*ui.Ranking));
}

TEST_F(ReadyMadePanelTest, TheNewItemScreenShowsItsItemAndClaimCloses) {
    const engine::Sprite plane = engine::Sprite::FromIcon(engine::Icon::Plane);
    ui.NewItem->UpdateLabels("NEW PLANE", plane, "Seats 40", "Speed 2x");
    EXPECT_EQ(ui.NewItem->HeaderText->Text, "NEW PLANE");
    EXPECT_EQ(ui.NewItem->LeftText->Text, "Seats 40");
    EXPECT_EQ(ui.NewItem->RightText->Text, "Speed 2x");
    EXPECT_EQ(ui.NewItem->Icon->Sprite.Shape, engine::SpriteShape::Icon);
    EXPECT_EQ(ui.NewItem->Icon->Sprite.Icon, engine::Icon::Plane);

    // Shown this way the screen holds back its claim button, so it can't be closed with it until
    // ShowClaim is called.
    ui.NewItem->ShowPanel(false);
    EXPECT_TRUE(UiScene::Shown(*ui.NewItem));
    EXPECT_FALSE(UiScene::Active(ui.NewItem->Claim));
    ui.NewItem->ShowClaim(false);
    EXPECT_TRUE(UiScene::Active(ui.NewItem->Claim));
    ui.Frames(1);

    ui.Tap(UiScene::CentreOf(*ui.NewItem->Claim));
    EXPECT_FALSE(UiScene::Shown(*ui.NewItem));
}

TEST_F(ReadyMadePanelTest, HidingAfterAnAnimatedClaimPutsTheButtonBackAtScaleOne) {
    ui.NewItem->ShowPanel(false);
    ui.NewItem->ShowClaim(true);
    EXPECT_TRUE(UiScene::Active(ui.NewItem->Claim));
    engine::Transform& claim = ui.NewItem->Claim->GetTransform();
    ui.Seconds(0.1f);
    // Makes sure the animation has moved the scale away from 1, otherwise the reset checked below
    // would prove nothing.
    EXPECT_GT(claim.LocalScale().x, 1.0f);

    ui.NewItem->HidePanel();
    EXPECT_EQ(claim.LocalScale(), glm::vec3(1.0f));
    // A tween that outlived the hiding would write the scale again during this time. Unlike the
    // ranking's row, the button must end at exactly 1, ready for the next showing.
    ui.Seconds(0.3f);
    EXPECT_EQ(claim.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(ui.NewItem->ClaimTween().IsActive());
}

} // namespace
} // namespace game::testing
