// The game scene as the game builds it: every manager the hub lists is placed, once.
#include <typeinfo>

#include "GameScenario.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GameManager.h"

namespace scenario {
namespace {

TEST_F(GameScenario, EveryManagerTheHubListsIsPlacedOnceAndStarted) {
    Build();
    const auto managers = Hub().ManagersInStartupOrder();
    EXPECT_EQ(managers.size(), 20u) << "a slot of the hub is left empty";
    for (const auto& ref : managers) {
        const game::CustomBehaviour* manager = ref.Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GameManager(), &Hub()) << manager->GetGameObject().Name() << " was not started";
        int copies = 0;
        for (const game::CustomBehaviour* other : Scene->FindObjectsOfType<game::CustomBehaviour>(true))
            if (typeid(*other) == typeid(*manager)) ++copies;
        EXPECT_EQ(copies, 1) << manager->GetGameObject().Name() << " is placed " << copies << " times";
    }
}

} // namespace
} // namespace scenario
