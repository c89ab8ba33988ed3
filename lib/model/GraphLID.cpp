/*
 * Forwards the step phases to the shared node loops of Graph; init() must run again after arcs
 * changes, since back stations pair with arcs by index.
 */
#include "model/GraphLID.h"

#include "model/BackArcWiring.h"

#include <utility>

template class Graph<NodeLI, RelayStation>;

GraphLID::GraphLID(std::vector<NodeLI *> nodes, std::vector<RelayStation *> arcs)
{
    this->nodes = std::move(nodes);
    this->arcs = std::move(arcs);
}

GraphLID::~GraphLID() = default;

void GraphLID::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphLID::mark() { markNodes(); }

void GraphLID::execute() { executeNodes(); }

void GraphLID::unmark() { unmarkNodes(); }

void GraphLID::init()
{
    backpressure_initialized = true;
    // Unwire first: rebuildBackArcs deletes the old back stations, and nodes must not keep
    // pointers to them.
    clean();
    rebuildBackArcs(arcs);
    vaxlor::backarcs::wire(nodes, arcs, arcs_backpressure);
}

void GraphLID::clean() { vaxlor::backarcs::unwire(nodes, arcs); }
