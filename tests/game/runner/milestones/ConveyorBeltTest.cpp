/*
 * Checks how a conveyor belt carries its riders and scrolls its texture. Riders are holder
 * transforms added to the belt; each step moves them along z and advances the belt's offset, which
 * is also written to the material. Some tests run whole frames, while others call Step directly to
 * choose the time that passes.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "tests/game/runner/milestones/MilestoneScene.h"

namespace game {
namespace {

using testing::MilestoneScene;

class ConveyorBeltTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGame.Start();
        auto& go = mGame.Scene.CreateGameObject("Belt");
        mBelt = &go.AddComponent<ConveyorBelt>();
        mBelt->BeltMat = engine::Material::Create("Belt");
        // Set to something other than zero before Initialize, so that a test can see Initialize
        // reset it.
        mBelt->BeltMat->SetTextureOffset(engine::Material::BaseMap, {0.3f, 0.7f});
        mBelt->Initialize(mGame.Hub);
    }

    // A holder turned onto the belt as the stands turn them.
    engine::Transform& AddRider(float z) {
        auto& t = mGame.Scene.CreateGameObject("Holder").GetTransform();
        t.SetPosition({4.2f, 0.3f, z});
        // After a half turn the holder's own forward points towards negative z, so the rising z
        // expected below shows that its facing does not reverse the travel.
        t.SetEulerAngles({0.0f, 180.0f, 0.0f});
        mBelt->AddObject(t);
        return t;
    }

    MilestoneScene mGame;
    ConveyorBelt* mBelt = nullptr;
};

TEST_F(ConveyorBeltTest, HoldersTravelForwardAtFiveAndAHalfTimesTheSpeed) {
    EXPECT_EQ(mBelt->BeltMat->GetTextureOffset(engine::Material::BaseMap), glm::vec2(0.0f));
    engine::Transform& rider = AddRider(2.0f);
    mGame.Frames(60);
    EXPECT_NEAR(rider.Position().z, 2.0f + 4.4f, 1e-3f); // BeltSpeed 0.8: 4.4 units a second
    EXPECT_NEAR(rider.Position().x, 4.2f, 1e-4f);
    // The offset grows by the bare belt speed, 0.8 in one second, without the factor 5.5 that the
    // riders get.
    EXPECT_NEAR(mBelt->offset, 0.8f, 1e-4f);
    EXPECT_NEAR(mBelt->BeltMat->GetTextureOffset(engine::Material::BaseMap).y, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(mBelt->BeltMat->GetTextureOffset(engine::Material::BaseMap).x, 0.0f);
}

TEST_F(ConveyorBeltTest, AStoppedBeltMovesNothingAndRemovedObjectsStay) {
    engine::Transform& kept = AddRider(0.0f);
    engine::Transform& removed = AddRider(0.0f);
    mBelt->RemoveObjet(removed);
    mBelt->Step(0.5f);
    // 0.5 s x 0.8 x 5.5 = 2.2 units; the same value is expected after the stopped step.
    EXPECT_NEAR(kept.Position().z, 0.5f * 0.8f * 5.5f, 1e-4f);
    EXPECT_FLOAT_EQ(removed.Position().z, 0.0f);

    mBelt->isBeltStopped = true;
    mBelt->Step(0.5f);
    EXPECT_NEAR(kept.Position().z, 0.5f * 0.8f * 5.5f, 1e-4f);
    EXPECT_NEAR(mBelt->offset, 0.4f, 1e-5f);
}

TEST_F(ConveyorBeltTest, ADestroyedRiderIsSkipped) {
    engine::Transform& rider = AddRider(0.0f);
    engine::Transform& other = AddRider(1.0f);
    // The rider is destroyed without being removed from the belt first, so Step meets an entry
    // whose object is gone and must still move the next one.
    mGame.Scene.DestroyImmediate(rider.GetGameObject());
    mBelt->Step(1.0f);
    EXPECT_NEAR(other.Position().z, 1.0f + 4.4f, 1e-4f);
}

} // namespace
} // namespace game
