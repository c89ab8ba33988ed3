/*
 * Steps the graph through the Graph template's phases, while init() and clean() manage the back
 * places that bound it.
 */
#include "model/GraphUniformSDFCapacity.h"

#include "model/BackArcWiring.h"

template class Graph<NodeUniformSDFCapacity, PlaceCapacity>;

GraphUniformSDFCapacity::~GraphUniformSDFCapacity() = default;

void GraphUniformSDFCapacity::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphUniformSDFCapacity::mark() { markNodes(); }

void GraphUniformSDFCapacity::execute() { executeNodes(); }

void GraphUniformSDFCapacity::unmark() { unmarkNodes(); }

void GraphUniformSDFCapacity::init()
{
    backpressure_initialized = true;
    // Nodes may still hold back places from an earlier init(), so these come out first.
    clean();
    rebuildBackArcs(arcs);
    // Wiring comes last because it takes the back places just rebuilt.
    vaxlor::backarcs::wire(nodes, arcs, arcs_backpressure);
}

void GraphUniformSDFCapacity::clean() { vaxlor::backarcs::unwire(nodes, arcs); }
