/*
 * Checks the lookups a CustomBehaviour offers: what they find, when an answer is kept and when it
 * is looked up again. The fixture puts an empty subclass on one object in a scene; the tests then
 * add and destroy components or objects and ask again. The rule running through them is that
 * something destroyed is no longer returned: the lookup falls back to null or to another match.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

class Probe : public CustomBehaviour {};

class CustomBehaviourTest : public ::testing::Test {
protected:
    engine::Scene mScene;
    // Members are initialised in the order they are declared, so the scene must come first, then
    // the object made in it, then the probe on that object.
    engine::GameObject& mObject = mScene.CreateGameObject("Probe");
    Probe& mProbe = mObject.AddComponent<Probe>();
};

TEST_F(CustomBehaviourTest, InitializeStoresTheHubUntilItIsDestroyed) {
    auto& hub = mScene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    EXPECT_EQ(mProbe.GameManager(), nullptr);
    mProbe.Initialize(hub);
    EXPECT_EQ(mProbe.GameManager(), &hub);

    mScene.DestroyImmediate(hub.GetGameObject());
    EXPECT_EQ(mProbe.GameManager(), nullptr);

    auto& other = mScene.CreateGameObject("Other").AddComponent<game::GameManager>();
    mProbe.SetGameManager(&other);
    EXPECT_EQ(mProbe.GameManager(), &other);
}

TEST_F(CustomBehaviourTest, CanvasGroupIsCachedAndLookedUpAgainAfterDestruction) {
    EXPECT_EQ(mProbe.CanvasGroup(), nullptr); // none yet: a later one is still found
    auto& first = mObject.AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(mProbe.CanvasGroup(), &first);

    // Served from the cache: a second group added later does not change the answer.
    auto& second = mObject.AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(mProbe.CanvasGroup(), &first);

    // With the cached group gone, the lookup runs afresh and finds the second one, which was
    // passed over so far.
    mScene.DestroyImmediate(first);
    EXPECT_EQ(mProbe.CanvasGroup(), &second);
    mScene.DestroyImmediate(second);
    EXPECT_EQ(mProbe.CanvasGroup(), nullptr);
}

TEST_F(CustomBehaviourTest, ChildLookupsSearchDescendantsAndOwnLookupsDoNot) {
    auto& child = mScene.CreateGameObject("Hand", &mObject.GetTransform());
    auto& childAnimator = child.AddComponent<engine::Animator>();
    auto& childSphere = child.AddComponent<engine::SphereCollider>();
    // The object itself has no animator or collider yet, so its own lookups give null although the
    // child has both.
    EXPECT_EQ(mProbe.Animator(), nullptr);
    EXPECT_EQ(mProbe.AnimatorInChildren(), &childAnimator);
    EXPECT_EQ(mProbe.Collider(), nullptr);
    EXPECT_EQ(mProbe.ChildCollider(), &childSphere);
    EXPECT_EQ(mProbe.BoxCollider(), nullptr);

    // A collider of the object itself comes before the children's.
    auto& ownBox = mObject.AddComponent<engine::BoxCollider>();
    EXPECT_EQ(mProbe.Collider(), &ownBox);
    EXPECT_EQ(mProbe.BoxCollider(), &ownBox);
    EXPECT_EQ(mProbe.ChildCollider(), &childSphere); // cached until destroyed
    mScene.DestroyImmediate(childSphere);
    // Destroying the cached sphere is what brings about a new search, and that one meets the
    // object's own box.
    EXPECT_EQ(mProbe.ChildCollider(), &ownBox);
}

TEST_F(CustomBehaviourTest, TransformIsTheObjectsOwn) {
    EXPECT_EQ(&mProbe.Transform(), &mObject.GetTransform());
    EXPECT_EQ(&mProbe.Transform(), &mProbe.Transform());
}

TEST_F(CustomBehaviourTest, MainCameraPrefersTheTaggedCameraAndFollowsReplacement) {
    auto& plain = mScene.CreateGameObject("Minimap").AddComponent<engine::Camera>();
    EXPECT_EQ(mProbe.MainCamera(), &plain) << "without a tagged camera, the first one";

    mScene.DestroyImmediate(plain.GetGameObject());
    auto& other = mScene.CreateGameObject("Other").AddComponent<engine::Camera>();
    auto& mainObject = mScene.CreateGameObject("Main Camera");
    mainObject.Tag = "MainCamera";
    auto& main = mainObject.AddComponent<engine::Camera>();
    EXPECT_EQ(mProbe.MainCamera(), &main) << "the destroyed camera is looked up again";
    EXPECT_EQ(mProbe.MainCamera(), &main);
    EXPECT_EQ(main.FieldOfView, 60.0f);

    // Switching off the object or the component both take a camera out of the search; with the
    // tagged one inactive, the untagged one answers.
    mainObject.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(mScene), &other) << "inactive cameras do not count";
    other.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(mScene), nullptr);
}

} // namespace
} // namespace game
