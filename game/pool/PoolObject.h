#pragma once
#include <string>

#include "game/core/CustomBehaviour.h"

namespace game {

// Base of every pooled component. A copy is made once from its template and then moves
// between active (handed out) and parked (inactive, waiting in its pool). The pool calls
// Initialize once, when it first registers the copy, OnSpawn each time it is handed out
// and OnDeSpawn each time it is parked, before it is deactivated.
class PoolObject : public CustomBehaviour {
public:
    // Name of the template this copy was made from; names its pool.
    std::string PrefabName;

    virtual void OnSpawn() {}
    virtual void OnDeSpawn() {}
};

} // namespace game
