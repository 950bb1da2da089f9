/*
 * Checks how canvas groups combine from an object up through its parents: alphas multiply, and one
 * false flag is enough to switch interaction or raycast blocking off. The table test builds a
 * fresh four-level scene for each case, lets the case's Setup change the two groups, then asks for
 * the effective state at the leaf and at the plain object between the groups. A second test puts
 * two groups on one object and expects them to combine by the same rules.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

struct GroupCase {
    std::string Name;
    // Runs after both groups exist and before the state is read, so a case sets just the fields
    // that differ from the defaults (alpha 1, both flags true).
    std::function<void(engine::CanvasGroup& outer, engine::CanvasGroup& inner)> Setup;
    float Alpha;
    bool Interactable;
    bool BlocksRaycasts;
};

// outer group / plain object / inner group / leaf
TEST(CanvasGroupTest, GroupsAddUpDownTheHierarchy) {
    const std::vector<GroupCase> cases = {
        {"defaults", [](auto&, auto&) {}, 1.0f, true, true},
        {"alphas multiply",
            [](engine::CanvasGroup& o, engine::CanvasGroup& i) {
                o.Alpha = 0.5f;
                i.Alpha = 0.4f;
            },
            0.2f, true, true},
        {"an outer group that is not interactable",
            [](engine::CanvasGroup& o, engine::CanvasGroup&) { o.Interactable = false; }, 1.0f, false, true},
        {"an inner group that does not block",
            [](engine::CanvasGroup&, engine::CanvasGroup& i) { i.BlocksRaycasts = false; }, 1.0f, true, false},
        {"a closed outer group (alpha 0, no input)",
            [](engine::CanvasGroup& o, engine::CanvasGroup&) {
                o.Alpha = 0.0f;
                o.Interactable = false;
                o.BlocksRaycasts = false;
            },
            0.0f, false, false},
        {"the inner group ignores the closed outer one",
            [](engine::CanvasGroup& o, engine::CanvasGroup& i) {
                o.Alpha = 0.0f;
                o.Interactable = false;
                o.BlocksRaycasts = false;
                i.Alpha = 0.8f;
                // Cuts the chain at the inner group: the result is its own 0.8 with its default
                // flags, not 0.8 * 0 with input off.
                i.IgnoreParentGroups = true;
            },
            0.8f, true, true},
        {"a disabled group counts for nothing",
            [](engine::CanvasGroup& o, engine::CanvasGroup& i) {
                o.Alpha = 0.5f;
                i.Alpha = 0.0f;
                i.Interactable = false;
                i.IgnoreParentGroups = true;
                // Disabling drops the whole group, IgnoreParentGroups included: the outer group is
                // still reached and gives 0.5, where an enabled inner group would have given 0.
                i.SetEnabled(false);
            },
            0.5f, true, true},
    };
    for (const GroupCase& c : cases) {
        engine::Scene scene;
        engine::GameObject& outerObject = scene.CreateGameObject("outer");
        engine::GameObject& middle = scene.CreateGameObject("middle", &outerObject.GetTransform());
        engine::GameObject& innerObject = scene.CreateGameObject("inner", &middle.GetTransform());
        engine::GameObject& leaf = scene.CreateGameObject("leaf", &innerObject.GetTransform());
        auto& outer = outerObject.AddComponent<engine::CanvasGroup>();
        auto& inner = innerObject.AddComponent<engine::CanvasGroup>();
        c.Setup(outer, inner);
        const engine::CanvasGroup::State s = engine::CanvasGroup::EffectiveState(leaf);
        EXPECT_NEAR(s.Alpha, c.Alpha, 1e-6f) << c.Name;
        EXPECT_EQ(s.Interactable, c.Interactable) << c.Name;
        EXPECT_EQ(s.BlocksRaycasts, c.BlocksRaycasts) << c.Name;
        // Seen from the inner group itself the answer is the same (it includes itself).
        EXPECT_NEAR(inner.EffectiveAlpha(), c.Alpha, 1e-6f) << c.Name;
        // Above the inner group only the outer one counts.
        EXPECT_NEAR(engine::CanvasGroup::EffectiveState(middle).Alpha, outer.Alpha, 1e-6f) << c.Name;
    }
}

TEST(CanvasGroupTest, TwoGroupsOnOneObjectBothCount) {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateGameObject("panel");
    auto& a = go.AddComponent<engine::CanvasGroup>();
    auto& b = go.AddComponent<engine::CanvasGroup>();
    a.Alpha = 0.5f;
    b.Alpha = 0.5f;
    b.BlocksRaycasts = false;
    const engine::CanvasGroup::State s = engine::CanvasGroup::EffectiveState(go);
    // 0.5 * 0.5; stopping at the first group found on the object would give 0.5.
    EXPECT_NEAR(s.Alpha, 0.25f, 1e-6f);
    EXPECT_FALSE(s.BlocksRaycasts);
    EXPECT_TRUE(s.Interactable);
}

} // namespace
