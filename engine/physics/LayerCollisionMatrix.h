#pragma once
#include <array>
#include <cstdint>

#include "engine/physics/Layers.h"

namespace engine {

// Which pairs of layers collide, for one physics world (a scene's PhysicsWorld holds its own,
// so a new scene starts with every pair colliding). An ignored pair of layers neither pushes
// each other apart nor reports trigger contacts; queries are not affected (they use their own
// mask). Kept symmetric.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    // Layers outside 0..31 are logged as errors and change nothing.
    void Ignore(int layerA, int layerB, bool ignore = true);
    bool Ignores(int layerA, int layerB) const;
    bool Collide(int layerA, int layerB) const { return !Ignores(layerA, layerB); }
    // Mask of the layers that `layer` collides with.
    std::uint32_t Mask(int layer) const;
    // True when some layer of `maskA` collides with some layer of `maskB`.
    bool MasksCollide(std::uint32_t maskA, std::uint32_t maskB) const;
    // Every pair of layers collides again.
    void Reset();
    // Goes up by one with every change (the world filters its pairs again when it moved).
    std::uint64_t Revision() const { return mRevision; }

private:
    std::array<std::uint32_t, Layers::Count> mCollides; // row i: the layers layer i collides with
    std::uint64_t mRevision = 0;
};

} // namespace engine
