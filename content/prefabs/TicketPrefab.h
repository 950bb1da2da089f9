#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

// Name of the pooled ticket's template (the pool's list names it for ObjectTypes::Ticket).
inline constexpr const char* TicketTemplateName = "Ticket";

// A ticket: a flat card that spins about its vertical axis as it flies, its "+N" on top,
// a trail behind it and a trigger box for its hit. The card takes its colour by level
// through a property block of its renderer.
engine::GameObject& BuildTicket(engine::Scene& scene, const TicketData& data);

// The same model without a collider or trail, for the tickets the runner holds in its
// left hand: they show the ticket level and are never thrown.
engine::GameObject& BuildHeldTicket(engine::Scene& scene, const TicketData& data);

// Registers BuildTicket as the template TicketTemplateName.
void RegisterTicketTemplate(engine::Scene& scene, const TicketData& data);

} // namespace content
