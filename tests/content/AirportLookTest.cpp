#include <gtest/gtest.h>

#include <set>

#include "content/AirportBuilder.h"
#include "content/AirportData.h"
#include "content/prefabs/TextureScroller.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Area.h"
#include "game/airport/AreaBoard.h"
#include "game/airport/AreaManager.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/XrayUnit.h"

namespace content {
namespace {

// The shipped airport built into a bare scene: what its looks hand to the game.
class AirportLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        const AirportDataResult data = LoadAirportData(AirportDataPath());
        ASSERT_TRUE(data.Ok) << data.Error;
        areas = &scene.CreateGameObject("AreaManager").AddComponent<game::AreaManager>();
        spawner = &scene.CreateGameObject("Spawner").AddComponent<game::PassengerSpawnerManager>();
        built = BuildAirport(scene, data.Data, *areas, *spawner);
    }

    // Whether `part` hangs under the unit's working ("Unlocked") look, so that a locked
    // unit shows only its pad.
    static bool UnderWorkingLook(const game::Unit& unit, const engine::Component* part) {
        if (!part || unit.StateObjects.size() != 3 || !unit.StateObjects[2]) return false;
        return part->GetTransform().IsChildOf(unit.StateObjects[2]->GetTransform());
    }

    engine::Scene scene{"Airport"};
    game::AreaManager* areas = nullptr;
    game::PassengerSpawnerManager* spawner = nullptr;
    AirportObjects built;
};

TEST_F(AirportLookTest, EveryUnitHasItsWorkingPartsUnderItsWorkingLook) {
    std::set<const engine::Material*> belts;
    int units = 0;
    for (const auto& area : areas->AirportArea.AreaList) {
        for (const auto& ref : area->UnitList) {
            const game::Unit& unit = *ref;
            ++units;
            ASSERT_EQ(unit.StateObjects.size(), 3u);
            EXPECT_FALSE(unit.BrightRenderers.empty()) << "no part shows the unit's level colour";
            if (const auto* xray = dynamic_cast<const game::XrayUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, xray->Light.Get()));
                ASSERT_TRUE(UnderWorkingLook(unit, xray->Movable1Mesh.Get()));
                belts.insert(xray->Movable1Mesh->GetSharedMaterial().get());
            } else if (const auto* counter = dynamic_cast<const game::CounterUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, counter->ScreenImage.Get()));
                ASSERT_TRUE(UnderWorkingLook(unit, counter->Movable1Mesh.Get()));
                belts.insert(counter->Movable1Mesh->GetSharedMaterial().get());
            } else if (const auto* gate = dynamic_cast<const game::TicketUnit*>(&unit)) {
                EXPECT_TRUE(UnderWorkingLook(unit, gate->ScreenImage.Get()));
            } else {
                EXPECT_NE(unit.StateObjects[2]->GetTransform().GetGameObject().GetComponentInChildren<TextureScroller>(true),
                    nullptr)
                    << "the escalator's steps do not move";
            }
        }
    }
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
        for (const auto& model : plane.Planes) shown += model->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const engine::TextLabel* labels[] = {
            plane.PlaneCapacityText.Get(), plane.CooldownText.Get(), plane.PlaneStateText.Get()};
        std::set<float> rows;
        for (const engine::TextLabel* label : labels) {
            ASSERT_NE(label, nullptr);
            EXPECT_GT(label->OutlineWidth, 0.0f) << "light text needs its dark rim over the scene";
            rows.insert(label->GetTransform().LocalPosition().y);
        }
        EXPECT_EQ(rows.size(), 3u) << "two of the plane's labels share a row";
    }
}

TEST_F(AirportLookTest, AreaBoardsShowAStarCount) {
    ASSERT_EQ(areas->AreaBoards.size(), 3u); // security, check-in, gates
    std::set<game::IdleIncrementalTypes> upgrades;
    for (const auto& board : areas->AreaBoards) {
        ASSERT_TRUE(board->StarCountText);
        EXPECT_EQ(board->StarCountText->Text, "1");
        upgrades.insert(board->IdleIncrementalType);
    }
    EXPECT_EQ(upgrades.size(), 3u);
}

TEST_F(AirportLookTest, PassengersHaveTwoAnimatedLooksAndABag) {
    engine::GameObject* go = scene.Instantiate("Passenger");
    ASSERT_NE(go, nullptr);
    auto* passenger = go->GetComponent<game::Passenger>();
    ASSERT_NE(passenger, nullptr);
    ASSERT_EQ(passenger->PassengerObjects.size(), 2u);
    for (const auto& look : passenger->PassengerObjects) {
        auto* animator = look->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter("Speed"));
    }
    EXPECT_TRUE(passenger->Luggage);
}

TEST(TextureScrollerTest, OffsetAdvancesWithTimeAndWraps) {
    engine::Time::Reset();
    engine::Time::SetFixedStep(true);
    engine::Scene scene("Scroll");
    engine::GameObject& go = scene.CreateGameObject("Steps");
    auto& renderer = go.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Create("Steps"));
    auto& scroller = go.AddComponent<TextureScroller>();
    scroller.Target = &renderer;
    scroller.Speed = {0.0f, -1.5f};
    scene.RunFrames(20); // a third of a second
    const glm::vec2 offset = scroller.Offset();
    EXPECT_GE(offset.y, 0.0f);
    EXPECT_LT(offset.y, 1.0f);
    EXPECT_NEAR(offset.y, 1.0f - 1.5f * 20.0f / 60.0f, 0.05f);
    EXPECT_EQ(renderer.GetMaterial()->GetTextureOffset(engine::Material::BaseMap), offset);
}

} // namespace
} // namespace content
