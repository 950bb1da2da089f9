#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A value picked at random between Min and Max for each new particle.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    float Pick() const;
};

// A colour picked at random on the line from Min to Max for each new particle.
struct ColorRange {
    glm::vec4 Min{1.0f};
    glm::vec4 Max{1.0f};
    ColorRange() = default;
    ColorRange(const glm::vec4& color) : Min(color), Max(color) {}
    ColorRange(const glm::vec4& min, const glm::vec4& max) : Min(min), Max(max) {}
    glm::vec4 Pick() const;
};

// Where new particles appear and which way they start moving, in the system's local space.
//   Point:  at the origin, in any direction.
//   Sphere: anywhere inside a ball of Radius, moving outwards.
//   Cone:   on a disc of Radius across the local z axis, moving along +z and spreading up
//           to Angle degrees at the rim (with Radius 0: anywhere within Angle of +z).
//   Box:    anywhere inside BoxSize centred on the origin, moving along +z.
enum class ParticleShapeType { Point, Sphere, Cone, Box };

struct ParticleShape {
    ParticleShapeType Type = ParticleShapeType::Cone;
    float Radius = 1.0f;
    float Angle = 25.0f; // degrees
    glm::vec3 BoxSize{1.0f};
};

// Local: particles move with the object (stored in its local space).
// World: particles are left behind where they were emitted (stored in world space).
enum class ParticleSimulationSpace { Local, World };

// `Count` particles at once, `Time` seconds into every cycle.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 0;
};

struct Particle {
    glm::vec3 Position{0.0f}; // in the simulation space
    glm::vec3 Velocity{0.0f}; // units per second, in the simulation space
    glm::vec4 Color{1.0f};
    float Size = 1.0f;
    float Rotation = 0.0f; // degrees, in the view plane
    float Spin = 0.0f;     // degrees per second
    float Aspect = 1.0f;   // height over width of the drawn quad
    float RemainingLifetime = 0.0f; // seconds
    float StartLifetime = 0.0f;     // seconds
    // 0 when born, 1 when it dies.
    float NormalizedAge() const { return StartLifetime > 0.0f ? 1.0f - RemainingLifetime / StartLifetime : 1.0f; }
};

// A particle effect simulated on the CPU in game (scaled) time. While playing it emits
// EmissionRate particles a second plus its bursts; a cycle lasts Duration seconds. A
// looping system starts a new cycle at the end of each; one that does not loop stops
// emitting after Duration and is then no longer playing, while its particles live out
// their lifetime (IsAlive stays true until the last one dies).
//
// With PlayOnAwake the system starts by itself at its first update after its object
// becomes active, unless Play or Stop was called first; fields may be set right after
// AddComponent. Deactivating the object stops it and clears its particles.
class ParticleSystem : public Component {
public:
    float Duration = 5.0f; // seconds per cycle
    bool Looping = true;
    float StartDelay = 0.0f; // seconds between Play and the first emission
    FloatRange StartLifetime{5.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    ColorRange StartColor{glm::vec4(1.0f)};
    FloatRange StartRotation{0.0f}; // degrees
    FloatRange StartSpin{0.0f};     // degrees per second, turning the particle as it flies
    FloatRange StartAspect{1.0f};   // height over width: above 1 draws a strip (a streamer)
    // Flat-coloured rectangles (paper confetti) instead of soft round sprites.
    bool SolidQuads = false;
    float GravityModifier = 0.0f; // 1 = the world's gravity, 9.81 units/s² down
    float EmissionRate = 10.0f;   // particles per second
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape;
    int MaxParticles = 1000;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    bool PlayOnAwake = true;
    bool UseUnscaledTime = false;

    // Starts a new cycle (after StartDelay). Does nothing while already playing.
    void Play();
    // Stops emitting; existing particles live on unless `clear`.
    void Stop(bool clear = false);
    // Removes every particle at once.
    void Clear();
    // Emits `count` particles now, whether playing or not (up to MaxParticles).
    void Emit(int count);

    bool IsPlaying() const { return mPlaying; }
    // Playing, or still has particles.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return static_cast<float>(mTime); }

    // The live particles, for drawing.
    const std::vector<Particle>& Particles() const { return mParticles; }
    glm::vec3 WorldPosition(const Particle& p) const;

    // Advances the simulation by `deltaTime` seconds (Update does this every frame).
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void EmitBursts(double from, double to, bool includeEnd);

    std::vector<Particle> mParticles;
    bool mPlaying = false;
    bool mAutoPlayPending = false;
    double mTime = 0.0;       // seconds into the current cycle
    float mDelayLeft = 0.0f;  // start delay still to wait
    double mEmitCredit = 0.0; // fraction of a particle owed by the emission rate
};

} // namespace engine
