#include <gtest/gtest.h>

#include <memory>

#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/Shapes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace {

// The builders share a colour's material and a character's animator data within a scene;
// a new scene makes its own (the old one's go with it), so a material tinted in one run
// never shows in the next.
TEST(SceneResourcesTest, BuildersShareResourcesWithinASceneOnly) {
    std::weak_ptr<engine::Material> firstWhite;
    std::weak_ptr<const engine::AnimatorController> firstBody;
    {
        engine::Scene scene;
        const auto white = content::PaletteMaterial(scene, "#FFFFFF");
        EXPECT_EQ(content::PaletteMaterial(scene, "#FFFFFF"), white);
        EXPECT_NE(content::PaletteMaterial(scene, "#000000"), white);
        const auto body = content::RunnerBodyController(scene);
        EXPECT_EQ(content::RunnerBodyController(scene), body);
        EXPECT_NE(std::shared_ptr<const void>(content::RunnerHandController(scene)), std::shared_ptr<const void>(body));
        firstWhite = white;
        firstBody = body;
    }
    EXPECT_TRUE(firstWhite.expired());
    EXPECT_TRUE(firstBody.expired());
}

} // namespace
