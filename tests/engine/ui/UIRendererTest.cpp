/*
 * Checks which graphics the UI renderer draws, in what order and with what alpha. Each test builds
 * a small tree of graphics that append their name and alpha to a shared log when drawn. Frame
 * builds a draw list and returns the names in drawing order, and AlphaOf then looks into the same
 * log, so a frame has to be built before alphas are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;

struct DrawnGraphic {
    std::string Name;
    float Alpha;
};

// A graphic that notes when and how it was drawn.
class NotingGraphic : public Graphic {
public:
    explicit NotingGraphic(std::vector<DrawnGraphic>& log) : mLog(log) {}
    void Draw(UIDrawList& /*list*/, float alpha) override { mLog.push_back({GetGameObject().Name(), alpha}); }

private:
    std::vector<DrawnGraphic>& mLog;
};

class UIRendererTest : public uitest::UiFixture {
protected:
    // With no parent given, the element goes under the fixture's main canvas.
    NotingGraphic& Add(const char* name, GameObject* parent = nullptr) {
        return Element(name, {}, parent).GetGameObject().AddComponent<NotingGraphic>(drawn);
    }
    // Clears the log first, so the names and any later AlphaOf call speak of this frame alone.
    std::vector<std::string> Frame() {
        drawn.clear();
        UIDrawList list;
        scene.GetSystem<UIRenderer>().BuildDrawList(list);
        std::vector<std::string> names;
        for (const DrawnGraphic& d : drawn) names.push_back(d.Name);
        return names;
    }
    float AlphaOf(const std::string& name) const {
        for (const DrawnGraphic& d : drawn)
            if (d.Name == name) return d.Alpha;
        // No drawn graphic in these tests has a negative alpha, so -1 marks a name that was not
        // drawn and fails the comparison.
        return -1.0f;
    }
    std::vector<DrawnGraphic> drawn;
};

TEST_F(UIRendererTest, EnablingACanvasMakesTheSceneDrawItsUi) {
    // The fixture's constructor has already added a canvas, and nothing here asks for a renderer,
    // so finding one shows that the canvas brought it in.
    EXPECT_NE(scene.FindSystem<UIRenderer>(), nullptr);
}

TEST_F(UIRendererTest, DrawsParentsBeforeChildrenSiblingsInOrderCanvasesBySortOrder) {
    GameObject& panel = Add("Panel").GetGameObject();
    Add("Title", &panel);
    GameObject& row = Add("Row", &panel).GetGameObject();
    Add("Cell", &row);
    Add("Footer");
    // Made without a parent, so its canvas is a root of its own and is ordered against the main
    // canvas by SortOrder: 5 against 1 puts Popup last.
    GameObject& overlay = scene.CreateGameObject("Overlay");
    overlay.AddComponent<Canvas>().SortOrder = 5;
    Add("Popup", &overlay);
    MainCanvas->SortOrder = 1;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Panel", "Title", "Row", "Cell", "Footer", "Popup"}));

    // Now 0 against 1, so Popup comes first. Moving Row to index 0 also takes its child Cell ahead
    // of Title.
    overlay.GetComponent<Canvas>()->SortOrder = 0;
    row.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Popup", "Panel", "Row", "Cell", "Title", "Footer"}));

    // A canvas inside a canvas draws once, in its own turn.
    overlay.GetTransform().SetParent(&panel.GetTransform(), false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Popup", "Panel", "Row", "Cell", "Title", "Footer"}));
}

TEST_F(UIRendererTest, SkipsInactiveObjectsAndDisabledGraphics) {
    GameObject& panel = Add("Panel").GetGameObject();
    Add("Inside", &panel);
    NotingGraphic& off = Add("Off");
    Add("After");
    off.SetEnabled(false);
    // Deactivating the panel must also drop its child Inside, which is itself still active.
    panel.SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"After"}));
    MainCanvas->SetEnabled(false);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(UIRendererTest, CanvasGroupsMultiplyTheirAlphaDownAndHideWhatIsFullyFaded) {
    GameObject& panel = Add("Panel").GetGameObject();
    panel.AddComponent<CanvasGroup>().Alpha = 0.5f;
    GameObject& inner = Add("Inner", &panel).GetGameObject();
    inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
    GameObject& alone = Add("Alone", &inner).GetGameObject();
    auto& own = alone.AddComponent<CanvasGroup>();
    // Cuts Alone off from Inner, Panel and the canvas group alike, so its alpha is 0.8 and not 0.8
    // x 0.225 = 0.18.
    own.IgnoreParentGroups = true;
    own.Alpha = 0.8f;
    GameObject& hidden = Add("Hidden").GetGameObject();
    hidden.AddComponent<CanvasGroup>().Alpha = 0.0f;
    Add("UnderHidden", &hidden);
    // A group on the canvas object itself counts too: Panel gets 0.9 x 0.5 = 0.45, and Inner 0.45
    // x 0.5 = 0.225.
    auto& upper = CanvasObject->AddComponent<CanvasGroup>();
    upper.Alpha = 0.9f;

    EXPECT_EQ(Frame(), (std::vector<std::string>{"Panel", "Inner", "Alone"}));
    EXPECT_FLOAT_EQ(AlphaOf("Panel"), 0.45f);
    EXPECT_FLOAT_EQ(AlphaOf("Inner"), 0.225f);
    EXPECT_FLOAT_EQ(AlphaOf("Alone"), 0.8f) << "a group that ignores its parents starts afresh";

    upper.SetEnabled(false);
    // Alphas are read from the log, so a new frame is needed before the disabled group shows any
    // effect.
    Frame();
    EXPECT_FLOAT_EQ(AlphaOf("Panel"), 0.5f) << "disabled groups count for nothing";
}

} // namespace
