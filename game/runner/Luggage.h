#pragma once
#include "game/pool/PoolObject.h"

namespace game {

// The plain pooled luggage model of the airport: the counter and x-ray units hand it to
// passengers that carry luggage.
class Luggage : public PoolObject {};

} // namespace game
