/*
 * Exercises the cache a scene hands out through GetSystem. An entry is found by key and resource
 * type together; on a miss Get calls the given maker and keeps its result, while Find only looks.
 * The tests count maker calls and watch a weak_ptr to see what is stored and when it is let go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ResourceCache.h"
#include "engine/core/Scene.h"

namespace {

struct Shape {
    std::string Name;
};
struct Look {
    std::string Name;
};

TEST(ResourceCacheTest, MakesEachKeyOncePerTypeAndScene) {
    engine::Scene scene;
    auto& cache = scene.GetSystem<engine::ResourceCache>();
    int made = 0;
    auto make = [&made] {
        ++made;
        return std::make_shared<Shape>(Shape{"box"});
    };
    const std::shared_ptr<Shape> first = cache.Get<Shape>("box", make);
    EXPECT_EQ(cache.Get<Shape>("box", make), first);
    EXPECT_EQ(made, 1);
    // The same key names another resource of another type; a const view shares the entry.
    const auto look = cache.Get<Look>("box", [] { return std::make_shared<Look>(Look{"look"}); });
    EXPECT_EQ(look->Name, "look");
    EXPECT_EQ(cache.Get<const Shape>("box", make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(cache.Find<Look>("missing"), nullptr);

    // Another scene has a cache of its own.
    engine::Scene other;
    EXPECT_NE(other.GetSystem<engine::ResourceCache>().Get<Shape>("box", make), first);
    EXPECT_EQ(made, 2);
}

TEST(ResourceCacheTest, ANullResultIsNotKept) {
    engine::Scene scene;
    auto& cache = scene.GetSystem<engine::ResourceCache>();
    // Nothing is stored for a null, so the later Get calls its own maker and a failed load can
    // succeed on a second try.
    EXPECT_EQ(cache.Get<Shape>("broken", [] { return std::shared_ptr<Shape>(); }), nullptr);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_NE(cache.Get<Shape>("broken", [] { return std::make_shared<Shape>(); }), nullptr);
}

TEST(ResourceCacheTest, ResourcesGoWithTheSceneOrAClear) {
    std::weak_ptr<Shape> kept;
    {
        engine::Scene scene;
        // A weak_ptr doesn't keep the shape alive, so once the temporary returned by Get is gone,
        // the cache holds the one owner left.
        kept = scene.GetSystem<engine::ResourceCache>().Get<Shape>("box", [] { return std::make_shared<Shape>(); });
        EXPECT_FALSE(kept.expired());
    }
    EXPECT_TRUE(kept.expired());

    engine::Scene scene;
    auto& cache = scene.GetSystem<engine::ResourceCache>();
    const auto inUse = cache.Get<Shape>("box", [] { return std::make_shared<Shape>(); });
    kept = cache.Get<Shape>("other", [] { return std::make_shared<Shape>(); });
    // Drops the cache's share of both: the shape under "other" has no further owner and expires,
    // while "box" lives on through inUse.
    cache.Clear();
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(cache.Find<Shape>("box"), nullptr);
    EXPECT_NE(inUse, nullptr) << "a resource still used stays with its user";
}

} // namespace
