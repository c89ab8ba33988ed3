/*
 * Steps a uniform-rate graph through the Graph template's phases, with a budget policy applied
 * before the nodes unmark.
 */
#include "model/GraphUniformSDF.h"

#include "model/FiringBudgets.h"

// Matches the header's extern declaration, so other files link to this instantiation.
template class Graph<NodeUniformSDF, Place>;

GraphUniformSDF::~GraphUniformSDF() = default;

void GraphUniformSDF::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphUniformSDF::mark() { markNodes(); }

void GraphUniformSDF::execute() { executeNodes(); }

void GraphUniformSDF::unmark()
{
    vaxlor::budgets::applyPolicy(nodes, periodicScheduling,
                                 [](const NodeUniformSDF &node, std::size_t) { return node.repetitionCount; });
    unmarkNodes();
}
