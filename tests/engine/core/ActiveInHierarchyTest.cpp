#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The flag as the hierarchy defines it: the object and all its ancestors active.
bool WalkedActive(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->ParentObject())
        if (!g->ActiveSelf()) return false;
    return true;
}

// Runs a hook from OnEnable / OnDisable, so tests can change the hierarchy mid-change.
class Hook : public Component {
public:
    std::function<void()> OnEnableHook;
    std::function<void()> OnDisableHook;
    int Enables = 0;
    int Disables = 0;

protected:
    void OnEnable() override {
        ++Enables;
        if (OnEnableHook) OnEnableHook();
    }
    void OnDisable() override {
        ++Disables;
        if (OnDisableHook) OnDisableHook();
    }
};

// root > mid > leaf, root > off (inactive itself) > offChild, and a separate other > otherChild.
class ActiveInHierarchyTest : public ::testing::Test {
protected:
    ActiveInHierarchyTest() {
        mid.GetTransform().SetParent(&root.GetTransform());
        leaf.GetTransform().SetParent(&mid.GetTransform());
        off.GetTransform().SetParent(&root.GetTransform());
        offChild.GetTransform().SetParent(&off.GetTransform());
        otherChild.GetTransform().SetParent(&other.GetTransform());
        off.SetActive(false);
    }

    void ExpectConsistent(const std::string& step) {
        for (const auto& go : scene.Objects())
            EXPECT_EQ(go->ActiveInHierarchy(), WalkedActive(*go)) << step << ": " << go->Name();
    }

    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& mid = scene.CreateGameObject("mid");
    GameObject& leaf = scene.CreateGameObject("leaf");
    GameObject& off = scene.CreateGameObject("off");
    GameObject& offChild = scene.CreateGameObject("offChild");
    GameObject& other = scene.CreateGameObject("other");
    GameObject& otherChild = scene.CreateGameObject("otherChild");
};

TEST_F(ActiveInHierarchyTest, FollowsEveryChangeOfActiveFlagsAndParents) {
    struct Step {
        const char* Name;
        std::function<void()> Do;
    };
    const std::vector<Step> steps = {
        {"initial", [] {}},
        {"root off", [&] { root.SetActive(false); }},
        {"mid off under inactive root", [&] { mid.SetActive(false); }},
        {"root on, mid still off", [&] { root.SetActive(true); }},
        {"mid on", [&] { mid.SetActive(true); }},
        {"leaf moved under inactive off", [&] { leaf.GetTransform().SetParent(&off.GetTransform()); }},
        {"off on", [&] { off.SetActive(true); }},
        {"other off", [&] { other.SetActive(false); }},
        {"mid moved under inactive other", [&] { mid.GetTransform().SetParent(&other.GetTransform(), false); }},
        {"off moved to scene root", [&] { off.GetTransform().SetParent(nullptr); }},
        {"other on", [&] { other.SetActive(true); }},
        {"offChild off, off moved under mid", [&] {
             offChild.SetActive(false);
             off.GetTransform().SetParent(&mid.GetTransform());
         }},
        {"new object under inactive parent", [&] {
             other.SetActive(false);
             scene.CreateGameObject("late", &otherChild.GetTransform());
         }},
    };
    for (const Step& step : steps) {
        step.Do();
        ExpectConsistent(step.Name);
    }
}

TEST_F(ActiveInHierarchyTest, HandlersSeeTheNewStateOfTheWholeSubtree) {
    auto& rootHook = root.AddComponent<Hook>();
    auto& leafHook = leaf.AddComponent<Hook>();
    std::vector<bool> seenInDisable;
    rootHook.OnDisableHook = [&] {
        seenInDisable = {root.ActiveInHierarchy(), mid.ActiveInHierarchy(), leaf.ActiveInHierarchy()};
    };
    root.SetActive(false);
    EXPECT_EQ(seenInDisable, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(leafHook.IsActiveAndEnabled());
    EXPECT_EQ(leafHook.Disables, 1);

    // A handler that switches its object back off in the middle of an activation: the
    // walk stops and the flags end as the hierarchy says.
    rootHook.OnEnableHook = [&] { root.SetActive(false); };
    root.SetActive(true);
    ExpectConsistent("switched back off by a handler");
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_EQ(leafHook.Enables, 1); // only the first activation reached the leaf

    // A handler that moves a child away while its parent is switched off.
    rootHook.OnEnableHook = nullptr;
    root.SetActive(true);
    leafHook.OnDisableHook = [&] { leaf.GetTransform().SetParent(&other.GetTransform()); };
    mid.SetActive(false);
    ExpectConsistent("child moved away by a handler");
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    rootHook.OnDisableHook = leafHook.OnDisableHook = nullptr; // the scene's teardown runs OnDisable too
}

} // namespace
