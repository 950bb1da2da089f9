/*
 * Turns laid-out text into one transparent range of glyph quads per visible label. Labels without
 * text or glyphs, or outside the view, are dropped before Begin, so they open no range and are not
 * counted in the stats.
 */
#include "engine/render/LabelBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"

namespace engine {

void LabelBuilder::Build(RenderFrame& frame, const std::vector<TextLabel*>& labels, RenderStats& stats) const {
    for (TextLabel* label : labels) {
        if (label->Text.empty()) continue;
        Font& font = label->GetFont();
        const TextLayout& layout = label->Layout();
        if (layout.Glyphs.empty()) continue;
        const Transform& t = label->GetTransform();
        const glm::mat4 model = frame.PlacementOf(t, label->Billboard);
        // Text may extend to one side of its transform, so the visibility sphere sits on the
        // middle of the layout.
        const glm::vec2 centre = (layout.Min + layout.Max) * 0.5f;
        const float reach = RenderFrame::ReachOf(t, layout.Size());
        if (!frame.SphereVisible(glm::vec3(model * glm::vec4(centre, 0.0f, 1.0f)), reach)) continue;

        // The width in ems becomes distance-field units, capped at 0.45: width 0.2 at 4 units per
        // em gives 0.8, so 0.45 is used.
        const float outline = std::clamp(label->OutlineWidth * font.DistancePerEm(), 0.0f, 0.45f);
        const auto outlineColor = ColorBytes(label->OutlineColor);
        DynamicRange range = frame.World.Begin(font.Atlas().get(), DynamicMode::Text);
        for (const GlyphQuad& q : layout.Glyphs) {
            const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
            frame.World.Quad(at(q.Min.x, q.Min.y), at(q.Max.x, q.Min.y), at(q.Max.x, q.Max.y), at(q.Min.x, q.Max.y),
                q.UvMin, q.UvMax, ColorBytes(q.Color), outlineColor, outline);
        }
        frame.EndTransparent(range, frame.DepthOf(t.Position()));
        ++stats.Labels;
    }
}

} // namespace engine
