/*
 * Runs each step through the shared phases of Graph and hangs the budget policy on the last one,
 * so a step's refill comes only after every node has executed.
 */
#include "model/GraphKMEG.h"

#include "model/FiringBudgets.h"
#include "model/RoutingNode.h"

template class Graph<NodeKMEG, Place>;

namespace {

unsigned int reloadValue(const NodeKMEG &node, std::size_t)
{
    const NodeKMEGSchedule *routing = vaxlor::routingNode(node);
    if (!routing)
        return node.repetitionCount;
    // A periodic part of length 3 with a repetitionCount of 2 gives 6 firings.
    return static_cast<unsigned int>(routing->scheduler.word.periodic.size()) * node.repetitionCount;
}

} // namespace

GraphKMEG::~GraphKMEG() = default;

void GraphKMEG::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphKMEG::mark() { markNodes(); }

void GraphKMEG::execute() { executeNodes(); }

void GraphKMEG::unmark()
{
    vaxlor::budgets::applyPolicy(nodes, periodicScheduling, reloadValue);
    unmarkNodes();
}

void GraphKMEG::basicKPeriodicAlgorithm() {}
