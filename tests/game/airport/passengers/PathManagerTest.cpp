/*
 * Checks how the path manager lays a straight row of steps and an optional level end from
 * templates registered by name. The fixture registers both templates and places the manager at z
 * 100, then the tests read back what was created under the object named "Path". Both parts depend
 * on flags that must be set before CreateStraightPath.
 */
#include <gtest/gtest.h>

#include "game/airport/PathManager.h"
#include "tests/game/save/EconomyScene.h"

namespace game::testing {
namespace {

class PathManagerTest : public ::testing::Test {
protected:
    PathManagerTest() {
        Economy.Scene.RegisterTemplate("Step", [](engine::Scene& s) -> engine::GameObject& { return s.CreateGameObject("Step"); });
        Economy.Scene.RegisterTemplate("End", [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject("End");
            go.AddComponent<game::CustomBehaviour>();
            return go;
        });
        Paths.Initialize(Economy.Hub);
        Paths.GetTransform().SetPosition({10.0f, 0.0f, 100.0f});
        Paths.PathStepObject = "Step";
        Paths.LevelEndObject = "End";
    }
    // Lists the children of each object named "Path" in child order, which is what lets the tests
    // treat the index as the position along the path. The result is empty when no path was made.
    std::vector<engine::GameObject*> Laid() const {
        std::vector<engine::GameObject*> out;
        for (auto* t : Economy.Scene.FindObjectsOfType<engine::Transform>())
            if (t->GetGameObject().Name() == "Path")
                for (engine::Transform* child : t->Children()) out.push_back(&child->GetGameObject());
        return out;
    }

    EconomyScene Economy;
    game::PathManager& Paths = Economy.Scene.CreateGameObject("PathManager").AddComponent<game::PathManager>();
};

TEST_F(PathManagerTest, NothingIsLaidUnlessAskedFor) {
    Paths.CreateStraightPath(3);
    EXPECT_TRUE(Laid().empty());
}

TEST_F(PathManagerTest, StepsFollowTheForwardAxisAndTheLevelEndComesHalfAStepAndAMetreAfterTheLast) {
    Paths.HasCreatePath = true;
    Paths.HasLevelEnd = true;
    Paths.CreateStraightPath(3);
    const auto laid = Laid();
    ASSERT_EQ(laid.size(), 4u);
    // The first step lies 8 behind the manager, at 92, and the next ones 13.75 apart, at 105.75
    // and 119.5. The end then comes at 119.5 + 6.875 + 1 = 127.375.
    const float z0 = 100.0f - 8.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(laid[static_cast<std::size_t>(i)]->Name(), "Step");
        EXPECT_NEAR(laid[static_cast<std::size_t>(i)]->GetTransform().Position().z, z0 + 13.75f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(laid[static_cast<std::size_t>(i)]->GetTransform().Position().x, 10.0f, 1e-4f);
    }
    EXPECT_EQ(laid[3]->Name(), "End");
    EXPECT_NEAR(laid[3]->GetTransform().Position().z, z0 + 13.75f * 0.5f + 13.75f * 2.0f + 1.0f, 1e-3f);
    // Behaviours on the created end object must be initialised with the hub, otherwise they would
    // have no game manager to work with.
    EXPECT_EQ(laid[3]->GetComponent<game::CustomBehaviour>()->GameManager(), &Economy.Hub);
}

} // namespace
} // namespace game::testing
