/*
 * Runs the phases through the shared node loops of Graph, and bounds each place by a back place
 * paired with it by index, so init() has to run again whenever arcs changes.
 */
#include "model/GraphMGCapacity.h"

#include "model/BackArcWiring.h"
#include "model/TraceFlush.h"

#include <iostream>

template class Graph<NodeMGCapacity, PlaceCapacity>;

GraphMGCapacity::~GraphMGCapacity() = default;

void GraphMGCapacity::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphMGCapacity::mark() { markNodes(); }

void GraphMGCapacity::execute() { executeNodes(); }

void GraphMGCapacity::unmark() { unmarkNodes(); }

void GraphMGCapacity::init()
{
    backpressure_initialized = true;
    // Unwiring comes before rebuildBackArcs, which deletes the old back places; nodes still
    // listing them would hold dangling pointers.
    clean();
    rebuildBackArcs(arcs);
    vaxlor::backarcs::wire(nodes, arcs, arcs_backpressure);
}

void GraphMGCapacity::clean() { vaxlor::backarcs::unwire(nodes, arcs); }

void GraphMGCapacity::dump() const
{
    const vaxlor::TraceFlush flush(std::cout);
    const auto address = [](const void *object) { return object; };
    std::cout << "GraphMGCapacity : " << address(this) << '\n';
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::cout << " Node: " << i << " @ " << address(nodes[i]) << '\n';
        // Nodes are dereferenced for their ports, so no entry may be null; arcs and back places
        // are only printed by address.
        for (std::size_t j = 0; j < nodes[i]->inputs.size(); ++j)
            std::cout << "Input " << j << " " << " @ " << address(nodes[i]->inputs[j]) << '\n';
        for (std::size_t j = 0; j < nodes[i]->outputs.size(); ++j)
            std::cout << "Output " << j << " " << " @ " << address(nodes[i]->outputs[j]) << '\n';
    }
    for (std::size_t i = 0; i < arcs.size(); ++i)
        std::cout << " Arc : " << i << " @ " << address(arcs[i]) << '\n';
    // Entry i belongs to arc i; the list is empty until init() fills it.
    for (std::size_t i = 0; i < arcs_backpressure.size(); ++i)
        std::cout << " BackArc: " << i << " @ " << address(arcs_backpressure[i]) << '\n';
}
