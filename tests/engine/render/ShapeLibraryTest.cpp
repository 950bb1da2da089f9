/*
 * Checks that shapes asked for through Mesh::Box and Texture::White are shared within the current
 * ShapeLibrary and are freed with it. Constructing a library makes it the current one, and
 * destroying it brings the one before back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Texture.h"

namespace {

using engine::Mesh;
using engine::ShapeLibrary;
using engine::Texture;

TEST(ShapeLibraryTest, ShapesAreMadeOncePerLibraryAndGoWithIt) {
    ShapeLibrary& before = ShapeLibrary::Current();
    std::weak_ptr<const Mesh> box;
    std::weak_ptr<Texture> white;
    {
        ShapeLibrary library;
        EXPECT_EQ(&ShapeLibrary::Current(), &library);
        const auto b = Mesh::Box({1.0f, 2.0f, 3.0f});
        EXPECT_EQ(Mesh::Box({1.0f, 2.0f, 3.0f}), b);
        EXPECT_NE(Mesh::Box({1.0f, 2.0f, 4.0f}), b);
        const auto w = Texture::White();
        EXPECT_EQ(Texture::White(), w);
        // Two sizes of box and one white texture: the repeated requests added nothing.
        EXPECT_EQ(library.Count(), 3u);
        {
            ShapeLibrary inner;
            EXPECT_NE(Mesh::Box({1.0f, 2.0f, 3.0f}), b) << "a library has shapes of its own";
        }
        EXPECT_EQ(Mesh::Box({1.0f, 2.0f, 3.0f}), b);
        // Weak pointers do not keep the shapes alive past this scope.
        box = b;
        white = w;
    }
    EXPECT_TRUE(box.expired());
    EXPECT_TRUE(white.expired());
    EXPECT_EQ(&ShapeLibrary::Current(), &before);
}

} // namespace
