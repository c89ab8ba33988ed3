#ifndef VAXLOR_MODEL_GRAPHKMEG_H
#define VAXLOR_MODEL_GRAPHKMEG_H

#include "model/Graph.h"
#include "model/GraphSDF_safety.h"
#include "model/NodeKMEG.h"
#include "model/Place.h"

extern template class Graph<NodeKMEG, Place>;

/// A marked graph with select and merge nodes steered by routing words.
/// Under the periodic policy a plain node fires repetitionCount times per
/// iteration and a routing node that many times the length of its word's
/// periodic part; under ASAP every enabled node fires at every step.
class GraphKMEG : public Graph<NodeKMEG, Place>, public GraphSDF_safety {
public:
    GraphKMEG() = default;
    ~GraphKMEG() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    /// Applies the budget policy, then unmarks every node.
    void unmark() override;
    void checkSafetyAndGetMinSumFiring() override;
    /// Does nothing: the K-periodic search of a KMEG graph is done by its
    /// fix-point execution.
    virtual void basicKPeriodicAlgorithm();

    bool periodicScheduling = false;
};

#endif
