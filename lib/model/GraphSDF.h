#ifndef VAXLOR_MODEL_GRAPHSDF_H
#define VAXLOR_MODEL_GRAPHSDF_H

#include "model/Graph.h"
#include "model/GraphSDF_safety.h"
#include "model/NodeSDF.h"
#include "model/Place.h"

extern template class Graph<NodeSDF, Place>;

/// A synchronous dataflow graph. Under the ASAP policy a node fires whenever
/// it is enabled; under the periodic policy it fires its repetitionCount
/// times per iteration, and an iteration ends when every node has.
class GraphSDF : public Graph<NodeSDF, Place>, public GraphSDF_safety {
public:
    GraphSDF() = default;
    ~GraphSDF() override;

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
