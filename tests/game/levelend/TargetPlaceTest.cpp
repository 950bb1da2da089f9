/*
 * Checks how a target place is moved onto the luggage grid, whose pitch differs between x and z.
 * Place works from the parent's position, while GetPlace works from that of the transform it is
 * given.
 */
#include <gtest/gtest.h>

#include "tests/game/runner/milestones/MilestoneScene.h"

namespace game {
namespace {

TEST(TargetPlaceTest, ThePlaceSnapsToTheLuggageGridUnderItsParent) {
    testing::MilestoneScene game;
    game.Start();
    auto& parent = game.Scene.CreateGameObject("Platform");
    auto& child = game.Scene.CreateGameObject("TargetPlace", &parent.GetTransform());
    auto& place = child.AddComponent<TargetPlace>();
    struct Case {
        glm::vec3 parentAt;
        float x, z;
    };
    const float p = TargetPlace::ZPitch;
    const float q = TargetPlace::XPitch;
    // On x the grid is symmetric, 0.2 giving q and -0.2 giving -q. On z it is not: 0.25 goes up to
    // p, but -0.3 goes to 0.
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f}, Case{{0.1f, 0.0f, 0.2f}, 0.0f, 0.0f},
             Case{{0.2f, 0.0f, 0.25f}, q, p}, Case{{1.0f, 0.0f, 10.0f}, 3 * q, 22 * p},
             Case{{-0.2f, 0.0f, 3.0f * p + 0.01f}, -q, 3 * p}, Case{{-0.1f, 0.0f, -0.3f}, 0.0f, 0.0f}}) { // behind the origin the remainder is negative
        parent.GetTransform().SetPosition(c.parentAt);
        // Set again for each case, since Place overwrites x and z; these offsets must leave no
        // trace in the result.
        child.GetTransform().SetLocalPosition({0.3f, 0.7f, 0.1f});
        place.Place();
        const glm::vec3 at = child.GetTransform().Position();
        EXPECT_NEAR(at.x, c.x, 1e-4f) << c.parentAt.x;
        EXPECT_NEAR(at.z, c.z, 1e-4f) << c.parentAt.z;
        EXPECT_NEAR(at.y, c.parentAt.y + 0.7f, 1e-5f); // its own height is kept
    }
    // GetPlace snaps the given transform's own position, with the z pitch on both axes.
    child.GetTransform().SetPosition({0.25f, 2.0f, 0.5f});
    // An x of 0.25 gives p here, where Place would give a multiple of q.
    EXPECT_NEAR(place.GetPlace(child.GetTransform()).x, p, 1e-4f);
    EXPECT_NEAR(place.GetPlace(child.GetTransform()).z, p, 1e-4f);
    EXPECT_FLOAT_EQ(place.GetPlace(child.GetTransform()).y, 2.0f);
}

} // namespace
} // namespace game
