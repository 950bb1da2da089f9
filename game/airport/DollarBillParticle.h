#pragma once
#include "game/pool/PoolParticleObject.h"

namespace game {

// The dollar bills that burst from the airport with a tap boost: a pooled particle effect
// that parks itself once its effect has played.
class DollarBillParticle : public PoolParticleObject {};

} // namespace game
