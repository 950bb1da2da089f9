#pragma once
#include <string>

#include "game/core/Enums.h"

namespace game {

// One entry of the pool manager's template list: the scene template that copies of one
// kind of pooled object are made from. The template's root carries a PoolObject.
struct PoolPrefab {
    std::string Prefab;                               // template name (engine::Scene::RegisterTemplate)
    ObjectTypes ObjectType = ObjectTypes::Passenger;  // the kind it stands for
    int Prewarm = 0;                                  // copies made while the game loads

    bool operator==(const PoolPrefab&) const = default;
};

} // namespace game
