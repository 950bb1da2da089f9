#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/MeshBatch.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/InstanceData.h"

namespace engine {

struct RenderStats;

// The meshes' part of a frame, from the gathered lists: every instanced mesh's placement,
// normal matrix, colour and emission (the opaque ones in drawing order, then the
// transparent ones, one each), and the small opaque meshes merged into one batch in runs
// of one look. The lists are kept between frames with their memory.
class MeshBuilder {
public:
    // A run of merged triangles of one look.
    struct Run {
        RenderFrame::Look Of;
        std::size_t FirstIndex = 0, IndexCount = 0;
    };

    // Fills the instances and the batch; sets each transparent mesh's instance (Draw::Range).
    void Build(RenderFrame& frame, RenderStats& stats);
    // Merges the still layer's pieces (RenderFrame::Still) into a batch of their own.
    void BuildStill(const RenderFrame& frame, RenderStats& stats);

    const std::vector<gl::InstanceData>& Instances() const { return mInstances; }
    const MeshBatch& Batch() const { return mBatch; }
    const std::vector<Run>& Runs() const { return mRuns; }
    const MeshBatch& StillBatch() const { return mStillBatch; }
    const std::vector<Run>& StillRuns() const { return mStillRuns; }

private:
    // The pieces into the batch in runs of one look, in their order.
    static void Merge(const std::vector<RenderFrame::Small>& pieces, const RenderFrame& frame, MeshBatch& batch,
        std::vector<Run>& runs, RenderStats& stats);

    std::vector<gl::InstanceData> mInstances;
    MeshBatch mBatch;
    std::vector<Run> mRuns;
    MeshBatch mStillBatch;
    std::vector<Run> mStillRuns;
};

} // namespace engine
