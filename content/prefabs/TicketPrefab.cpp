#include "content/prefabs/TicketPrefab.h"

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLabel.h"
#include "game/runner/Ticket.h"

namespace content {

namespace {

// The card before the pooled 1.7 x 1 x 1 scale: 0.24 wide, 0.03 thick, 0.36 long.
constexpr glm::vec3 CardSize{0.24f, 0.03f, 0.36f};

game::Ticket& BuildModel(engine::Scene& scene, const TicketData& data, const char* name) {
    engine::GameObject& root = scene.CreateGameObject(name);
    root.GetTransform().SetLocalScale({1.7f, 1.0f, 1.0f});
    auto& ticket = root.AddComponent<game::Ticket>();
    ticket.Speed = data.Speed;
    ticket.BaseRotateSpeed = data.BaseRotateSpeed;
    ticket.CanActivateTrail = data.CanActivateTrail;
    ticket.Colors = data.Colors;

    // White card: the property block gives it the colour of its level.
    AddShape(scene, root.GetTransform(), "Card", engine::Mesh::RoundedBox(CardSize, 0.012f), PaletteMaterial(scene, "#FFFFFF"));
    // A darker stub band across the card, like a boarding pass.
    AddShape(scene, root.GetTransform(), "Stub", engine::Mesh::Box({CardSize.x * 1.02f, CardSize.y * 1.1f, 0.02f}),
        PaletteMaterial(scene, "#1D3557"), {0.0f, 0.0f, -0.1f});

    // "+N" lying on the card, readable from the camera above and behind.
    engine::GameObject& text = scene.CreateGameObject("LevelText", &root.GetTransform());
    text.GetTransform().SetLocalPosition({0.0f, CardSize.y * 0.5f + 0.005f, 0.03f});
    text.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    text.GetTransform().SetLocalScale({1.0f / 1.7f, 1.0f, 1.0f}); // undo the card's stretch
    auto& label = text.AddComponent<engine::TextLabel>("+1", 0.2f);
    label.OutlineWidth = 0.08f;
    ticket.LevelText = &label;
    return ticket;
}

} // namespace

engine::GameObject& BuildTicket(engine::Scene& scene, const TicketData& data) {
    game::Ticket& ticket = BuildModel(scene, data, TicketTemplateName);
    engine::GameObject& root = ticket.GetGameObject();

    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({CardSize.x, 0.3f, CardSize.z}); // taller than the card: gates and stands are hit edge-on
    box.SetEnabled(false);                         // on in flight only

    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.Time = 0.25f;
    trail.StartWidth = 0.16f;
    trail.EndWidth = 0.0f;
    trail.MinVertexDistance = 0.05f;
    trail.Emitting = false;
    ticket.TrailRenderer = &trail;
    ticket.UpdateColorByLevel();
    return root;
}

engine::GameObject& BuildHeldTicket(engine::Scene& scene, const TicketData& data) {
    game::Ticket& ticket = BuildModel(scene, data, "HeldTicket");
    ticket.UpdateColorByLevel();
    return ticket.GetGameObject();
}

void RegisterTicketTemplate(engine::Scene& scene, const TicketData& data) {
    scene.RegisterTemplate(TicketTemplateName, [data](engine::Scene& s) -> engine::GameObject& { return BuildTicket(s, data); });
}

} // namespace content
