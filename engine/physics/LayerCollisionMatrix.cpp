/*
 * Stores one bit mask per layer and keeps the table symmetric by writing each pair into both rows.
 * The revision moves only when a pair really changes, so a caller can compare it to tell whether
 * earlier filtering still holds. Queries given an invalid layer answer as if it collides with
 * everything.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <bit>
#include <string>

#include "engine/core/Log.h"

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() { mCollides.fill(Layers::AllLayers); }

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // For a layer paired with itself both references name the same row, and the second write
    // repeats the first.
    auto& rowA = mCollides[static_cast<std::size_t>(a)];
    auto& rowB = mCollides[static_cast<std::size_t>(b)];
    const std::uint32_t before = rowA;
    if (ignore) {
        rowA &= ~Layers::MaskOf(b);
        rowB &= ~Layers::MaskOf(a);
    } else {
        rowA |= Layers::MaskOf(b);
        rowB |= Layers::MaskOf(a);
    }
    // Symmetry makes row a enough to detect a change, since row b changes exactly when it does.
    if (rowA != before) ++mRevision;
}

bool LayerCollisionMatrix::Ignores(int a, int b) const {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
    return (mCollides[static_cast<std::size_t>(a)] & Layers::MaskOf(b)) == 0;
}

std::uint32_t LayerCollisionMatrix::Mask(int layer) const {
    return Layers::IsValid(layer) ? mCollides[static_cast<std::size_t>(layer)] : Layers::AllLayers;
}

bool LayerCollisionMatrix::MasksCollide(std::uint32_t maskA, std::uint32_t maskB) const {
    while (maskA != 0) {
        const int layer = std::countr_zero(maskA);
        if (mCollides[static_cast<std::size_t>(layer)] & maskB) return true;
        // Clears the lowest set bit, so mask 0b101 visits layers 0 and 2 and then ends.
        maskA &= maskA - 1;
    }
    return false;
}

void LayerCollisionMatrix::Reset() {
    // A table already full of collisions keeps its revision, which spares a needless refiltering.
    for (std::uint32_t row : mCollides)
        if (row != Layers::AllLayers) {
            mCollides.fill(Layers::AllLayers);
            ++mRevision;
            return;
        }
}

} // namespace engine
