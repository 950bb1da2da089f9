/*
 * Pins down the rotation convention and the transform hierarchy built on it. The Euler tests fix
 * axis directions, order of turns and the range of angles read back; the transform tests then rely
 * on those to check world values through parents, reparenting, lookups and cycle refusal. The last
 * test drives the cached poses with random writes and reads and compares them with a plain
 * recomputation.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// The tolerance is absolute and applies to each component by itself, so it suits the small
// coordinates used here.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(EulerConvention, TurnsMatchTheWorldAxes) {
    struct Case {
        glm::vec3 Euler;
        glm::vec3 ForwardAfter;
    };
    // y up, +z forward, +x right, left-handed: +90 about y faces right, +90 about x faces down.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 0, 90}, {0, 0, 1}}, // roll keeps forward
    };
    for (const auto& c : cases) ExpectVec(QuatFromEuler(c.Euler) * Vec3Forward, c.ForwardAfter);
    // A roll of +90 takes up to -x (z applied first, then x, then y).
    ExpectVec(QuatFromEuler({0, 0, 90}) * Vec3Up, {-1, 0, 0});
}

TEST(EulerConvention, OrderIsZThenXThenY) {
    const glm::vec3 e{30, 45, 60};
    const glm::quat expected = QuatFromEuler({0, e.y, 0}) * QuatFromEuler({e.x, 0, 0}) * QuatFromEuler({0, 0, e.z});
    const glm::quat q = QuatFromEuler(e);
    // A quaternion and its negative are the same rotation, so the dot product of two equal unit
    // rotations may be 1 or -1; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
}

TEST(EulerConvention, RoundTripsThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 180, -30 + 360}, {10, 20, 30}, {350, 5, 120}, {45, 270, 0}, {0, 0, 0}};
    for (const auto& e : cases) {
        const glm::quat q = QuatFromEuler(e);
        // Different angle triples can describe one rotation, so the general round trip compares
        // quaternions instead of angles.
        const glm::quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(EulerFromQuat(QuatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // The roll goes in as -30 and comes back as 330: negative angles are read back as their
    // equivalent within a full turn.
    ExpectVec(EulerFromQuat(QuatFromEuler({0, 180, -30})), {0, 180, 330}, 1e-3f);
}

TEST(EulerConvention, LookRotationFacesTheDirection) {
    const glm::vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {0.3f, 0.5f, 0.8f}};
    // The last direction has a length of about 0.99, so the expected side is normalized while
    // LookRotation gets the raw vector.
    for (const auto& d : dirs) ExpectVec(LookRotation(d) * Vec3Forward, glm::normalize(d));
    // Looking straight down keeps right as +x.
    ExpectVec(LookRotation({0, -1, 0}) * Vec3Right, {1, 0, 0});
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    Scene scene;
    auto& parent = scene.CreateGameObject("parent").GetTransform();
    auto& child = scene.CreateGameObject("child", &parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned by the parent to (2, 0, 0) and
    // added to (10, 0, 0), which gives 12 along x.
    child.SetLocalPosition({0, 0, 1});
    // One unit forward of a parent turned right, scaled by 2.
    ExpectVec(child.Position(), {12, 0, 0});
    ExpectVec(child.Forward(), {1, 0, 0});
    ExpectVec(child.LossyScale(), {2, 2, 2});
    ExpectVec(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    // Setting a world position must undo the parent: (10, 5, 0) less (10, 0, 0) leaves (0, 5, 0),
    // the turn about y does not touch it, and dividing by the scale of 2 gives 2.5.
    child.SetPosition({10, 5, 0});
    ExpectVec(child.LocalPosition(), {0, 2.5f, 0});
    parent.SetLocalPosition({0, 0, 0}); // moving the parent moves the cached child
    ExpectVec(child.Position(), {0, 5, 0});
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Scene scene;
    auto& a = scene.CreateGameObject("a").GetTransform();
    auto& b = scene.CreateGameObject("b").GetTransform();
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    b.SetPosition({5, 0, 3});
    b.SetEulerAngles({0, 90, 0});

    // In world space b is (0, 0, 3) from a. Undoing a's +90 about y turns +z into -x, hence the
    // local (-3, 0, 0), and as both face the same way the local rotation is zero.
    b.SetParent(&a, true);
    ExpectVec(b.Position(), {5, 0, 3});
    ExpectVec(b.LocalPosition(), {-3, 0, 0});
    ExpectVec(b.LocalEulerAngles(), {0, 0, 0}, 1e-3f);

    b.SetParent(nullptr, false);
    ExpectVec(b.Position(), {-3, 0, 0}); // local kept, now relative to the world
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST(TransformTest, HierarchyQueriesAndCycles) {
    Scene scene;
    auto& root = scene.CreateGameObject("root").GetTransform();
    auto& arm = scene.CreateGameObject("Arm", &root).GetTransform();
    auto& hand = scene.CreateGameObject("Hand", &arm).GetTransform();
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    // Find follows a path starting at the direct children, so a grandchild's bare name finds
    // nothing; FindDeep searches further down.
    EXPECT_EQ(root.Find("Hand"), nullptr);
    EXPECT_EQ(root.FindDeep("Hand"), &hand);
    EXPECT_TRUE(hand.IsChildOf(root));
    root.SetParent(&hand); // would make a cycle: refused
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(hand.Root(), &root);
}

// Writes and reads in a random order over a small rig: every read of the world position
// agrees with the local values composed from scratch, and a change count read again
// differs whenever the transform or one of its ancestors changed since the last read.
TEST(TransformTest, CachedPosesAndChangeCountsSurviveAnyOrderOfWritesAndReads) {
    Scene scene;
    std::vector<Transform*> nodes;
    nodes.push_back(&scene.CreateGameObject("root").GetTransform());
    // Each number is the index of the parent of the next bone and must name a node already in the
    // list. The longest chain is 0, 1, 3, 5, 7, so a write at the root has to reach four levels
    // down.
    for (int parent : {0, 0, 1, 2, 3, 3, 5}) // a rig: spine with branches
        nodes.push_back(&scene.CreateGameObject("bone", nodes[static_cast<std::size_t>(parent)]).GetTransform());
    const std::size_t n = nodes.size();

    // Climbs from the node to the root, applying scale, then rotation, then position of each
    // ancestor. The node's own rotation and scale are left out because they do not move its own
    // origin.
    auto composed = [](const Transform* t) {
        glm::vec3 p = t->LocalPosition();
        for (const Transform* a = t->Parent(); a; a = a->Parent())
            p = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * p);
        return p;
    };
    // The walk starts at the node itself, so a node counts as being under itself and a write marks
    // the written node too.
    auto isUnder = [](const Transform* t, const Transform* ancestor) {
        for (const Transform* a = t; a; a = a->Parent())
            if (a == ancestor) return true;
        return false;
    };

    std::vector<std::uint64_t> lastCount(n);
    std::vector<bool> changedSinceRead(n, false);
    for (std::size_t i = 0; i < n; ++i) lastCount[i] = nodes[i]->ChangeCount();

    // The fixed seed makes a failing step number reproducible with the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    std::uniform_int_distribution<int> action(0, 5);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (int step = 0; step < 3000; ++step) {
        const std::size_t i = pick(random);
        Transform& t = *nodes[i];
        // Actions 0 to 2 write and break out to the marking loop below; 3 reads the position, and
        // 4 and 5 read the change count. The reads use continue, since marking nodes after a read
        // would demand a new count where nothing changed.
        switch (action(random)) {
        case 0: t.SetLocalPosition({value(random), value(random), value(random)}); break;
        case 1: t.SetLocalEulerAngles({value(random) * 40, value(random) * 40, 0}); break;
        case 2: t.SetPositionAndRotation({value(random), 0, value(random)}, QuatFromEuler({0, value(random) * 90, 0})); break;
        case 3: ExpectVec(t.Position(), composed(&t)); continue;
        default: {
            const std::uint64_t count = t.ChangeCount();
            // Only a missed change fails. A count that moves without a write is allowed, so the
            // opposite case is not checked.
            if (changedSinceRead[i]) {
                EXPECT_NE(count, lastCount[i]) << "step " << step;
            }
            lastCount[i] = count;
            changedSinceRead[i] = false;
            continue;
        }
        }
        for (std::size_t j = 0; j < n; ++j)
            if (isUnder(nodes[j], &t)) changedSinceRead[j] = true;
    }
    // Catches stale poses in nodes that were not read again after their last write.
    for (std::size_t i = 0; i < n; ++i) ExpectVec(nodes[i]->Position(), composed(nodes[i]));
}
