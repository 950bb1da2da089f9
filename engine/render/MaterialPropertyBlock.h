#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RecycledAllocator.h"

namespace engine {

// Values one renderer draws with instead of its material's, without touching the shared
// material: a colour per luggage piece, a flash on one unit's screen. Set it on the
// renderer with MeshRenderer::SetPropertyBlock; only the colours set here are overridden.
// The names are the material's ("_BaseColor" / "_Color", "_EmissionColor").
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const glm::vec4& color);
    bool HasColor(std::string_view name) const;
    // White when not set.
    glm::vec4 GetColor(std::string_view name) const;
    // The colour when set here, else `fallback`.
    glm::vec4 ColorOr(std::string_view name, const glm::vec4& fallback) const;

    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    void Clear();
    bool IsEmpty() const { return mColors.empty() && mFloats.empty(); }

private:
    struct ColorEntry {
        std::string Name;
        glm::vec4 Value;
    };
    struct FloatEntry {
        std::string Name;
        float Value;
    };
    // From the recycler: a pooled object coloured in play for the first time, or a block
    // copied onto a renderer, does not go to the heap.
    RecycledVector<ColorEntry> mColors;
    RecycledVector<FloatEntry> mFloats;
};

} // namespace engine
