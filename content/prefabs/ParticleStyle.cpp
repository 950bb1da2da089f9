/*
 * Configures a particle system to emit one burst at time zero, replacing its earlier list of
 * bursts.
 */
#include "content/prefabs/ParticleStyle.h"

#include "engine/effects/ParticleSystem.h"

namespace content {

void SetOneShotBurst(engine::ParticleSystem& particles, float duration, int count) {
    particles.Duration = duration;
    particles.Looping = false;
    particles.EmissionRate = 0.0f;
    particles.Bursts = {{0.0f, count}};
}

} // namespace content
