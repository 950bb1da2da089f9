#pragma once
#include <vector>

namespace engine {

class TextLabel;
struct RenderFrame;
struct RenderStats;

// Text labels in the world: each visible label's letters as distance-field quads of its
// font's atlas (facing the camera for billboards), one transparent draw per label.
class LabelBuilder {
public:
    void Build(RenderFrame& frame, const std::vector<TextLabel*>& labels, RenderStats& stats) const;
};

} // namespace engine
