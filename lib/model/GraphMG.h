#ifndef VAXLOR_MODEL_GRAPHMG_H
#define VAXLOR_MODEL_GRAPHMG_H

#include "model/Equalizable.h"
#include "model/Graph.h"
#include "model/NodeMG.h"
#include "model/Place.h"
#include "model/WeightedASAPFixPointExecution.h"

extern template class Graph<NodeMG, Place>;

/// A marked graph. Its firing mode limits how often each node fires per
/// cycle: 0 as soon as possible, 1 once, 2 its weight in
/// currentWeightsExecution. The graph records each node's trace letter
/// itself, since only it knows whether the mode let the node fire.
class GraphMG : public Graph<NodeMG, Place>, public Equalizable, public WeightedASAPFixPointExecution {
public:
    GraphMG() = default;
    ~GraphMG() override;

    /// mark, execute, unmark; the argument is ignored.
    void step(bool callCallbacks) override;
    /// Refills the budgets when a cycle is over, then marks every node.
    void mark() override;
    void execute() override;
    void unmark() override;
    void equalization(bool weighted) override;
    /// Prepares a fix-point run: picks the firing mode and weights.
    virtual void preSimulation();

private:
    void refillBudgets();
};

#endif
