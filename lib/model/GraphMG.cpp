#include "model/GraphMG.h"

#include "model/FiringBudgets.h"

template class Graph<NodeMG, Place>;

GraphMG::~GraphMG() = default;

void GraphMG::step(bool) { stepPhases(false); }

void GraphMG::mark()
{
    refillBudgets();
    markNodes();
}

void GraphMG::refillBudgets()
{
    if (firingMode == 1) {
        vaxlor::budgets::reloadWhenAllSpent(nodes, [](const NodeMG &, std::size_t) { return 1u; });
    } else if (firingMode == 2) {
        // A node without a weight entry fires once per cycle rather than
        // reading past the end of the weights.
        vaxlor::budgets::reloadWhenAllSpent(nodes, [this](const NodeMG &, std::size_t i) {
            return i < currentWeightsExecution.size() ? currentWeightsExecution[i] : 1u;
        });
    }
}

void GraphMG::execute()
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        NodeMG *node = nodes[i];
        if (firingMode == 0) {
            node->_schedule.init.push_back(node->_execute);
            node->execute();
        } else if (firingMode == 1 || firingMode == 2) {
            // A node held back by its budget keeps its mark until unmark.
            const bool fires = node->_execute && node->remainingFirings != 0;
            node->_schedule.init.push_back(fires);
            if (fires) {
                --node->remainingFirings;
                node->execute();
            }
        }
    }
}

void GraphMG::unmark() { unmarkNodes(); }
