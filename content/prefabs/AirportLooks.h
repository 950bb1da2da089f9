#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Scene;
class TextLabel;
class Transform;
} // namespace engine

namespace game {
class CounterUnit;
class EscalatorUnit;
class Passenger;
class TicketUnit;
class Unit;
class XrayUnit;
} // namespace game

// The looks of the idle airport, all primitives in the airport palette (LOOK.md): the
// terminal's floor, walls and glass, the working parts of every unit kind, the planes,
// the passengers and the area boards. Each builder hangs its parts under `parent` in the
// unit's (or object's) local frame, where passengers walk along +z at x = 0 and the
// machine stands to their right (+x).
namespace content {

// Tiled floor of the terminal: a box of `size` centred on `parent`.
void BuildFloorLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& size);
// The apron beyond the gates: tarmac, taxi lines and a glass front along the gates.
void BuildApronLook(engine::Scene& scene, engine::Transform& airport, float terminalEndZ, float centerX, float width);
// A wall box of `size` centred on `parent`, with a band of windows along its top when it
// is long enough.
void BuildWallLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& size);

// The middle of a unit's pads, on the floor, in the unit's local frame: about the middle
// of the unit a player sees in every state.
inline constexpr glm::vec3 UnitPadCentre{0.8f, 0.0f, 1.5f};

// The locked pad (grey, padlock) and the purchasable pad (yellow, open padlock), centred
// on UnitPadCentre.
engine::GameObject& BuildLockedPad(engine::Scene& scene, engine::Transform& unit, bool purchasable);

// The working looks, under the unit's "Unlocked" state object; they fill in the unit's
// references to the belt, lamp, screen and level-coloured renderers.
void BuildXrayLook(engine::Scene& scene, engine::Transform& parent, game::XrayUnit& unit);
void BuildCounterLook(engine::Scene& scene, engine::Transform& parent, game::CounterUnit& unit);
void BuildEscalatorLook(engine::Scene& scene, engine::Transform& parent, game::EscalatorUnit& unit, float length);
void BuildGateLook(engine::Scene& scene, engine::Transform& parent, game::TicketUnit& unit);

// One of the three plane models (0 → 2: longer body, wider wings), tail in `tailHex`.
engine::GameObject& BuildPlaneModel(engine::Scene& scene, engine::Transform& parent, int model, const char* tailHex);

// The two passenger looks (0: shirt and trousers, 1: dress), skin from `skinIndex`.
engine::GameObject& BuildPassengerLook(engine::Scene& scene, engine::Transform& parent, int gender, int skinIndex);
// The bag a passenger pulls.
engine::GameObject& BuildBagLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& localPosition);

// A hanging sign with a star and a count; returns the count's label.
engine::TextLabel& BuildAreaBoardLook(engine::Scene& scene, engine::Transform& parent, const char* title);

// The gate's board of the plane's three labels: load "n/m", earnings or seconds, state.
struct PlaneInfoLabels {
    engine::TextLabel* Capacity = nullptr;
    engine::TextLabel* Cooldown = nullptr;
    engine::TextLabel* State = nullptr;
};
PlaneInfoLabels BuildPlaneInfoLook(engine::Scene& scene, engine::Transform& parent);

// The plane's upgrade button: a kiosk on the floor whose face leans back to the idle
// camera, an arrow, the price and the level on it. The face is the part a finger presses:
// it carries its own renderer (the one whose material shows the button's state); the
// caller puts the collider and the button there. Active is the UI's primary colour,
// inactive a grey (out of reach, or at the top level).
struct PlaneButtonLook {
    engine::GameObject* Face = nullptr;
    glm::vec3 FaceSize{0.0f};
    engine::TextLabel* Value = nullptr;
    engine::TextLabel* Level = nullptr;
    std::shared_ptr<engine::Material> Active;
    std::shared_ptr<engine::Material> Inactive;
};
PlaneButtonLook BuildPlaneButtonLook(engine::Scene& scene, engine::Transform& parent);

// A world label in the airport's style: white, dark outline, facing the camera.
engine::TextLabel& AddAirportLabel(engine::Scene& scene, engine::Transform& parent, const char* name,
    const glm::vec3& localPosition, float size);

} // namespace content
