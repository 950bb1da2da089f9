/*
 * Simulates one particle effect on the CPU. Update applies a pending automatic start and passes
 * the frame's time to Simulate, which first ages, moves and removes the existing particles and
 * then, while the system is playing, emits from the rate and the bursts. Both kinds of emission go
 * through Emit, which holds the particle cap, and EmitOne, which draws the start values. A stopped
 * system still moves its particles until they run out.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"

namespace engine {

namespace {

constexpr float Gravity = 9.81f;     // units per second², downwards
constexpr double MinDuration = 1e-3; // a shorter cycle is treated as this long
// A long frame may pass many cycles of a short looping system; bursts of at most this
// many cycles are emitted in one update.
constexpr long long MaxBurstCyclesPerUpdate = 64;

glm::vec3 RandomDirection() {
    // Uniform on the unit sphere.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Position and start direction of a new particle in the system's local space.
void SampleShape(const ParticleShape& shape, glm::vec3& position, glm::vec3& direction) {
    switch (shape.Type) {
    case ParticleShapeType::Point:
        position = glm::vec3(0.0f);
        direction = RandomDirection();
        return;
    case ParticleShapeType::Sphere: {
        direction = RandomDirection();
        // Uniform in the ball: the radius goes with the cube root.
        position = direction * (std::max(0.0f, shape.Radius) * std::cbrt(Random::Value()));
        return;
    }
    case ParticleShapeType::Cone: {
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        const float u = std::sqrt(Random::Value()); // uniform over the disc's area
        const float radius = std::max(0.0f, shape.Radius);
        position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * u);
        // The tilt shares u with the distance from the centre: with Angle 25, a particle halfway
        // to the rim leaves at 12.5 degrees.
        const float tilt = glm::radians(std::clamp(shape.Angle, 0.0f, 90.0f)) * u;
        direction = glm::vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
        return;
    }
    case ParticleShapeType::Box: {
        const glm::vec3 half = glm::abs(shape.BoxSize) * 0.5f;
        position = {Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), Random::Range(-half.z, half.z)};
        direction = glm::vec3(0.0f, 0.0f, 1.0f);
        return;
    }
    }
}

} // namespace

// Limits given in the wrong order are sorted, and equal limits use up no random number.
float FloatRange::Pick() const { return Min == Max ? Min : Random::Range(std::min(Min, Max), std::max(Min, Max)); }

glm::vec4 ColorRange::Pick() const { return Min == Max ? Min : glm::mix(Min, Max, Random::Value()); }

void ParticleSystem::Play() {
    mAutoPlayPending = false;
    if (mPlaying) return;
    mPlaying = true;
    mTime = 0.0;
    mDelayLeft = std::max(0.0f, StartDelay);
    mEmitCredit = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    mAutoPlayPending = false;
    mPlaying = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { mParticles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < MaxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    p.StartLifetime = StartLifetime.Pick();
    // A lifetime of zero or less makes no particle, though it still uses up one of the count in
    // Emit.
    if (p.StartLifetime <= 0.0f) return;
    p.RemainingLifetime = p.StartLifetime;
    glm::vec3 position, direction;
    SampleShape(Shape, position, direction);
    // World space is applied once, at birth, so later movement of the object leaves the particle
    // alone; local particles are converted in WorldPosition instead.
    if (SimulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        position = t.TransformPoint(position);
        direction = t.TransformDirection(direction);
    }
    p.Position = position;
    p.Velocity = direction * StartSpeed.Pick();
    p.Size = StartSize.Pick();
    p.Color = StartColor.Pick();
    p.Rotation = StartRotation.Pick();
    p.Spin = StartSpin.Pick();
    p.Aspect = std::max(0.0f, StartAspect.Pick());
    mParticles.push_back(p);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return SimulationSpace == ParticleSimulationSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

void ParticleSystem::OnEnable() {
    mAutoPlayPending = true;
    GetScene().GetSystem<EffectsSystem>().Add(*this);
}

void ParticleSystem::OnDisable() {
    GetScene().GetSystem<EffectsSystem>().Remove(*this);
    mAutoPlayPending = false;
    mPlaying = false;
    Clear();
}

void ParticleSystem::Update() {
    if (mAutoPlayPending) {
        mAutoPlayPending = false;
        if (PlayOnAwake) Play();
    }
    Simulate(UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void ParticleSystem::Simulate(float deltaTime) {
    // With no time passed, as in a paused game, nothing moves and no burst goes off.
    if (deltaTime <= 0.0f) return;

    // Move the living, then let the dead go.
    glm::vec3 gravity(0.0f, -Gravity * GravityModifier, 0.0f);
    // Local velocities need gravity in local axes, worked out at each step so that it still pulls
    // along world down when the object turns.
    if (SimulationSpace == ParticleSimulationSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : mParticles) {
        p.RemainingLifetime -= deltaTime;
        p.Velocity += gravity * deltaTime;
        p.Position += p.Velocity * deltaTime;
        p.Rotation = std::fmod(p.Rotation + p.Spin * deltaTime, 360.0f);
    }
    mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
                         [](const Particle& p) { return p.RemainingLifetime <= 0.0f; }),
        mParticles.end());

    // Emission comes after the movement above, so new particles stay at their start position until
    // the next step.
    if (!mPlaying) return;
    double dt = deltaTime;
    if (mDelayLeft > 0.0f) {
        mDelayLeft -= deltaTime;
        if (mDelayLeft > 0.0f) return;
        // Only the time left after the delay counts: a delay of 0.1 and a step of 0.25 leave 0.15
        // seconds of emission.
        dt = -mDelayLeft;
        mDelayLeft = 0.0f;
    }

    const double duration = std::max<double>(Duration, MinDuration);
    const double from = mTime;
    double to = from + dt;
    const bool finished = !Looping && to >= duration;
    // Cutting the step at the end of the cycle keeps the rate from emitting for time past
    // Duration.
    if (finished) to = duration;

    // At 10 particles a second and 0.016 second frames the credit grows by 0.16; the seventh frame
    // reaches 1.12, emits one and keeps 0.12.
    mEmitCredit += std::max(0.0f, EmissionRate) * (to - from);
    // The small allowance keeps rounding in the sum of frame times from losing a particle.
    const double whole = std::floor(mEmitCredit + 1e-6);
    // The allowance can round a credit just under a whole number up, which would leave a tiny
    // negative rest.
    mEmitCredit = std::max(0.0, mEmitCredit - whole);
    // The limit keeps the cast within int. Particles refused by the cap are not owed later, as
    // their credit is already spent.
    Emit(static_cast<int>(std::min<double>(whole, MaxParticles)));
    EmitBursts(from, to, finished);

    mTime = Looping ? std::fmod(to, duration) : to;
    if (finished) mPlaying = false;
}

// Bursts whose point k × Duration + Time lies in [from, to) (or [from, to] when the
// last cycle ends here), so that each burst goes off once per cycle.
void ParticleSystem::EmitBursts(double from, double to, bool includeEnd) {
    if (Bursts.empty()) return;
    const double duration = std::max<double>(Duration, MinDuration);
    long long first = static_cast<long long>(std::floor(from / duration));
    const long long last = Looping ? static_cast<long long>(std::floor(to / duration)) : 0;
    // After a very long step only the latest cycles are kept and the older ones are skipped.
    first = std::max(first, last - MaxBurstCyclesPerUpdate);
    for (long long k = first; k <= last; ++k) {
        for (const ParticleBurst& b : Bursts) {
            const double at = static_cast<double>(k) * duration + b.Time;
            // A burst exactly at `to` is left to the next update, which starts there; a finishing
            // system has no next update, so it takes the end too. With a looping Duration of 5 and
            // a burst at 0, a step from 4.9 to 5.1 fires it once, at k = 1.
            if (at >= from && (at < to || (includeEnd && at <= to))) Emit(b.Count);
        }
    }
}

} // namespace engine
