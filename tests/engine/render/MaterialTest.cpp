/*
 * Checks material properties, per-renderer overrides and textures made in code. Properties go by
 * name, and two pairs of names share a value: _Color with _BaseColor, and _MainTex with _BaseMap.
 * A material is shared by the renderers given it until Clone, or a renderer's GetMaterial, makes a
 * separate one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Material;

TEST(MaterialTest, ColorAndBaseColorAreOneProperty) {
    auto m = Material::Create("Gate", {1, 0, 0, 1});
    EXPECT_EQ(m->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    m->SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m->GetColor("_BaseColor"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m->GetBaseColor(), glm::vec4(0, 1, 0, 1));
    // Reading an unset colour gives white, so HasColor is what tells unset from set to white.
    EXPECT_FALSE(m->HasColor("_EmissionColor"));
    EXPECT_EQ(m->GetColor("_EmissionColor"), glm::vec4(1.0f)) << "unset colours read white";
    m->SetFloat("_Fill", 0.25f);
    EXPECT_EQ(m->GetFloat("_Fill"), 0.25f);
    EXPECT_EQ(m->GetFloat("_Other", -1.0f), -1.0f);
}

TEST(MaterialTest, TexturesHaveTilingAndOffsetThatTheShaderReads) {
    auto m = Material::Create("Belt");
    // x and y hold the tiling, z and w the offset; this is the value that leaves texture
    // coordinates unchanged.
    EXPECT_EQ(m->BaseMapScaleOffset(), glm::vec4(1, 1, 0, 0));
    auto stripes = engine::Texture::Stripes(32, 4, {0.18f, 0.2f, 0.21f, 1}, {0.29f, 0.33f, 0.35f, 1});
    m->SetTexture("_BaseMap", stripes);
    m->SetTextureScale("_BaseMap", {1, 8});
    // Set through the other name, the offset still joins the tiling of 1 by 8, giving (1, 8, 0,
    // 0.5) below.
    m->SetTextureOffset("_MainTex", {0, 0.5f});
    EXPECT_EQ(m->GetTexture("_MainTex"), stripes);
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), glm::vec2(0, 0.5f));
    EXPECT_EQ(m->BaseMapScaleOffset(), glm::vec4(1, 8, 0, 0.5f));
}

TEST(MaterialTest, AClonedMaterialChangesAlone) {
    auto shared = Material::Create("Luggage", {0, 0, 1, 1});
    auto copy = shared->Clone();
    copy->SetColor("_BaseColor", {1, 1, 0, 1});
    EXPECT_EQ(shared->GetBaseColor(), glm::vec4(0, 0, 1, 1));
    // The copy needs an id of its own because the frame's opaque draws are sorted by material id.
    EXPECT_NE(copy->Id(), shared->Id());
}

TEST(MaterialTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    engine::Scene scene;
    auto shared = Material::Create("Stand", {1, 1, 1, 1});
    auto& a = scene.CreateGameObject("A").AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), shared);
    auto& b = scene.CreateGameObject("B").AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), shared);
    // The first call gives this renderer its own copy and later calls return the same one, so
    // changes made through it stay off b.
    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a.GetMaterial(), own) << "made once";
    own->SetColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_EQ(b.GetSharedMaterial()->GetBaseColor(), glm::vec4(1.0f));
    EXPECT_EQ(shared->GetBaseColor(), glm::vec4(1.0f));
}

TEST(MaterialTest, APropertyBlockOverridesOnlyWhatItSets) {
    engine::MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    EXPECT_TRUE(block.HasColor("_BaseColor"));
    EXPECT_EQ(block.ColorOr("_BaseColor", glm::vec4(1)), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    // An unset property yields the caller's fallback, which is how a block can leave the
    // material's own value in force.
    EXPECT_EQ(block.ColorOr("_EmissionColor", glm::vec4(0)), glm::vec4(0));
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST(TextureTest, ProceduralTexturesHaveTheirPattern) {
    const glm::vec4 a{1, 0, 0, 1}, b{0, 0, 1, 1};
    auto checker = engine::Texture::Checker(8, 2, a, b);
    EXPECT_EQ(checker->PixelAt(0, 0), a);
    // Two cells across 8 pixels are 4 pixels each. Pixel (5, 0) is in cell (1, 0), an odd sum, so
    // b; (5, 5) is in cell (1, 1), an even sum, so a.
    EXPECT_EQ(checker->PixelAt(5, 0), b);
    EXPECT_EQ(checker->PixelAt(5, 5), a);
    auto stripes = engine::Texture::Stripes(8, 2, a, b);
    EXPECT_EQ(stripes->PixelAt(3, 0), a);
    // Bands are two rows high here: rows 0 and 1 are a, 2 and 3 are b, and row 4 is a again.
    EXPECT_EQ(stripes->PixelAt(3, 2), b) << "bands across v";
    EXPECT_EQ(stripes->PixelAt(0, 4), a);
    auto circle = engine::Texture::SoftCircle(32);
    EXPECT_GT(circle->PixelAt(16, 16).a, 0.95f);
    EXPECT_LT(circle->PixelAt(0, 0).a, 0.01f);
}

TEST(TextureTest, FromPixelsRejectsAWrongSize) {
    engine::LogCapture log;
    // Four pixels at four bytes each need 16 bytes, so 15 are refused with null and one logged
    // error.
    EXPECT_EQ(engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15, 0)), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    auto ok = engine::Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 255, 0, 128});
    ASSERT_NE(ok, nullptr);
    // Pixel (1, 0) is the second group of four bytes, whose last byte, 128, is the alpha: about
    // 0.502.
    EXPECT_NEAR(ok->PixelAt(1, 0).a, 128 / 255.0f, 1e-6f);
}

} // namespace
