#include "game/airport/DollarBillParticle.h"

// The bill particle behaves as every pooled particle effect does; this unit keeps the
// class in the game library next to its header.
