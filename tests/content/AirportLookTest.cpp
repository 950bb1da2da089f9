/*
 * Builds the shipped airport into an empty scene and checks the parts that the game code relies
 * on: unit looks, belts, planes, upgrade buttons, area boards, passengers and unlock bursts. The
 * fixture loads the data, creates the two managers and lets BuildAirport fill the scene; the tests
 * then reach the objects through the area manager, the returned AirportObjects or the scene. Most
 * of them inspect the result without running a frame. The burst tests also advance the scene,
 * where the fixed time step turns a number of frames into a known time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/AirportBuilder.h"
#include "content/AirportData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureScroller.h"
#include "game/airport/Area.h"
#include "game/airport/AreaBoard.h"
#include "game/airport/AreaManager.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/airport/XrayUnit.h"

namespace content {
namespace {

// The shipped airport built into a bare scene: what its looks hand to the game.
class AirportLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is global, so it is reset before anything is built, and the fixed step keeps frame
        // counts independent of how fast the test machine runs.
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        const AirportDataResult data = LoadAirportData(AirportDataPath());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointers set below without checking them.
        ASSERT_TRUE(data.Ok) << data.Error;
        // Both managers must exist before BuildAirport, which takes them by reference. The scene
        // owns them, and the raw pointers here are good only as long as it lives.
        areas = &scene.CreateGameObject("AreaManager").AddComponent<game::AreaManager>();
        spawner = &scene.CreateGameObject("Spawner").AddComponent<game::PassengerSpawnerManager>();
        built = BuildAirport(scene, data.Data, *areas, *spawner);
    }

    // Whether `part` hangs under the unit's working ("Unlocked") look, so that a locked
    // unit shows only its pad.
    static bool UnderWorkingLook(const game::Unit& unit, const engine::Component* part) {
        // A null part gives false, so a part that was never set fails the caller's check instead
        // of crashing it. The size is tested before index 2 is read, which is the working look
        // among the three state objects.
        if (!part || unit.StateObjects.size() != 3 || !unit.StateObjects[2]) return false;
        return part->GetTransform().IsChildOf(unit.StateObjects[2]->GetTransform());
    }

    // Lists the units area by area and, within an area, in the order of its unit list. The upgrade
    // button test depends on this order to pair gates with buttons by index.
    std::vector<game::Unit*> Units() const {
        std::vector<game::Unit*> units;
        for (const auto& area : areas->AirportArea.AreaList)
            for (const auto& unit : area->UnitList) units.push_back(unit.Get());
        return units;
    }

    // Declared first and so destroyed last, after the references held in built.
    engine::Scene scene{"Airport"};
    game::AreaManager* areas = nullptr;
    game::PassengerSpawnerManager* spawner = nullptr;
    AirportObjects built;
};

TEST_F(AirportLookTest, EveryUnitHasItsWorkingPartsUnderItsWorkingLook) {
    // Collects the materials by address, so two belts that share one material count once and the
    // total at the end falls short.
    std::set<const engine::Material*> belts;
    int units = 0;
    for (const auto& area : areas->AirportArea.AreaList) {
        for (const auto& ref : area->UnitList) {
            const game::Unit& unit = *ref;
            ++units;
            ASSERT_EQ(unit.StateObjects.size(), 3u);
            EXPECT_FALSE(unit.BrightRenderers.empty()) << "no part shows the unit's level colour";
            // The unit's actual type decides which parts it must have. A unit that is neither an
            // x-ray lane, a counter nor a gate falls through to the last branch and is checked as
            // an escalator.
            if (const auto* xray = dynamic_cast<const game::XrayUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, xray->Light.Get()));
                // Fatal, unlike the check before it, because the next line reads the material
                // through this mesh.
                ASSERT_TRUE(UnderWorkingLook(unit, xray->Movable1Mesh.Get()));
                belts.insert(xray->Movable1Mesh->GetSharedMaterial().get());
            } else if (const auto* counter = dynamic_cast<const game::CounterUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, counter->ScreenImage.Get()));
                ASSERT_TRUE(UnderWorkingLook(unit, counter->Movable1Mesh.Get()));
                belts.insert(counter->Movable1Mesh->GetSharedMaterial().get());
            } else if (const auto* gate = dynamic_cast<const game::TicketUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, gate->ScreenImage.Get()));
            } else {
                EXPECT_NE(unit.StateObjects[2]->GetTransform().GetGameObject().GetComponentInChildren<engine::TextureScroller>(true),
                    nullptr)
                    << "the escalator's steps do not move";
            }
        }
    }
    // The shipped areas hold 3 + 4 + 2 + 3 units; the count also shows that the loops above really
    // visited them.
    EXPECT_EQ(units, 12);
    // Belts scroll by their own material's offset: one shared material would move every
    // belt whenever one lane works.
    EXPECT_EQ(belts.size(), 7u);
}

TEST_F(AirportLookTest, PlanesHaveThreeModelsAndThreeLabelsOnTheGateBoard) {
    ASSERT_EQ(built.Planes.size(), 3u);
    for (const auto& ref : built.Planes) {
        const game::Plane& plane = *ref;
        ASSERT_EQ(plane.Planes.size(), 3u);
        int shown = 0;
        // Counts the models that are themselves switched on. Exactly one may be, or planes would
        // overlap or none would be seen.
        for (const auto& model : plane.Planes) shown += model->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const engine::TextLabel* labels[] = {
            plane.PlaneCapacityText.Get(), plane.CooldownText.Get(), plane.PlaneStateText.Get()};
        // Rows are told apart by their exact local height, so three different values mean that no
        // two labels lie on the same line.
        std::set<float> rows;
        for (const engine::TextLabel* label : labels) {
            ASSERT_NE(label, nullptr);
            EXPECT_GT(label->OutlineWidth, 0.0f) << "light text needs its dark rim over the scene";
            rows.insert(label->GetTransform().LocalPosition().y);
        }
        EXPECT_EQ(rows.size(), 3u) << "two of the plane's labels share a row";
    }
}

// Each plane's upgrade button stands beside its gate's door, out of the passengers' way,
// is part of the gate's working look (a locked gate shows none), answers the press ray on
// the button layer, and turns its labels to the idle camera, which looks down at 45°.
TEST_F(AirportLookTest, EveryPlaneHasItsUpgradeButtonBesideItsGate) {
    // Checked first because the loop below uses one index for both the gates and the buttons.
    ASSERT_EQ(built.PlaneUpgradeButtons.size(), built.Planes.size());
    std::vector<const game::TicketUnit*> gates;
    for (const game::Unit* unit : Units())
        if (const auto* gate = dynamic_cast<const game::TicketUnit*>(unit)) gates.push_back(gate);
    ASSERT_EQ(gates.size(), 3u);
    // A unit vector that points equally down and forward, about (0, -0.71, 0.71), so the dot
    // product further down can be read as the cosine of an angle.
    const glm::vec3 idleCameraForward(0.0f, -std::sqrt(0.5f), std::sqrt(0.5f));
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const game::TicketUnit& gate = *gates[i];
        game::PlaneUpgradeButton* button = built.PlaneUpgradeButtons[i].Get();
        ASSERT_NE(button, nullptr);
        // Confirms the pairing by index: the button at this place in the list must be the one this
        // gate's own plane refers to.
        EXPECT_EQ(gate.Plane->UpgradeButton.Get(), button);
        EXPECT_EQ(button->GetParent(), gate.Plane.Get());
        EXPECT_TRUE(UnderWorkingLook(gate, button));
        EXPECT_EQ(button->GetGameObject().Layer, engine::Layers::Buttons);
        EXPECT_NE(button->GetComponent<engine::Collider>(), nullptr);
        ASSERT_TRUE(button->ActiveMaterial && button->DeactiveMaterial);
        EXPECT_NE(button->ActiveMaterial->GetColor(engine::Material::BaseColor),
            button->DeactiveMaterial->GetColor(engine::Material::BaseColor));

        // Only x and z count, so the button's height does not matter. It has to be less than 3.5
        // from the gate on the ground, yet more than 1.5 to one side.
        const glm::vec3 offset = button->PressPoint() - gate.GetTransform().Position();
        EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 3.5f) << "not beside its gate";
        EXPECT_GT(std::abs(offset.x), 1.5f) << "in the passengers' way through the door";
        for (const engine::TextLabel* label : {button->ValueText.Get(), button->LevelText.Get()}) {
            ASSERT_NE(label, nullptr);
            EXPECT_GT(label->OutlineWidth, 0.0f);
            // A label faces its -z: it reads for a camera looking along its +z.
            EXPECT_GT(glm::dot(label->GetTransform().Forward(), idleCameraForward), 0.9f);
        }
    }
}

TEST_F(AirportLookTest, AreaBoardsShowAStarCount) {
    // Three boards for four areas: the escalators have none.
    ASSERT_EQ(areas->AreaBoards.size(), 3u); // security, check-in, gates
    std::set<game::IdleIncrementalTypes> upgrades;
    for (const auto& board : areas->AreaBoards) {
        ASSERT_TRUE(board->StarCountText);
        EXPECT_EQ(board->StarCountText->Text, "1");
        upgrades.insert(board->IdleIncrementalType);
    }
    // Three different upgrade types on three boards, so no two boards sell the same one.
    EXPECT_EQ(upgrades.size(), 3u);
}

TEST_F(AirportLookTest, PassengersHaveTwoAnimatedLooksAndABag) {
    engine::GameObject* go = scene.Instantiate("Passenger");
    ASSERT_NE(go, nullptr);
    auto* passenger = go->GetComponent<game::Passenger>();
    ASSERT_NE(passenger, nullptr);
    ASSERT_EQ(passenger->PassengerObjects.size(), 2u);
    for (const auto& look : passenger->PassengerObjects) {
        // Both looks are examined, so an animator or a Speed parameter on only one of them is not
        // enough.
        auto* animator = look->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter("Speed"));
    }
    EXPECT_TRUE(passenger->Luggage);
}

TEST_F(AirportLookTest, EveryUnitHasItsOwnStillBurstHangingUnderItButOutsideItsStateLooks) {
    const std::vector<game::Unit*> units = Units();
    ASSERT_EQ(units.size(), 12u);
    std::set<const engine::ParticleSystem*> bursts;
    for (const game::Unit* unit : units) {
        const engine::ParticleSystem* burst = unit->UnlockParticle.Get();
        ASSERT_NE(burst, nullptr) << unit->GetGameObject().Name();
        bursts.insert(burst);
        const engine::Transform& t = burst->GetTransform();
        // As a child the burst follows its unit; the loop below then makes sure that it does not
        // hang under any of the unit's state objects as well.
        EXPECT_TRUE(t.IsChildOf(unit->GetTransform())) << "the burst would not play where the unit stands";
        // A state object is hidden and popped from scale 0 on every state change: a burst
        // under one would vanish or shrink to nothing with it.
        for (const auto& state : unit->StateObjects)
            EXPECT_FALSE(t.IsChildOf(state->GetTransform())) << unit->GetGameObject().Name();
        EXPECT_FALSE(burst->Looping);
    }
    // The set drops repeated addresses, so it is as large as the unit list only if each unit has a
    // burst of its own.
    EXPECT_EQ(bursts.size(), units.size()) << "two units share one burst";

    // A few frames are run first so that a burst which starts by itself would have begun before
    // the check.
    scene.RunFrames(3);
    for (const game::Unit* unit : units) {
        EXPECT_FALSE(unit->UnlockParticle->IsPlaying()) << unit->GetGameObject().Name() << " bursts at start";
        EXPECT_FALSE(unit->UnlockParticle->IsAlive()) << unit->GetGameObject().Name() << " shows sparks at start";
    }
}

// Played, a burst goes up from the unit, stays over it and is over within a second and a
// half, so it reads as a short pop and never lingers.
TEST_F(AirportLookTest, APlayedBurstRisesOverTheUnitAndIsGoneSoon) {
    for (game::Unit* unit : Units()) {
        engine::ParticleSystem& burst = *unit->UnlockParticle;
        // Taken before the burst is played; the rise and spread below are measured from this point
        // and not from the unit.
        const glm::vec3 origin = burst.GetTransform().Position();
        const glm::vec3 unitAt = unit->GetTransform().Position();
        const std::string name = unit->GetGameObject().Name();
        EXPECT_LT(glm::length(glm::vec2(origin.x - unitAt.x, origin.z - unitAt.z)), 2.5f) << name << " starts off its unit";
        burst.Play();
        EXPECT_TRUE(burst.IsPlaying());
        // The three maxima cover the whole life of the burst, since its particles are gone by the
        // time the checks run. Starting the height at 0 means that sparks falling below the origin
        // do not count.
        float highest = 0.0f;
        float widest = 0.0f;
        std::size_t most = 0;
        // 90 frames are the 1.5 seconds allowed. The loop ends early once the burst is over; if it
        // never came alive no frame would run, and the particle count of 0 would fail below.
        for (int frame = 0; frame < 90 && burst.IsAlive(); ++frame) {
            scene.RunFrame();
            most = std::max(most, burst.Particles().size());
            for (const engine::Particle& p : burst.Particles()) {
                // Particles are compared in world space, the same space as the origin, so a moved
                // or turned burst is still measured correctly.
                const glm::vec3 at = burst.WorldPosition(p);
                highest = std::max(highest, at.y - origin.y);
                widest = std::max(widest, glm::length(glm::vec2(at.x - origin.x, at.z - origin.z)));
            }
        }
        // Being alive here means the loop used up its 90 frames. In a passing run each burst has
        // ended before the next unit's is played.
        EXPECT_FALSE(burst.IsAlive()) << name << " still sparkles after 1.5 s";
        EXPECT_GE(most, 20u) << name << " too thin to notice";
        EXPECT_GT(highest, 0.5f) << name << " does not rise";
        EXPECT_LT(highest, 4.0f) << name;
        EXPECT_LT(widest, 3.0f) << name << " spreads beyond its unit";
    }
}

} // namespace
} // namespace content
