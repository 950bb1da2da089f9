/*
 * Forwards each registration to a shared pointer-list helper on the list for its type, called as
 * effects are enabled and disabled.
 */
#include "engine/effects/EffectsSystem.h"

#include "engine/core/PointerList.h"

namespace engine {

void EffectsSystem::Add(ParticleSystem& particles) { AddUnique(mParticleSystems, particles); }
void EffectsSystem::Remove(ParticleSystem& particles) { RemoveItem(mParticleSystems, particles); }
void EffectsSystem::Add(TrailRenderer& trail) { AddUnique(mTrails, trail); }
void EffectsSystem::Remove(TrailRenderer& trail) { RemoveItem(mTrails, trail); }

} // namespace engine
