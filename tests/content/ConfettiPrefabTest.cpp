/*
 * Registers the confetti templates in a scene and tries each one: three families of six colours,
 * 18 in all. A template is instantiated by name, run for a few frames and inspected through its
 * particle systems. The copy is then destroyed before the next one is placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/ConfettiPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "game/feedback/Confetti.h"

namespace {

// Every family and colour is a template that, placed in the scene, throws flat
// coloured pieces that spin and come back down.
TEST(ConfettiPrefabTest, EveryTemplateThrowsSpinningPiecesThatFall) {
    // The fixed step and the fixed seed make the frames and the random pieces repeat from run to
    // run.
    engine::Time::Reset();
    engine::Time::SetFixedStep(true);
    engine::Random::Seed(3);
    engine::Scene scene;
    auto& confetti = scene.CreateGameObject("Confetti").AddComponent<game::Confetti>();
    content::RegisterConfettiTemplates(scene, confetti);
    content::RegisterConfettiTemplates(scene, confetti); // a second call changes nothing
    // The lists must stand in the order of ConfettiTypes, because the index f is cast to that type
    // to build the expected name.
    const std::vector<std::string>* lists[] = {&confetti.Directional, &confetti.Explosion, &confetti.Fountain};
    for (std::size_t f = 0; f < 3; ++f) {
        ASSERT_EQ(lists[f]->size(), 6u);
        for (std::size_t c = 0; c < 6; ++c) {
            const std::string& name = (*lists[f])[c];
            SCOPED_TRACE(name);
            EXPECT_EQ(name, content::ConfettiTemplateName(static_cast<game::ConfettiTypes>(f),
                                static_cast<game::ConfettiColors>(c)));
            engine::GameObject* copy = scene.Instantiate(name);
            ASSERT_NE(copy, nullptr);
            scene.RunFrames(6);
            std::vector<engine::ParticleSystem*> emitters = copy->GetComponentsInChildren<engine::ParticleSystem>();
            ASSERT_FALSE(emitters.empty());
            for (engine::ParticleSystem* ps : emitters) {
                EXPECT_TRUE(ps->SolidQuads);
                ASSERT_FALSE(ps->Particles().empty()) << "plays by itself once placed";
                const engine::Particle& piece = ps->Particles().front();
                EXPECT_NE(piece.Spin, 0.0f);
                // Taken before Simulate moves the piece on; the comparison needs the same piece to
                // be at the front half a second later.
                const float rising = piece.Velocity.y;
                ps->Simulate(0.5f);
                EXPECT_LT(ps->Particles().front().Velocity.y, rising) << "gravity pulls it down";
            }
            scene.DestroyImmediate(*copy);
        }
    }
}

} // namespace
