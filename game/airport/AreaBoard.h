#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class TextLabel;
class Transform;
} // namespace engine

namespace game {

class IncrementalManager;

// The in-world sign of an area: the star count (plus one) of the area's idle upgrade, and
// the size of that upgrade's button in the idle upgrade panel, which grows while the idle
// camera approaches the area and shrinks once it has passed.
class AreaBoard : public CustomBehaviour {
public:
    engine::Ref<engine::TextLabel> StarCountText;
    IdleIncrementalTypes IdleIncrementalType = IdleIncrementalTypes::Xray;
    float Entrance = 0.0f; // idle camera depths (world z)
    float Max = 0.0f;
    float Exit = 0.0f;
    // The upgrade's button in the idle upgrade panel and the idle camera; set by whoever
    // builds them. The board does nothing per frame while either is missing.
    engine::Ref<engine::Transform> RelatedIncrementalButton;
    engine::Ref<engine::Transform> IdleCamera;

    void Initialize(game::GameManager& gameManager) override;

    // The button's scale for an idle camera at depth z.
    float ButtonScaleAt(float z) const;

protected:
    void Update() override;

private:
    void UpdateStarCountText();
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
};

} // namespace game
