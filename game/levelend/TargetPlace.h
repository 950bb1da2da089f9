#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/core/CustomBehaviour.h"
#include "game/levelend/TargetObjects.h"

namespace game {

// The target spots of a milestone platform. Every frame the place snaps itself onto the
// luggage grid (z pitch 0.4542854, x pitch 0.35800985) under its parent, so thrown
// luggage always lands on grid cells and pieces thrown onto one spot stack.
class TargetPlace : public CustomBehaviour {
public:
    static constexpr float ZPitch = 0.4542854f;
    static constexpr float ZHalfPitch = 0.2271427f;
    static constexpr float XPitch = 0.35800985f;
    static constexpr float XHalfPitch = 0.17900492f;

    // Entry n - 1: the spots used when the hands throw n luggage (scene data).
    std::vector<game::TargetObjects> TargetObjectsList;
    bool CanPlace = true; // false: the hands throw nothing

    // The spots for a throw count of `throwCount`; nullptr (with an error line) when the
    // list has no such entry.
    const game::TargetObjects* TargetsFor(int throwCount) const;

    // Snaps the place: x and z from its parent's world position, its own world y.
    void Place();
    // The grid point for `trnsfrm`'s world position (pitch 0.4542854 on x and z).
    glm::vec3 GetPlace(const engine::Transform& trnsfrm) const;

    // The snapped x and z of a world x and z.
    static float SnapZ(float z);
    static float SnapX(float x);

protected:
    void Update() override;
};

} // namespace game
