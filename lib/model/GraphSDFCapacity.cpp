/*
 * Forwards the step phases to the Graph template, while init() and clean() wire back places into
 * the nodes and take them out.
 */
#include "model/GraphSDFCapacity.h"

#include "model/BackArcWiring.h"

template class Graph<NodeSDFCapacity, PlaceCapacity>;

GraphSDFCapacity::~GraphSDFCapacity() = default;

void GraphSDFCapacity::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphSDFCapacity::mark() { markNodes(); }

void GraphSDFCapacity::execute() { executeNodes(); }

void GraphSDFCapacity::unmark() { unmarkNodes(); }

void GraphSDFCapacity::init()
{
    backpressure_initialized = true;
    // A repeated init() must unwire the old back places before the rebuild replaces them.
    clean();
    rebuildBackArcs(arcs);
    vaxlor::backarcs::wire(nodes, arcs, arcs_backpressure);
}

void GraphSDFCapacity::clean() { vaxlor::backarcs::unwire(nodes, arcs); }
