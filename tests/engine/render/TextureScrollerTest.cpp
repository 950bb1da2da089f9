#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureScroller.h"

namespace {

glm::vec2 BaseOffset(engine::Material& material) { return material.GetTextureOffset(engine::Material::BaseMap); }

TEST(TextureScrollerTest, OffsetAdvancesWithTimeAndWraps) {
    engine::Time::Reset();
    engine::Time::SetFixedStep(true);
    engine::Scene scene("Scroll");
    engine::GameObject& go = scene.CreateGameObject("Steps");
    auto& renderer = go.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Create("Steps"));
    auto& scroller = go.AddComponent<engine::TextureScroller>();
    scroller.Target = &renderer;
    scroller.Speed = {0.0f, -1.5f};
    scene.RunFrames(20); // a third of a second
    const glm::vec2 offset = scroller.Offset();
    EXPECT_GE(offset.y, 0.0f);
    EXPECT_LT(offset.y, 1.0f);
    EXPECT_NEAR(offset.y, 1.0f - 1.5f * 20.0f / 60.0f, 0.05f);
    EXPECT_EQ(renderer.GetMaterial()->GetTextureOffset(engine::Material::BaseMap), offset);
}

// A belt driven by the game: the shared material of all its pieces moves by the distances
// it is given, keeps its precision over hours, and a stopped belt stays where it is.
TEST(TextureScrollerTest, DrivenBeltMovesItsSharedMaterialByEachStep) {
    engine::Scene scene("Belt");
    engine::GameObject& go = scene.CreateGameObject("Belt");
    auto material = engine::Material::Create("Belt");
    material->SetTextureOffset(engine::Material::BaseMap, {0.3f, 0.7f});
    auto& scroller = go.AddComponent<engine::TextureScroller>();
    scroller.SharedMaterial = material;

    scroller.ResetOffset();
    EXPECT_EQ(BaseOffset(*material), glm::vec2(0.0f));
    scroller.Scroll({0.0f, 0.25f});
    scroller.Scroll({0.0f, 0.5f});
    EXPECT_NEAR(BaseOffset(*material).y, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(BaseOffset(*material).x, 0.0f);

    // Ten hours at 60 steps a second of 0.8 / 60 texture units each.
    for (int step = 0; step < 10 * 3600 * 60; ++step) scroller.Scroll({0.0f, 0.8f / 60.0f});
    const float y = BaseOffset(*material).y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LT(y, 1.0f);
    const glm::vec2 before = BaseOffset(*material);
    scene.RunFrames(10); // no speed of its own: frames alone do not move a driven belt
    EXPECT_EQ(BaseOffset(*material), before);
    scroller.Scroll({0.0f, 0.01f});
    EXPECT_GT(std::abs(BaseOffset(*material).y - before.y), 0.005f) << "a step after hours still shows";
}

} // namespace
