/*
 * Checks that the scene's effects system lists exactly the effects that can be shown. One particle
 * system and one trail share a child object, and the test switches the parent, then a single
 * component, then destroys the child, reading both lists after each change. No frame is run in
 * between, so the lists must be right at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"

namespace {

using engine::EffectsSystem;
using engine::ParticleSystem;
using engine::TrailRenderer;

template <class T>
bool Listed(const std::vector<T*>& list, const T& item) {
    // Exactly one match is asked for, so an effect registered twice after being switched on again
    // fails as well as a missing one.
    return std::count(list.begin(), list.end(), &item) == 1;
}

// The lists follow what is active and enabled, whichever way that changes.
TEST(EffectsSystemTest, ListsHoldTheActiveAndEnabledEffectsOnly) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateGameObject("Parent");
    engine::GameObject& child = scene.CreateGameObject("Child", &parent.GetTransform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    auto& trail = child.AddComponent<TrailRenderer>();
    EffectsSystem& effects = scene.GetSystem<EffectsSystem>();
    EXPECT_TRUE(Listed(effects.ParticleSystems(), sparks));
    EXPECT_TRUE(Listed(effects.Trails(), trail));

    parent.SetActive(false); // a parent switched off takes its children's effects out
    EXPECT_TRUE(effects.ParticleSystems().empty());
    EXPECT_TRUE(effects.Trails().empty());
    parent.SetActive(true);
    EXPECT_TRUE(Listed(effects.ParticleSystems(), sparks));
    EXPECT_TRUE(Listed(effects.Trails(), trail));

    sparks.SetEnabled(false);
    EXPECT_TRUE(effects.ParticleSystems().empty());
    EXPECT_TRUE(Listed(effects.Trails(), trail));
    sparks.SetEnabled(true);
    EXPECT_TRUE(Listed(effects.ParticleSystems(), sparks));

    // From here on sparks and trail refer to destroyed components, so only the lists may be looked
    // at.
    scene.DestroyImmediate(child); // never left behind as a dangling pointer
    EXPECT_TRUE(effects.ParticleSystems().empty());
    EXPECT_TRUE(effects.Trails().empty());
}

} // namespace
