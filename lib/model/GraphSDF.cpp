/*
 * Forwards the step phases to the Graph template and puts a firing budget policy ahead of
 * unmarking.
 */
#include "model/GraphSDF.h"

#include "model/FiringBudgets.h"

template class Graph<NodeSDF, Place>;

GraphSDF::~GraphSDF() = default;

void GraphSDF::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphSDF::mark() { markNodes(); }

void GraphSDF::execute() { executeNodes(); }

void GraphSDF::unmark()
{
    // The budget comes from the node's own repetitionCount, whatever its index.
    vaxlor::budgets::applyPolicy(nodes, periodicScheduling,
                                 [](const NodeSDF &node, std::size_t) { return node.repetitionCount; });
    unmarkNodes();
}
