#ifndef VAXLOR_MODEL_GRAPHUNIFORMSDF_H
#define VAXLOR_MODEL_GRAPHUNIFORMSDF_H

#include "model/Graph.h"
#include "model/GraphSDF_safety.h"
#include "model/NodeUniformSDF.h"
#include "model/Place.h"

extern template class Graph<NodeUniformSDF, Place>;

/// An SDF graph whose nodes each use one rate on all their ports, under the
/// same ASAP and periodic policies as GraphSDF.
class GraphUniformSDF : public Graph<NodeUniformSDF, Place>, public GraphSDF_safety {
public:
    GraphUniformSDF() = default;
    ~GraphUniformSDF() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    /// Applies the budget policy, then unmarks every node.
    void unmark() override;
    void checkSafetyAndGetMinSumFiring() override;

    bool periodicScheduling = false;
};

#endif
