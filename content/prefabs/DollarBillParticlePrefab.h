#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {
class AreaManager;
} // namespace game

namespace content {

// Name of the pooled bill burst's template (the pool's list names it for
// ObjectTypes::WhirlwindParticle).
inline constexpr const char* DollarBillParticleTemplateName = "WhirlwindParticle";

// A burst of green bills that flutter up and fall back within a second, then the effect
// parks itself in its pool.
engine::GameObject& BuildDollarBillParticle(engine::Scene& scene);

// Registers BuildDollarBillParticle as the template DollarBillParticleTemplateName, unless
// another builder has registered that name already.
void RegisterDollarBillParticleTemplate(engine::Scene& scene);

// The airport's boost particles: one stream of bills over every area of the area manager,
// still until a tap boost starts them. Adds them to the area manager's
// AirportClickerParticles. Call after the airport is built.
void BuildAirportClickerParticles(engine::Scene& scene, game::AreaManager& areaManager);

} // namespace content
